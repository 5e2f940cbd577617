// Path data numbers are written forwards, digit pairs at a time, into the writer's buffer.
#include "platform/path_text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace formulant::platform {

namespace {

// v * 100 to the nearest integer, halves to even.
long long RoundHundredths(double v) {
#if defined(__SSE2__)
  // The conversion rounds in the current mode, as nearbyint does: to nearest, halves to even.
  return _mm_cvtsd_si64(_mm_set_sd(v * 100.0));
#else
  return static_cast<long long>(std::nearbyint(v * 100.0));
#endif
}

// "00", "01", ... "99", two characters each.
constexpr std::array<char16_t, 200> kDigitPairs = [] {
  std::array<char16_t, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char16_t>(u'0' + i / 10);
    pairs[2 * i + 1] = static_cast<char16_t>(u'0' + i % 10);
  }
  return pairs;
}();

constexpr void PutPair(char16_t* p, unsigned pair) {
  p[0] = kDigitPairs[2 * pair];
  p[1] = kDigitPairs[2 * pair + 1];
}

// The decimal digits of u at p; answers their end.
constexpr char16_t* WriteUnsigned(char16_t* p, uint64_t u) {
  if (u < 100) {
    if (u < 10) {
      *p = static_cast<char16_t>(u'0' + u);
      return p + 1;
    }
    PutPair(p, static_cast<unsigned>(u));
    return p + 2;
  }
  if (u < 10000) {
    const auto v = static_cast<unsigned>(u);
    const unsigned high = v / 100;
    if (high < 10) {
      *p++ = static_cast<char16_t>(u'0' + high);
    } else {
      PutPair(p, high);
      p += 2;
    }
    PutPair(p, v % 100);
    return p + 2;
  }
  int digits = 5;
  for (uint64_t limit = 100000; digits < 20 && u >= limit; limit *= 10) ++digits;
  char16_t* const end = p + digits;
  char16_t* q = end;
  while (u >= 100) {
    q -= 2;
    PutPair(q, static_cast<unsigned>(u % 100));
    u /= 100;
  }
  if (u >= 10) {
    PutPair(q - 2, static_cast<unsigned>(u));
  } else {
    q[-1] = static_cast<char16_t>(u'0' + u);
  }
  return end;
}

// Outline numbers and pen positions of the prepared form. With |pen| <= 2^22 and
// |number| < 2^20 their sum stays below 2^23, where the sum and its scaling by 100 each lose
// less than 6e-8 hundredths, so a number farther than kTieMargin from a half hundredth
// rounds the same at every pen. A number that is a whole count of 1/1024 pixel is added and
// scaled exactly, and a half hundredth then rounds to even alike, the pen adding an even
// count of hundredths.
constexpr double kMaxOutlineNumber = 1048576.0;  // 2^20
constexpr double kMaxPen = 4194304.0;            // 2^22
constexpr double kTieMargin = 1.0e-6;

// The digits of every whole number below 1000, four characters of room each, and how many
// of them count: a placed outline number's whole pixels are written with one copy.
constexpr unsigned kShortWholes = 1000;
struct TShortWholes {
  char16_t digits[kShortWholes][4] = {};
  uint8_t length[kShortWholes] = {};
};
constexpr TShortWholes kWholes = [] {
  TShortWholes table;
  for (unsigned u = 0; u < kShortWholes; ++u) {
    char16_t* const end = WriteUnsigned(table.digits[u], u);
    table.length[u] = static_cast<uint8_t>(end - table.digits[u]);
  }
  return table;
}();

char16_t* WriteFraction(char16_t* p, unsigned fraction) {
  if (fraction != 0) {
    *p++ = u'.';
    PutPair(p, fraction);
    p += p[1] == u'0' ? 1 : 2;  // "0.5", not "0.50"
  }
  return p;
}

}  // namespace

char16_t* WriteHundredths(char16_t* p, double v) {
  const long long n = RoundHundredths(v);
  uint64_t u = static_cast<uint64_t>(n);
  if (n < 0) {
    *p++ = u'-';
    u = 0 - u;
  }
  const auto fraction = static_cast<unsigned>(u % 100);
  p = WriteUnsigned(p, u / 100);
  return WriteFraction(p, fraction);
}

// ---------------------------------------------------------------------------------------
// OutlineText

