/*
 * Keeps two registries: locators, asked in the order they were added until one returns a
 * rectangle, and a single frame writer, which a later SetWriter replaces.
 */
#include "engine/debug/ScreenLocator.h"

#include <string>
#include <vector>

namespace rw {
namespace ScreenLocator {
namespace {
struct Entry {
  int Id;
  Locator Fn;
};
std::vector<Entry>& Entries() {
  static std::vector<Entry> e;
  return e;
}
// Ids count up and are not reused, so removing an old id twice cannot drop a newer locator.
int NextId = 1;
}  // namespace
int Add(Locator locator) {
  Entries().push_back({NextId, std::move(locator)});
  return NextId++;
}
void Remove(int id) { std::erase_if(Entries(), [id](const Entry& e) { return e.Id == id; }); }
std::optional<ScreenRect> Locate(SceneObject& object) {
  for (auto& e : Entries())
    if (auto r = e.Fn(object)) return r;
  return std::nullopt;
}
}  // namespace ScreenLocator

namespace FrameCapture {
namespace {
Writer& W() {
  static Writer w;
  return w;
}
}  // namespace
void SetWriter(Writer writer) { W() = std::move(writer); }
bool IsAvailable() { return static_cast<bool>(W()); }
// Tests the writer first, since calling an empty std::function throws.
bool WritePng(const std::string& path) { return W() && W()(path); }
}  // namespace FrameCapture
}  // namespace rw
