/*
 * Turns a JSON list of fans into names plus picture bytes held in memory, so that later lookups
 * touch no disk. Load checks an entry's name, path and extension before it opens the picture, and
 * any failure throws, so a caller gets a complete list or none. Picture then finds the bytes under
 * the key Load stored, a slash followed by the image path.
 */
#include "server/src/FanList.h"

#include "server/src/PlayerName.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace rws {
namespace {

constexpr std::size_t MaxPictureBytes = 2 * 1024 * 1024;

// Judges the text alone, without touching the disk: "fans/../x.png" fails on its ".." part and
// "fans//x.png" on its empty one. The characters let through also need no escaping in a URL.
bool SafeRelativePath(const std::string& p) {
  if (p.empty() || p.size() > 200 || p.front() == '/') return false;
  for (char c : p)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' || c == '/')) return false;
  std::stringstream parts(p);
  std::string part;
  while (std::getline(parts, part, '/'))
    if (part.empty() || part == "." || part == "..") return false;
  return true;
}

// An empty result means an unsupported type, which Load turns into an error. "mia.PNG" counts as
// .png because the extension is lower-cased first.
std::string ContentTypeFor(const std::string& p) {
  auto ext = std::filesystem::path(p).extension().string();
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".webp") return "image/webp";
  if (ext == ".gif") return "image/gif";
  return {};
}

}  // namespace

FanList FanList::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("fans: cannot read " + path);
  // With exceptions off, malformed JSON comes back as a discarded value and ends in the same error
  // as a wrong shape.
  auto doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("fans") || !doc["fans"].is_array())
    throw std::runtime_error("fans: " + path + " must hold an object with a \"fans\" array");
  FanList list;
  auto folder = std::filesystem::path(path).parent_path();
  for (const auto& entry : doc["fans"]) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || !entry.contains("image") ||
        !entry["image"].is_string())
      throw std::runtime_error("fans: every entry of " + path + " needs text \"name\" and \"image\"");
    Fan fan{entry["name"].get<std::string>(), entry["image"].get<std::string>()};
    if (!IsValidUtf8(fan.Name) || fan.Name.size() > 256)
      throw std::runtime_error("fans: a fan name in " + path + " is not short UTF-8 text");
    if (!SafeRelativePath(fan.Image))
      throw std::runtime_error("fans: image \"" + fan.Image + "\" must be a plain relative path (letters, digits, . _ - /)");
    auto type = ContentTypeFor(fan.Image);
    if (type.empty()) throw std::runtime_error("fans: image \"" + fan.Image + "\" is not .png, .jpg, .webp or .gif");
    // Fans may share an image: its file is read once and kept under one key.
    if (!list.Pictures_.count("/" + fan.Image)) {
      std::ifstream pic(folder / fan.Image, std::ios::binary);
      if (!pic) throw std::runtime_error("fans: cannot read picture " + (folder / fan.Image).string());
      std::string bytes((std::istreambuf_iterator<char>(pic)), std::istreambuf_iterator<char>());
      if (bytes.size() > MaxPictureBytes) throw std::runtime_error("fans: picture " + fan.Image + " is over 2 MiB");
      list.Pictures_["/" + fan.Image] = FanPicture{type, std::move(bytes)};
    }
    // Moved only now, as the steps above still use fan.Image.
    list.Fans_.push_back(std::move(fan));
  }
  return list;
}

// The match is exact, case included. The pointer leads into the map, so it must not outlive this
// list.
const FanPicture* FanList::Picture(const std::string& urlPath) const {
  auto it = Pictures_.find(urlPath);
  return it == Pictures_.end() ? nullptr : &it->second;
}

}  // namespace rws