OutlineText::Number OutlineText::Split(double v, bool y) {
  Number n;
  n.value = v;
  n.y = y;
  const long long h = RoundHundredths(v);
  const long long whole = h >= 0 ? h / 100 : -((99 - h) / 100);  // rounded down
  n.whole = static_cast<int32_t>(whole);
  const auto rest = static_cast<unsigned>(h - 100 * whole);
  n.fraction = rest != 0;
  n.positiveLength = static_cast<uint8_t>(WriteFraction(n.positive, rest) - n.positive);
  n.negativeLength = static_cast<uint8_t>(WriteFraction(n.negative, (100 - rest) % 100) - n.negative);
  n.followerAt = n.positiveLength;
  const double scaled = v * 100.0;
  const double fromTie = std::abs(scaled - std::floor(scaled) - 0.5);
  n.exact = fromTie > kTieMargin || v * 1024.0 == std::floor(v * 1024.0);
  return n;
}

size_t OutlineText::MemoryUse() const {
  return sizeof(*this) + numbers_.capacity() * sizeof(Number) + shortNumbers_.capacity() * sizeof(ShortNumber) +
         shortTails_.capacity() * sizeof(char16_t);
}

std::unique_ptr<OutlineText> OutlineText::Prepare(const std::vector<PathCommand>& outline) {
  auto text = std::make_unique<OutlineText>();
  text->numbers_.reserve(2 * outline.size());
  bool open = false;
  double startX = 0, startY = 0;
  // What follows the last number, after its hundredths (the first letter of all, a move's,
  // is the writer's).
  auto follow = [&](std::u16string_view follower) {
    if (text->numbers_.empty()) return;
    Number& n = text->numbers_.back();
    std::copy(follower.begin(), follower.end(), n.positive + n.positiveLength);
    std::copy(follower.begin(), follower.end(), n.negative + n.negativeLength);
    n.positiveLength = static_cast<uint8_t>(n.positiveLength + follower.size());
    n.negativeLength = static_cast<uint8_t>(n.negativeLength + follower.size());
  };
  auto add = [&](double x, double y, std::u16string_view between, std::u16string_view after) {
    if (!(std::abs(x) < kMaxOutlineNumber) || !(std::abs(y) < kMaxOutlineNumber)) return false;  // NaN too
    text->numbers_.push_back(Split(x, false));
    follow(between);
    text->numbers_.push_back(Split(y, true));
    follow(after);
    text->endX_ = x;
    text->endY_ = y;
    return true;
  };
  for (const PathCommand& c : outline) {
    switch (c.Type) {
      case PathCommand::Kind::MoveTo:
        follow(u"M");
        if (!add(c.X[0], c.Y[0], u" ", u" ")) return nullptr;
        open = true;
        startX = c.X[0];
        startY = c.Y[0];
        break;
      case PathCommand::Kind::LineTo:
        if (!open) return nullptr;
        follow(u"L");
        if (!add(c.X[0], c.Y[0], u" ", u" ")) return nullptr;
        break;
      case PathCommand::Kind::CubicTo:
        if (!open) return nullptr;
        follow(u"C");
        if (!add(c.X[0], c.Y[0], u" ", u",") || !add(c.X[1], c.Y[1], u" ", u",") || !add(c.X[2], c.Y[2], u" ", u" "))
          return nullptr;
        break;
      case PathCommand::Kind::Close:
        if (!open) return nullptr;
        open = false;
        follow(u"Z ");
        text->endX_ = startX;
        text->endY_ = startY;
        break;
    }
  }
  bool first[2] = {true, true};
  for (const Number& n : text->numbers_) {
    text->allExact_ = text->allExact_ && n.exact;
    int32_t& low = text->minWhole_[n.y];
    int32_t& high = text->maxWhole_[n.y];
    low = first[n.y] ? n.whole : std::min(low, n.whole);
    high = first[n.y] ? n.whole : std::max(high, n.whole);
    first[n.y] = false;
  }
  if (text->allExact_) {
    text->shortNumbers_.reserve(text->numbers_.size());
    for (const Number& n : text->numbers_) {
      text->shortNumbers_.push_back({n.whole, n.positiveLength});
      text->shortTails_.insert(text->shortTails_.end(), n.positive, n.positive + n.positiveLength);
    }
    text->shortTails_.resize(text->shortTails_.size() + kTailRoom);
  }
  return text;
}

bool OutlineText::FitsPen(double x, double y) {
  return std::abs(x) <= kMaxPen && std::abs(y) <= kMaxPen && x == std::floor(x) && y == std::floor(y);
}

// ---------------------------------------------------------------------------------------
// PathTextWriter

