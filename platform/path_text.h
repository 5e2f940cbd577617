// SVG path data written straight onto the end of a text: "M x y ", "L x y ", "C x y,x y,x y "
// and "Z ", each element followed by a blank, every number in hundredths rounded half to
// even, without trailing zeros ("12", "-0.5", "3.25"). Glyph outlines keep their sub-pixel
// shape this way, and whole numbers stay whole.
#pragma once

#include <cstddef>
#include <string>

namespace formulant::platform {

// The largest magnitude a number of path data may have (it is written as an integer count of
// hundredths, which must stay exact).
inline constexpr double kMaxPathTextValue = 1.0e9;

// Writes v (|v| at most kMaxPathTextValue) at p and answers the end of what it wrote: at most
// 13 characters, and the two after them may be overwritten.
char16_t* WriteHundredths(char16_t* p, double v);

// Appends path data to a text through a buffer of its own: the text grows by whole blocks,
// not by one number at a time. What is written reaches the text at Flush, or when the writer
// goes.
class PathTextWriter {
 public:
  explicit PathTextWriter(std::u16string& text) : text_(text) {}
  ~PathTextWriter() { Flush(); }
  PathTextWriter(const PathTextWriter&) = delete;
  PathTextWriter& operator=(const PathTextWriter&) = delete;

  void Move(double x, double y) { Point(u'M', x, y); }
  void Line(double x, double y) { Point(u'L', x, y); }
  void Curve(double x1, double y1, double x2, double y2, double x3, double y3);
  void Close();
  void Flush();
  // Forgets what was written since the last Flush.
  void Discard() { end_ = buffer_; }

 private:
  // The room one element can take: a curve's letter, six numbers and their separators.
  static constexpr size_t kElementRoom = 2 + 6 * 14 + 6;

  void Point(char16_t op, double x, double y);
  void Room() {
    if (static_cast<size_t>(buffer_ + kBufferSize - end_) < kElementRoom) Flush();
  }

  static constexpr size_t kBufferSize = 1024;
  std::u16string& text_;
  char16_t buffer_[kBufferSize];
  char16_t* end_ = buffer_;
};

}  // namespace formulant::platform
