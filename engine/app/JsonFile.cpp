/*
 * Read hands back a value only when the file holds a JSON object; a broken file is renamed out of
 * the way, so a later write does not overwrite what was in it. WriteAtomically puts the complete
 * text in a temporary file, forces it to disk and then renames it onto the target.
 */
#include "engine/app/JsonFile.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/JsonText.h"
#include "engine/core/Log.h"

namespace rw::JsonFile {
namespace fs = std::filesystem;

ReadResult Read(const std::string& path, nlohmann::json& out, const char* what) {
  std::ifstream in(path, std::ios::binary);
  // A file that exists but cannot be opened also ends here and stays where it is; out keeps what
  // the caller put in it.
  if (!in) return ReadResult::Missing;
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  std::string error;
  std::optional<nlohmann::json> parsed = JsonText::Parse(text.str(), error);
  if (parsed && parsed->is_object()) {
    out = std::move(*parsed);
    return ReadResult::Read;
  }
  const auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string aside = path + ".broken-" + std::to_string(stamp);
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec)
    Log::Warning("{}: {} is not readable JSON and could not be moved aside ({}); starting from the defaults", what,
                 path, ec.message());
  else
    Log::Warning("{}: {} is not readable JSON; moved to {} and starting from the defaults", what, path, aside);
  return ReadResult::Broken;
}

bool WriteAtomically(const std::string& path, const nlohmann::json& value, const char* what) {
  std::error_code ec;
  const fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  if (ec) {
    Log::Error("{}: cannot make the folder of {}: {}", what, path, ec.message());
    return false;
  }
  // Beside the target, so the rename stays within one folder; the process id keeps two running
  // programs off each other's temporary file.
  const std::string temp = path + ".tmp-" + std::to_string(::getpid());
  const std::string text = value.dump(2) + "\n";
  FILE* f = std::fopen(temp.c_str(), "wb");
  // The data must be on disk before the rename, or a crash could leave the final name on
  // incomplete contents.
  bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
            ::fsync(::fileno(f)) == 0;
  if (f && std::fclose(f) != 0) ok = false;
  if (ok) {
    fs::rename(temp, target, ec);
    ok = !ec;
  }
  if (!ok) {
    Log::Error("{}: cannot write {}: {}", what, path, ec ? ec.message() : std::strerror(errno));
    fs::remove(temp, ec);
  }
  return ok;
}

}  // namespace rw::JsonFile
