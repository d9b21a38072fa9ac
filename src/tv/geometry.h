// Points and rectangles in screen cells. A rectangle holds the cells from `a` up to but
// not including `b` (right and bottom exclusive), so its size is b - a.
#pragma once

#include <algorithm>

namespace kvn::tv {

struct TPoint {
  int x = 0;
  int y = 0;

  friend bool operator==(const TPoint&, const TPoint&) = default;
  TPoint& operator+=(const TPoint& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  TPoint& operator-=(const TPoint& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  friend TPoint operator+(TPoint l, const TPoint& r) { return l += r; }
  friend TPoint operator-(TPoint l, const TPoint& r) { return l -= r; }
};

struct TRect {
  TPoint a;
  TPoint b;

  TRect() = default;
  TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
  TRect(TPoint pa, TPoint pb) : a(pa), b(pb) {}

  friend bool operator==(const TRect&, const TRect&) = default;

  int Width() const { return b.x - a.x; }
  int Height() const { return b.y - a.y; }
  bool Empty() const { return a.x >= b.x || a.y >= b.y; }
  bool Contains(TPoint p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }

  TRect& Move(int dx, int dy) {
    a.x += dx;
    a.y += dy;
    b.x += dx;
    b.y += dy;
    return *this;
  }
  // Grows (or with negative values shrinks) the rectangle on every side.
  TRect& Grow(int dx, int dy) {
    a.x -= dx;
    a.y -= dy;
    b.x += dx;
    b.y += dy;
    return *this;
  }
  // The common part; empty rectangles keep a >= b.
  TRect& Intersect(const TRect& r) {
    a.x = std::max(a.x, r.a.x);
    a.y = std::max(a.y, r.a.y);
    b.x = std::min(b.x, r.b.x);
    b.y = std::min(b.y, r.b.y);
    return *this;
  }
};

}  // namespace kvn::tv
