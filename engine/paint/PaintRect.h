#pragma once
// A rectangle of texels, half open: [X, X + Width) x [Y, Y + Height).

#include <algorithm>

namespace rw {

struct PaintRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
  bool Empty() const { return Width <= 0 || Height <= 0; }
  int Right() const { return X + Width; }
  int Bottom() const { return Y + Height; }
  void Add(const PaintRect& o) {
    if (o.Empty()) return;
    if (Empty()) {
      *this = o;
      return;
    }
    int r = std::max(Right(), o.Right()), b = std::max(Bottom(), o.Bottom());
    X = std::min(X, o.X);
    Y = std::min(Y, o.Y);
    Width = r - X;
    Height = b - Y;
  }
  bool operator==(const PaintRect& o) const { return X == o.X && Y == o.Y && Width == o.Width && Height == o.Height; }
};

}  // namespace rw
