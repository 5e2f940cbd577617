// The system clipboard behind the editor's clipboard port: one QMimeData per copy with
// every block under its format name, the Unicode text and the image.
#pragma once

#include <QClipboard>

#include "formats/clipboard/clipboard_port.h"

namespace formulant {

class TQtClipboard : public TClipboardPort {
 public:
  explicit TQtClipboard(QClipboard::Mode AMode = QClipboard::Clipboard) : FMode(AMode) {}

  bool HasData(std::u16string_view AName) const override;
  // MathML that other programs place often ends with zero bytes; they are left out.
  std::optional<TBytes> GetData(std::u16string_view AName) const override;
  bool HasText() const override;
  std::u16string GetText() const override;
  // Empty contents leave the clipboard untouched.
  void SetContents(TClipboardContents AContents) override;

 private:
  QClipboard::Mode FMode;
};

}  // namespace formulant
