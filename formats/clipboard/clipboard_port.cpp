/*
 * Looks a format up on a clipboard by trying its names in turn, and supplies the in-memory
 * clipboard's block lookups, which match names exactly, case included.
 */
#include "formats/clipboard/clipboard_port.h"

namespace formulant {

bool HasClipboardFormat(const TClipboardPort& AClipboard, TClipboardFormat AFormat) {
  for (std::u16string_view name : ClipboardFormatNames(AFormat))
    if (AClipboard.HasData(name)) return true;
  return false;
}

std::optional<TBytes> GetClipboardFormat(const TClipboardPort& AClipboard, TClipboardFormat AFormat) {
  // The first block present wins, even an empty one, because the optional is tested and not its
  // size.
  for (std::u16string_view name : ClipboardFormatNames(AFormat))
    if (std::optional<TBytes> data = AClipboard.GetData(name)) return data;
  return std::nullopt;
}

bool TMemoryClipboard::HasData(std::u16string_view AName) const { return FContents.Blocks.contains(AName); }

std::optional<TBytes> TMemoryClipboard::GetData(std::u16string_view AName) const {
  const auto found = FContents.Blocks.find(AName);
  if (found == FContents.Blocks.end()) return std::nullopt;
  return found->second;
}

}  // namespace formulant
