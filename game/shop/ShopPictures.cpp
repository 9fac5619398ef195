/*
 * Keeps one map from picture name to texture for the whole program, where a rug's two pictures
 * differ only by a suffix on a shared name.
 */
#include "game/shop/ShopPictures.h"

#include <map>

#include "game/session/CarpetHandler.h"

namespace ShopPictures {
namespace {
// Built on first use, so callers do not depend on the order of static initialisation.
std::map<std::string, rw::TexturePtr>& Shelf() {
  static std::map<std::string, rw::TexturePtr> shelf;
  return shelf;
}
}  // namespace

void Put(const std::string& name, rw::TexturePtr picture) { Shelf()[name] = std::move(picture); }
rw::TexturePtr Find(const std::string& name) {
  // Uses find and not operator[], which would add an empty entry for each unknown name.
  auto it = Shelf().find(name);
  return it == Shelf().end() ? nullptr : it->second;
}
rw::TexturePtr Dirty(const CarpetHandler& rug) { return Find(rug.DirtyRugImage); }
rw::TexturePtr Cleaned(const CarpetHandler& rug) { return Find(CleanedName(rug.DirtyRugImage)); }
std::string CleanedName(const std::string& dirtyName) { return dirtyName + ".cleaned"; }
void Clear() { Shelf().clear(); }
}  // namespace ShopPictures
