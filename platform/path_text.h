// SVG path data written straight onto the end of a text: "M x y ", "L x y ", "C x y,x y,x y "
// and "Z ", each element followed by a blank, every number in hundredths rounded half to
// even, without trailing zeros ("12", "-0.5", "3.25"). Glyph outlines keep their sub-pixel
// shape this way, and whole numbers stay whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/font_face.h"

namespace formulant::platform {

// The largest magnitude a number of path data may have (it is written as an integer count of
// hundredths, which must stay exact).
inline constexpr double kMaxPathTextValue = 1.0e9;

// Writes v (|v| at most kMaxPathTextValue) at p and answers the end of what it wrote: at most
// 13 characters, and the two after them may be overwritten.
char16_t* WriteHundredths(char16_t* p, double v);

// A glyph outline made ready to be written at whole-pixel pen positions, which is where glyph
// runs place their glyphs: each number is split once into whole pixels and hundredths, so
// that writing it at a pen position adds whole pixels and looks up digits. What follows a
// number up to the next one (its hundredths, the separator, a close, the next element's
// letter) is made ready with it, so the outline is written number by number. A number whose
// hundredths could round otherwise at some pen position (one within a hair of a half
// hundredth) keeps its value and is rounded at use, as every number would be.
class OutlineText {
 public:
  // Null for an outline this form does not take: one with a number that is not finite or
  // that is beyond a million pixels, or a line, curve or close outside a figure begun by a
  // move. Such outlines are written through the general path rules instead.
  static std::unique_ptr<OutlineText> Prepare(const std::vector<PathCommand>& outline);

  // The pen positions the form is written at: whole numbers up to this magnitude.
  static bool FitsPen(double x, double y);

  // Where the pen's current point is after the outline, relative to the pen: the end of its
  // last element, or the start of its last figure when that was closed (none when empty).
  bool Empty() const { return numbers_.empty(); }
  double EndX() const { return endX_; }
  double EndY() const { return endY_; }
  // The bytes the form holds, itself included.
  size_t MemoryUse() const;

 private:
  friend class PathTextWriter;
  // The longest text that follows a number: ".25", a blank, "Z " and the next letter.
  static constexpr size_t kTailRoom = 8;
  struct Number {
    int32_t whole = 0;       // floor(hundredths / 100)
    bool exact = false;      // the split holds at every fitting pen position
    bool fraction = false;   // the rest of the hundredths is not 0
    bool y = false;          // placed at the pen's y, not its x
    // The text after the whole pixels for a placed value of either sign (a negative one
    // counts the rest of the hundredths the other way): ".5" or ".25" or nothing, then what
    // follows the number; with their lengths, and where the follower starts in `positive`.
    uint8_t positiveLength = 0;
    uint8_t negativeLength = 0;
    uint8_t followerAt = 0;
    char16_t positive[kTailRoom] = {};
    char16_t negative[kTailRoom] = {};
    double value = 0;  // the number itself, for the others
  };
  static Number Split(double v, bool y);

  std::vector<Number> numbers_;  // x, y of each point in turn
  // Whether every number is exact, and the range of the whole pixels of the x numbers ([0])
  // and the y numbers ([1]): at a pen that keeps them all between 0 and 999 the outline is
  // written without a look at signs, lengths of whole numbers or exactness.
  bool allExact_ = true;
  int32_t minWhole_[2] = {0, 0};
  int32_t maxWhole_[2] = {0, 0};
  // The same numbers packed for that case (when all are exact): the whole pixels and the
  // length of the text that follows them, and those texts one after another (with room to
  // copy a whole tail's worth at the last one).
  struct ShortNumber {
    int32_t whole;
    uint32_t tailLength;
  };
  std::vector<ShortNumber> shortNumbers_;
  std::vector<char16_t> shortTails_;
  double endX_ = 0;
  double endY_ = 0;
};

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
  // The outline with its pen at (x, y), which OutlineText::FitsPen must take.
  void Outline(const OutlineText& outline, double x, double y);
  void Flush();
  // Forgets what was written since the last Flush.
  void Discard() { end_ = buffer_; }

 private:
  // The room one element can take: a curve's letter, six numbers and their separators (an
  // outline's number and what follows it take less).
  static constexpr size_t kElementRoom = 2 + 6 * 14 + 6 + 4;
  // The room an outline's number and what follows it can take: a rounded number, the two
  // characters after it, and the follower.
  static constexpr size_t kNumberRoom = 14 + 2 + OutlineText::kTailRoom;

  void Point(char16_t op, double x, double y);
  char16_t* PutNumber(char16_t* p, const OutlineText::Number& n, const int32_t (&pen)[2], const double (&penValue)[2]);
  // The room a pair of an outline's numbers takes where every number is exact and its whole
  // pixels lie in 0 .. 999: three digits and a tail's worth each.
  static constexpr size_t kShortPairRoom = 2 * (3 + OutlineText::kTailRoom);
  // Such pairs from n and tail on (both move on past them), with room for all of them.
  char16_t* PutShortPairs(char16_t* p, const OutlineText::ShortNumber*& n, const char16_t*& tail, size_t pairs,
                          const int32_t (&pen)[2]);
  void Room() {
    if (static_cast<size_t>(buffer_ + kBufferSize - end_) < kElementRoom) Flush();
  }

  static constexpr size_t kBufferSize = 4096;
  std::u16string& text_;
  char16_t buffer_[kBufferSize];
  char16_t* end_ = buffer_;
};

}  // namespace formulant::platform
