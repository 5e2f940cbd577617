// The definitions a text makes for its own reading: the commands and colours that classic
// LaTeX and MathJax texts define before the formula (\newcommand, \Newextarrow,
// \definecolor). A definition holds from where it is read to the end of that reading.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundations/core/math_color.h"

namespace formulant {

struct TLatexDefinition {
  enum class TForm : uint8_t {
    ldText,    // \newcommand: a text with #1 .. #9
    ldAccent,  // \newcommand of a math accent primitive: the accent of Code over one argument
    ldArrow,   // \Newextarrow: the extensible arrow Code, an optional under part and the over part
  };
  TForm Form = TForm::ldText;
  bool HaveOptions = false;
  int32_t ParamCount = 0;
  uint32_t Code = 0;
  std::u16string Text;
};

class TLatexDefinitions {
 public:
  // The index of a command defined under the name (without its backslash), or -1.
  int32_t Find(std::u16string_view name) const;
  // The definition of an index Find gave. A later definition may move it: copy what is needed.
  const TLatexDefinition& At(int32_t index) const { return FCommands[static_cast<size_t>(index)]; }
  // A name defined again takes the later definition.
  void Define(std::u16string_view name, TLatexDefinition definition);

  bool FindColor(std::u16string_view name, TColor& color) const;
  void DefineColor(std::u16string_view name, TColor color);

 private:
  std::vector<TLatexDefinition> FCommands;
  std::map<std::u16string, int32_t, std::less<>> FNames;
  std::map<std::u16string, TColor, std::less<>> FColors;
};

}  // namespace formulant
