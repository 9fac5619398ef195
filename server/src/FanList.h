#pragma once
// The top fans: configured data, read once at start from a JSON file
//   {"fans": [{"name": "Mia", "image": "fans/mia.png"}, ...]}
// whose image paths are relative to the file's folder. Each picture is loaded into memory
// and served under the base address at "/" + image; nothing else on disk is reachable.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rws {

struct Fan {
  std::string Name;
  std::string Image;  // path below the base address, no leading slash
};

struct FanPicture {
  std::string ContentType;
  std::string Bytes;
};

class FanList {
 public:
  // Throws std::runtime_error with a line fit for the operator when the file is unusable.
  static FanList Load(const std::string& path);
  const std::vector<Fan>& Fans() const { return Fans_; }
  const FanPicture* Picture(const std::string& urlPath) const;  // urlPath starts with "/"

 private:
  std::vector<Fan> Fans_;
  std::map<std::string, FanPicture> Pictures_;
};

}  // namespace rws
