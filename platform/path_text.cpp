// Path data numbers are written forwards, digit pairs at a time, into the writer's buffer.
#include "platform/path_text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <cmath>
#include <cstdint>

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

void PutPair(char16_t* p, unsigned pair) {
  p[0] = kDigitPairs[2 * pair];
  p[1] = kDigitPairs[2 * pair + 1];
}

// The decimal digits of u at p; answers their end.
char16_t* WriteUnsigned(char16_t* p, uint64_t u) {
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
  if (fraction != 0) {
    *p++ = u'.';
    PutPair(p, fraction);
    p += p[1] == u'0' ? 1 : 2;  // "0.5", not "0.50"
  }
  return p;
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
