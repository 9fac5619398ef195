/*
 * Takes the place of a window where none is wanted: it keeps the size it was opened with, 1280 by
 * 720 until then, reports no events and draws nothing.
 */
#include "engine/app/Display.h"

namespace rw {
namespace {
class HeadlessDisplay final : public Display {
 public:
  bool Open(int width, int height, const std::string&, bool) override {
    W_ = width;
    H_ = height;
    return true;
  }
  void Close() override {}
  DisplayEvents Pump() override { return {}; }
  void Present() override {}
  int Width() const override { return W_; }
  int Height() const override { return H_; }
  bool IsHeadless() const override { return true; }

 private:
  int W_ = 1280, H_ = 720;
};
}  // namespace

std::unique_ptr<Display> MakeHeadlessDisplay() { return std::make_unique<HeadlessDisplay>(); }
}  // namespace rw
