#pragma once
// Small JSON files the game keeps beside its saves (the desktop settings): read with a
// broken file moved aside, written atomically (a new file renamed over the old one, so a
// crash mid-write leaves the old file or the new one, never half of either).

#include <nlohmann/json.hpp>
#include <string>

namespace rw::JsonFile {

enum class ReadResult { Missing, Read, Broken };

// Reads `path` into `out`. A file that is not a JSON object is renamed to
// "<path>.broken-<unix time>" with one warning line naming `what` and where it went.
ReadResult Read(const std::string& path, nlohmann::json& out, const char* what);
// Writes `value` (indented) to `path`, creating its folder; false with an error line when
// the folder or the file cannot be written.
bool WriteAtomically(const std::string& path, const nlohmann::json& value, const char* what);

}  // namespace rw::JsonFile
