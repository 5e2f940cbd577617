// A formula document read from LaTeX and laid out as an editor shows it (Latin Modern Math at
// 12 points, 96 dpi), with a selection on it. Stops are numbered as the layout counts them.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "atoms/core/documents.h"
#include "atoms/list/list_layout.h"
#include "atoms/list/list_stops.h"
#include "atoms/list/math_list.h"
#include "editor/selection/math_selection.h"
#include "formats/latex/latex_parser.h"
#include "tests/support/edit_properties.h"
#include "tests/support/ink_canvas.h"

namespace formulant::selection_testing {

using T = TStopType;
using ST = TSelectionType;

class SelectionFixture : public ::testing::Test {
 protected:
  // The document becomes the formula; laid out without a width limit unless AMaxWidth.
  void Load(std::u16string_view ALatex, int32_t AMaxWidth = 0) {
    doc.Clear();
    ReadLatexInto(ALatex, doc.List());
    Layout(AMaxWidth);
  }
  void Layout(int32_t AMaxWidth = 0) {
    c.layout.EditProperties = &edit;
    TLayoutData box;
    TRect ink;
    doc.List().GetListViewInfo()->PrepareList(c.layout, AMaxWidth == 0,
                                              TTeXSize::GetSize(AMaxWidth, TSizeDimension::sdPixel), box, ink);
    sel.ResetCache();
  }

  TMathAtomList& Root() { return doc.List(); }
  TMathAtom* Item(int32_t AIndex) { return Root().Item(AIndex); }
  // An item of a list atom (a part of a structure).
  static TMathAtom* ItemOf(TMathAtom* AList, int32_t AIndex) {
    return AList->GetChild(TMathChildType::mctItem, AIndex);
  }
  int32_t Total() { return sel.TotalStops(); }
  int32_t Number(TMathAtom* AAtom, TStopType AType, int32_t AIndex = 0) {
    return sel.StopValue({AAtom, AType, AIndex});
  }
  TStopProperties StopAt(int32_t ANumber) {
    TStopProperties stop = Root().GetEditInfo()->GetStopProperties(ANumber);
    stop.Normalize();
    return stop;
  }
  TPoint Point(const TStopProperties& AStop) {
    return AStop.Atom->GetEditInfo()->GetStopPoint(AStop.StopType, AStop.Index);
  }
  TSelectionProperties Items(TMathAtom* AList, int32_t AStart, int32_t AEnd) {
    return TSelectionProperties::Create(AList, ST::stItemsInList, AStart, AEnd);
  }

  testing_ink::InkCanvas c{600, 300};
  testing::TTestEditProperties edit;
  TMathDocument doc;
  TMathSelection sel{&doc, 0, 0};
};

// Comparisons that show both sides on failure.
inline std::string Show(const TSelectionProperties& P) {
  std::ostringstream os;
  os << "{atom " << static_cast<const void*>(P.Atom) << ", type " << static_cast<int>(P.SelectionType) << ", "
     << P.StartIndex << ".." << P.EndIndex << "}";
  return os.str();
}

inline std::string Show(const TStopProperties& P) {
  std::ostringstream os;
  os << "{atom " << static_cast<const void*>(P.Atom) << ", stop " << static_cast<int>(P.StopType) << ", " << P.Index
     << "}";
  return os.str();
}

template <typename TValue>
::testing::AssertionResult Same(const TValue& AActual, const TValue& AExpected) {
  if (AActual.IsEqual(AExpected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << Show(AActual) << ", expected " << Show(AExpected);
}

}  // namespace formulant::selection_testing
