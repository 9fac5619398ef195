#pragma once
// The size of the window (or of the headless frame) in pixels, as game code reads it.

namespace rw {
class Screen {
 public:
  static int Width() { return W_; }
  static int Height() { return H_; }
  static void SetSize(int w, int h) {
    W_ = w;
    H_ = h;
  }

 private:
  static inline int W_ = 1280;
  static inline int H_ = 720;
};
}  // namespace rw
