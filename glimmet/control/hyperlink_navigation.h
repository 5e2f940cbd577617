// Which hyperlinks of a formula may be opened, and the port that opens them. Links come from
// pasted and loaded formulas, so only an absolute web or mail address is handed on, and it
// goes to the desktop's URL handler as one argument, never through a shell or command line.
// Everything else is refused with a message that is shown as plain text.
#pragma once

#include <string>
#include <string_view>

namespace formulant {

// An absolute URL with the scheme http or https and a host, or mailto with an address;
// without blanks or control characters anywhere.
bool IsNavigableHyperlink(std::u16string_view AHyperlink);

// "Can not navigate hyperlink: " followed by the link.
std::u16string HyperlinkNavigationError(std::u16string_view AHyperlink);

class THyperlinkOpener {
 public:
  virtual ~THyperlinkOpener() = default;
  // Hands the URL to whatever opens it; false when that failed.
  virtual bool OpenUrl(std::u16string_view AUrl) = 0;
};

// The desktop's URL handler.
class TDesktopHyperlinkOpener : public THyperlinkOpener {
 public:
  bool OpenUrl(std::u16string_view AUrl) override;
};

// Opens a navigable link through the opener. False, with the message in AError, when the
// link is refused or the opener fails; a refused link never reaches the opener.
bool NavigateHyperlink(THyperlinkOpener& AOpener, std::u16string_view AHyperlink, std::u16string& AError);

}  // namespace formulant
