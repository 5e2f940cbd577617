// A piece of the text the LaTeX reader reads: a view into a buffer that the lexemes read
// from it share, so that arguments, options and environment bodies are kept without copying
// the text once per nesting level.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "formats/latex/latex_group_closings.h"

namespace formulant {

class TParserText {
 public:
  TParserText() = default;
  // The whole of a new buffer.
  explicit TParserText(std::u16string text)
      : FBuffer(std::make_shared<const std::u16string>(std::move(text))),
        FOwnClosings(std::make_shared<TGroupClosings>()),
        FData(FBuffer->data()),
        FClosings(FOwnClosings.get()),
        FStart(0),
        FLength(FBuffer->size()) {}
  // The whole of a text the caller keeps, unchanged, for as long as anything read from it
  // lives (the reader's entry reads the caller's text in place this way); so for `closings`.
  static TParserText Borrowed(std::u16string_view text, TGroupClosings& closings) {
    TParserText r;
    r.FData = text.data();
    r.FClosings = &closings;
    r.FLength = text.size();
    return r;
  }

  std::u16string_view View() const {
    return FData != nullptr ? std::u16string_view(FData + FStart, FLength) : std::u16string_view();
  }
  size_t Length() const { return FLength; }
  // The group ends found in the buffer so far (nullptr for no text).
  TGroupClosings* Closings() const { return FClosings; }
  bool Empty() const { return FLength == 0; }

  // A part of this piece: `count` units from the 0-based `from`, clipped to the piece.
  TParserText Part(size_t from, size_t count) const {
    TParserText r;
    r.FBuffer = FBuffer;
    r.FOwnClosings = FOwnClosings;
    r.FData = FData;
    r.FClosings = FClosings;
    r.FStart = FStart + std::min(from, FLength);
    r.FLength = std::min(count, FLength - std::min(from, FLength));
    return r;
  }

 private:
  // Keep a buffer of the reader's own alive (empty for a borrowed text).
  std::shared_ptr<const std::u16string> FBuffer;
  std::shared_ptr<TGroupClosings> FOwnClosings;
  const char16_t* FData = nullptr;
  TGroupClosings* FClosings = nullptr;
  size_t FStart = 0;
  size_t FLength = 0;
};

}  // namespace formulant
