// Which links of a formula may be opened, and that a refused one never reaches the opener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundations/text/unicode.h"
#include "glimmet/control/hyperlink_navigation.h"

namespace formulant {
namespace {

struct LinkCase {
  std::u16string Link;
  bool Navigable;
};

// The two tests that loop over links share this table, so a new row checks both the decision and
// the navigation. The scheme is matched without regard to case, a scheme with nothing after it is
// refused, and white space is refused wherever it stands, the no-break space included: nothing is
// trimmed before the check.
const std::vector<LinkCase>& LinkCases() {
  static const std::vector<LinkCase> cases = {
      {u"http://example.org", true},
      {u"https://example.org/a/b?c=d#e", true},
      {u"HTTPS://Example.org/", true},
      {u"mailto:someone@example.org", true},
      {u"file:///etc/passwd", false},
      {u"file:relative.txt", false},
      {u"page.html", false},
      {u"/absolute/path", false},
      {u"//example.org/x", false},
      {u"javascript:alert(1)", false},
      {u"JavaScript:alert(1)", false},
      {u"ftp://example.org/x", false},
      {u"", false},
      {u"   ", false},
      {u"https://example.org/a b", false},
      {u" https://example.org", false},
      {u"https://example.org\n", false},
      {u"https://example.org\tx", false},
      {u"http://", false},
      {u"https:", false},
      {u"mailto:", false},
      {u"https://exa mple.org", false},
      {u"https://example.org/\u00a0", false},
      {u"data:text/html,<b>x</b>", false},
  };
  return cases;
}

// Notes the address before giving the chosen result, so a failed opening still counts as an
// attempt.
class RecordingOpener : public THyperlinkOpener {
 public:
  bool OpenUrl(std::u16string_view AUrl) override {
    Opened.emplace_back(AUrl);
    return Succeeds;
  }
  std::vector<std::u16string> Opened;
  bool Succeeds = true;
};

TEST(HyperlinkNavigation, OnlyAbsoluteWebAndMailAddressesAreNavigable) {
  for (const LinkCase& c : LinkCases())
    EXPECT_EQ(IsNavigableHyperlink(c.Link), c.Navigable) << Utf16ToUtf8(c.Link);
}

TEST(HyperlinkNavigation, RefusedLinksNeverReachTheOpenerAndGiveTheMessage) {
  for (const LinkCase& c : LinkCases()) {
    // A new opener for each row, so the count of one belongs to this link alone.
    RecordingOpener opener;
    // Starts filled, so the success branch proves that the message is cleared and not merely left
    // alone.
    std::u16string error = u"stale";
    const bool opened = NavigateHyperlink(opener, c.Link, error);
    EXPECT_EQ(opened, c.Navigable) << Utf16ToUtf8(c.Link);
    if (c.Navigable) {
      ASSERT_EQ(opener.Opened.size(), 1u) << Utf16ToUtf8(c.Link);
      EXPECT_EQ(opener.Opened[0], c.Link);
      EXPECT_TRUE(error.empty());
    } else {
      EXPECT_TRUE(opener.Opened.empty()) << Utf16ToUtf8(c.Link);
      EXPECT_EQ(error, u"Can not navigate hyperlink: " + c.Link);
    }
  }
}

// A failed opening gives the same message as a refusal. The recorded call tells the two apart, and
// its count of one rules out a second try.
TEST(HyperlinkNavigation, AFailingOpenerReportsTheMessage) {
  RecordingOpener opener;
  opener.Succeeds = false;
  std::u16string error;
  EXPECT_FALSE(NavigateHyperlink(opener, u"https://example.org", error));
  EXPECT_EQ(opener.Opened.size(), 1u);
  EXPECT_EQ(error, u"Can not navigate hyperlink: https://example.org");
}

}  // namespace
}  // namespace formulant