[[gnu::always_inline]] inline char16_t* PathTextWriter::PutNumber(char16_t* p, const OutlineText::Number& n,
                                                                   const int32_t (&pen)[2],
                                                                   const double (&penValue)[2]) {
  if (!n.exact) [[unlikely]] {
    p = WriteHundredths(p, penValue[n.y] + n.value);
    const size_t follower = n.positiveLength - n.followerAt;
    std::memcpy(p, n.positive + n.followerAt, follower * sizeof(char16_t));
    return p + follower;
  }
  // pen * 100 + whole * 100 + the rest, written as WriteHundredths would: a negative value
  // counts its whole pixels and its rest from the other side.
  const int32_t whole = pen[n.y] + n.whole;
  const bool negative = whole < 0;
  const auto magnitude = static_cast<uint32_t>(negative ? -whole - static_cast<int32_t>(n.fraction) : whole);
  *p = u'-';
  p += negative;
  if (magnitude < kShortWholes) [[likely]] {
    std::memcpy(p, kWholes.digits[magnitude], sizeof kWholes.digits[magnitude]);
    p += kWholes.length[magnitude];
  } else {
    p = WriteUnsigned(p, magnitude);
  }
  std::memcpy(p, negative ? n.negative : n.positive, sizeof n.positive);
  return p + (negative ? n.negativeLength : n.positiveLength);
}

char16_t* PathTextWriter::PutShortPairs(char16_t* p, const OutlineText::ShortNumber*& n, const char16_t*& tail,
                                        size_t pairs, const int32_t (&pen)[2]) {
  // Kept in locals: the text written could otherwise be taken to change them.
  const OutlineText::ShortNumber* number = n;
  const char16_t* from = tail;
  const int32_t penX = pen[0], penY = pen[1];
  auto put = [&](const OutlineText::ShortNumber& one, int32_t at) {
    const auto whole = static_cast<uint32_t>(at + one.whole);
    std::memcpy(p, kWholes.digits[whole], sizeof kWholes.digits[whole]);
    p += kWholes.length[whole];
    std::memcpy(p, from, OutlineText::kTailRoom * sizeof(char16_t));
    p += one.tailLength;
    from += one.tailLength;
  };
  for (const OutlineText::ShortNumber* const last = number + 2 * pairs; number != last; number += 2) {
    put(number[0], penX);
    put(number[1], penY);
  }
  n = number;
  tail = from;
  return p;
}

void PathTextWriter::Outline(const OutlineText& outline, double x, double y) {
  if (outline.numbers_.empty()) return;
  const int32_t pen[2] = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
  Room();
  char16_t* p = end_;
  *p++ = u'M';
  auto shortWholes = [&](int axis) {
    return pen[axis] + outline.minWhole_[axis] >= 0 &&
           pen[axis] + outline.maxWhole_[axis] < static_cast<int32_t>(kShortWholes);
  };
  if (outline.allExact_ && shortWholes(0) && shortWholes(1)) {
    // As many pairs at a time as the buffer has room for.
    const OutlineText::ShortNumber* n = outline.shortNumbers_.data();
    const char16_t* tail = outline.shortTails_.data();
    for (size_t left = outline.shortNumbers_.size() / 2; left > 0;) {
      size_t pairs = static_cast<size_t>(buffer_ + kBufferSize - p) / kShortPairRoom;
      if (pairs == 0) {
        end_ = p;
        Flush();
        p = end_;
        continue;
      }
      pairs = std::min(pairs, left);
      p = PutShortPairs(p, n, tail, pairs, pen);
      left -= pairs;
    }
    end_ = p;
    return;
  }
  const double penValue[2] = {x, y};
  for (const OutlineText::Number& n : outline.numbers_) {
    if (static_cast<size_t>(buffer_ + kBufferSize - p) < kNumberRoom) {
      end_ = p;
      Flush();
      p = end_;
    }
    p = PutNumber(p, n, pen, penValue);
  }
  end_ = p;
}

void PathTextWriter::Point(char16_t op, double x, double y) {
  Room();
  char16_t* p = end_;
  *p++ = op;
  p = WriteHundredths(p, x);
  *p++ = u' ';
  p = WriteHundredths(p, y);
  *p++ = u' ';
  end_ = p;
}

void PathTextWriter::Curve(double x1, double y1, double x2, double y2, double x3, double y3) {
  Room();
  char16_t* p = end_;
  *p++ = u'C';
  p = WriteHundredths(p, x1);
  *p++ = u' ';
  p = WriteHundredths(p, y1);
  *p++ = u',';
  p = WriteHundredths(p, x2);
  *p++ = u' ';
  p = WriteHundredths(p, y2);
  *p++ = u',';
  p = WriteHundredths(p, x3);
  *p++ = u' ';
  p = WriteHundredths(p, y3);
  *p++ = u' ';
  end_ = p;
}

void PathTextWriter::Close() {
  Room();
  end_[0] = u'Z';
  end_[1] = u' ';
  end_ += 2;
}

void PathTextWriter::Flush() {
  text_.append(buffer_, static_cast<size_t>(end_ - buffer_));
  end_ = buffer_;
}

}  // namespace formulant::platform
