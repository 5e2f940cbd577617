// The clipboard as the editor and the equation object see it: byte blocks by format name,
// Unicode text and an image. A program gives its own adapter; TMemoryClipboard keeps the
// contents in memory (tests, and programs without a system clipboard).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "formats/clipboard/clipboard_formats.h"
#include "foundations/core/math_stream.h"
#include "platform/image.h"

namespace formulant {

// Everything a copy places at once.
struct TClipboardContents {
  std::map<std::u16string, TBytes, std::less<>> Blocks;  // by format name
  std::optional<std::u16string> Text;
  std::shared_ptr<const platform::Image> Image;

  bool IsEmpty() const { return Blocks.empty() && !Text && !Image; }
};

class TClipboardPort {
 public:
  virtual ~TClipboardPort() = default;

  // A block under exactly this name.
  virtual bool HasData(std::u16string_view AName) const = 0;
  virtual std::optional<TBytes> GetData(std::u16string_view AName) const = 0;
  virtual bool HasText() const = 0;
  virtual std::u16string GetText() const = 0;
  // Empties the clipboard and places the contents; the clipboard then holds exactly them.
  virtual void SetContents(TClipboardContents AContents) = 0;
};

// The block of a format under its registered name, else under its alias.
bool HasClipboardFormat(const TClipboardPort& AClipboard, TClipboardFormat AFormat);
std::optional<TBytes> GetClipboardFormat(const TClipboardPort& AClipboard, TClipboardFormat AFormat);

class TMemoryClipboard : public TClipboardPort {
 public:
  bool HasData(std::u16string_view AName) const override;
  std::optional<TBytes> GetData(std::u16string_view AName) const override;
  bool HasText() const override { return FContents.Text.has_value(); }
  std::u16string GetText() const override { return FContents.Text.value_or(std::u16string()); }
  void SetContents(TClipboardContents AContents) override { FContents = std::move(AContents); }

  const TClipboardContents& Contents() const { return FContents; }

 private:
  TClipboardContents FContents;
};

}  // namespace formulant
