#include "foundations/text/ascii.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace formulant {
namespace {

// Only A-Z and a-z fold; the characters next to them in ASCII and the letters beyond ASCII
// (including those that fold with a 0x20 offset in Latin-1, Greek or full width) stay.
TEST(AsciiCase, FoldsOnlyAsciiLetters) {
  struct Case {
    char16_t c, lower, upper;
    bool letter;
  };
  const Case cases[] = {
      {u'A', u'a', u'A', true},         {u'Z', u'z', u'Z', true},         {u'a', u'a', u'A', true},
      {u'z', u'z', u'Z', true},         {u'm', u'm', u'M', true},         {u'@', u'@', u'@', false},
      {u'[', u'[', u'[', false},        {u'`', u'`', u'`', false},        {u'{', u'{', u'{', false},
      {u'0', u'0', u'0', false},        {u'\0', u'\0', u'\0', false},     {0x00C9, 0x00C9, 0x00C9, false},
      {0x00E9, 0x00E9, 0x00E9, false},  {0x03A3, 0x03A3, 0x03A3, false},  {0x03C3, 0x03C3, 0x03C3, false},
      {0xFF21, 0xFF21, 0xFF21, false},  {0xFF41, 0xFF41, 0xFF41, false},  {0xD800, 0xD800, 0xD800, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.c));
    EXPECT_EQ(AsciiLower(c.c), c.lower);
    EXPECT_EQ(AsciiUpper(c.c), c.upper);
    EXPECT_EQ(IsAsciiLetter(c.c), c.letter);
  }
}

// A code point is not cut to 16 bits first, and a negative char stays itself.
TEST(AsciiCase, WiderAndSignedTypes) {
  EXPECT_EQ(AsciiLower(uint32_t{0x10041}), 0x10041u);
  EXPECT_EQ(AsciiLower(uint32_t{'Q'}), uint32_t{'q'});
  EXPECT_EQ(AsciiUpper(char32_t{0x10061}), char32_t{0x10061});
  EXPECT_FALSE(IsAsciiLetter(0x10041));
  EXPECT_EQ(AsciiLower('K'), 'k');
  EXPECT_EQ(AsciiLower(static_cast<char>(0xC1)), static_cast<char>(0xC1));
  EXPECT_EQ(AsciiUpper(static_cast<char>(0xE1)), static_cast<char>(0xE1));
  EXPECT_FALSE(IsAsciiLetter(static_cast<char>(0xC1)));
}

TEST(AsciiCase, EqualsIgnoringCase) {
  struct Case {
    std::u16string_view a, b;
    bool equal;
  };
  const Case cases[] = {
      {u"", u"", true},
      {u"default", u"Default", true},
      {u"DeJaVu", u"dejavu", true},
      {u"\u00C9A", u"\u00C9a", true},
      {u"abc", u"ab", false},
      {u"ab", u"abc", false},
      {u"\u00C9", u"\u00E9", false},   // Latin-1 letters do not fold
      {u"\u03A3", u"\u03C3", false},   // nor Greek ones
      {u"a@", u"A`", false},           // '@' and '`' differ by 0x20 but are no letters
      {u"[", u"{", false},
      {u"x1", u"X2", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EqualsIgnoreAsciiCase(c.a, c.b), c.equal) << ::testing::PrintToString(std::u16string(c.a));
    EXPECT_EQ(EqualsIgnoreAsciiCase(c.b, c.a), c.equal);
  }
}

}  // namespace
}  // namespace formulant
