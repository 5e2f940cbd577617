/*
 * Decides whether a link text may be opened and, if so, passes it to an opener object; a refusal
 * and a failed opening both end in the same message text.
 */
#include "glimmet/control/hyperlink_navigation.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <algorithm>

namespace formulant {

namespace {

QUrl StrictUrl(std::u16string_view AText) {
  // Strict mode makes QUrl treat a malformed text as invalid instead of repairing it. The check
  // and the desktop opener both parse through here, so they read a link the same way.
  return QUrl(QString::fromUtf16(AText.data(), static_cast<qsizetype>(AText.size())), QUrl::StrictMode);
}

bool IsBlankOrControl(char16_t AChar) {
  return AChar <= u' ' || AChar == 0x7F || (AChar >= 0x80 && AChar <= 0x9F) || AChar == 0x00A0 ||
         AChar == 0x1680 || (AChar >= 0x2000 && AChar <= 0x200B) || AChar == 0x2028 || AChar == 0x2029 ||
         AChar == 0x202F || AChar == 0x205F || AChar == 0x3000 || AChar == 0xFEFF;
}

}  // namespace

bool IsNavigableHyperlink(std::u16string_view AHyperlink) {
  if (AHyperlink.empty() || std::any_of(AHyperlink.begin(), AHyperlink.end(), IsBlankOrControl)) return false;
  const QUrl url = StrictUrl(AHyperlink);
  if (!url.isValid() || url.isRelative()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == u"http" || scheme == u"https") return !url.host().isEmpty();
  if (scheme == u"mailto") return !url.path().isEmpty() && url.host().isEmpty();
  return false;
}

std::u16string HyperlinkNavigationError(std::u16string_view AHyperlink) {
  std::u16string text = u"Can not navigate hyperlink: ";
  text += AHyperlink;
  return text;
}

bool TDesktopHyperlinkOpener::OpenUrl(std::u16string_view AUrl) {
  return QDesktopServices::openUrl(StrictUrl(AUrl));
}

bool NavigateHyperlink(THyperlinkOpener& AOpener, std::u16string_view AHyperlink, std::u16string& AError) {
  AError.clear();
  if (IsNavigableHyperlink(AHyperlink) && AOpener.OpenUrl(AHyperlink)) return true;
  AError = HyperlinkNavigationError(AHyperlink);
  return false;
}

}  // namespace formulant
