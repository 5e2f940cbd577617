// How long an input mode lasts. A mode armed for one key (each keymap mode, and the LaTeX,
// text and function modes while they reset themselves) ends with that key whatever becomes of
// it: taken, given nothing by the mode's map, or refused as too deep. Undo, redo and every way
// the tree is replaced end it too. A mode meant to stay keeps going.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "atoms/core/atom_from_char.h"
#include "atoms/core/atom_stream.h"
#include "editor/control/math_edit_control.h"
#include "editor/document/edit_document.h"
#include "foundations/core/math_stream.h"
#include "foundations/text/math_error.h"
#include "tests/editor/edit_document_test_util.h"

namespace formulant {
namespace {

using C = TMathEditCommand;
using testing::ReadLatex;
using testing::StreamBytes;

struct ArmedMode {
  const char* Name;
  C Command;
  // A key the mode turns into something.
  char16_t Key;
  // Whether the mode has a map (a key outside it gives nothing).
  bool Keymap;
};

const ArmedMode kModes[] = {
    {"LaTeX", C::mecSetLatexMode, u'q', false},        {"text", C::mecSetTextMode, u'q', false},
    {"function", C::mecSetFunctionMode, u'q', false},  {"Greek", C::mecSetGreekMode, u'a', true},
    {"symbol", C::mecSetSymbolMode, u'a', true},       {"more symbols", C::mecSetSymbolExMode, u'a', true},
    {"accent", C::mecSetAccentMode, u'A', true},       {"template", C::mecSetTemplateMode, u'x', true},
    {"chemistry", C::mecSetChemMode, u'A', true},
};

// A plus sign first (typing before it makes a new atom in every mode), then a chain of
// superscripts as deep as the native stream takes, the caret after its innermost atom: any
// atom typed there would nest one level too deep.
void PutDeepest(TMathEditDocument& ADoc) {
  auto build = [&ADoc](int ADepth) {
    std::unique_ptr<TMathAtom> top = CreateInputAtomByChar(u'x');
    TMathAtom* last = top.get();
    for (int i = 1; i < ADepth; ++i) {
      std::unique_ptr<TMathAtom> next = CreateInputAtomByChar(u'a' + i % 26);
      TMathAtom* raw = next.get();
      last->AddSuperscript(std::move(next));
      last = raw;
    }
    auto list = ReadLatex(u"+");
    list->AddAtom(std::move(top));
    ADoc.SetList(std::move(list), false);
    ADoc.Selection().SetPosition(TStopProperties::Create(last, TStopType::stAfterItem));
  };
  build(4);
  const int extra = NestingHeight(ADoc.List()) - 4;
  build(kMaxAtomNestingDepth - extra);
  ASSERT_EQ(NestingHeight(ADoc.List()), kMaxAtomNestingDepth);
}

// The plus sign, then a text with the caret between its letters.
void PutInsideText(TMathEditDocument& ADoc) {
  ADoc.SetList(ReadLatex(u"+\\text{abc}"), false);
  ASSERT_EQ(ADoc.List().Count(), 2);
  ADoc.Selection().SetPosition(TStopProperties::Create(ADoc.List().Item(1), TStopType::stInsideBase, 1));
  ASSERT_TRUE(ADoc.Selection().ToPosition(true, false).IsInside());
}

// The plus sign and a letter, the caret at the end.
void PutPlain(TMathEditDocument& ADoc) {
  ADoc.SetList(ReadLatex(u"+y"), false);
  ADoc.Selection().SetCaretStart(false);
}

// What typing x before everything gives: one ordinary letter, as in the normal mode.
void ExpectPlainXTypedFirst(TMathEditDocument& ADoc) {
  const int32_t count = ADoc.List().Count();
  ADoc.Selection().SetCaretStart(true);
  ADoc.InsertChar(u'x');
  ASSERT_EQ(ADoc.List().Count(), count + 1);
  const std::unique_ptr<TMathAtom> plain = CreateInputAtomByChar(u'x');
  TMathAtom* typed = ADoc.List().Item(0);
  EXPECT_EQ(typeid(*typed), typeid(*plain));
  EXPECT_EQ(typed->GetCharCode(), plain->GetCharCode());
  EXPECT_EQ(typed->GetBaseText(), plain->GetBaseText());
}

enum class Outcome { Taken, Refused, Nothing };

struct KeyCase {
  const char* Name;
  std::function<void(TMathEditDocument&)> Prepare;
  // The key typed; 0 for the mode's own key.
  char16_t Key;
  Outcome Result;
  // Which modes the case is for.
  std::function<bool(const ArmedMode&)> For;
  // The mode goes on after the key (it only lengthened a text).
  std::function<bool(const ArmedMode&)> Stays = [](const ArmedMode&) { return false; };
};

TEST(InputModeEnd, TheKeyOfAOneShotModeEndsItTakenGivenNothingOrRefused) {
  const std::u16string tooDeep = MathErrorText(TMathErrorId::meNestedTooDeeply);
  const KeyCase cases[] = {
      {"a key the mode takes", PutPlain, 0, Outcome::Taken, [](const ArmedMode&) { return true; }},
      {"a key refused as too deep", PutDeepest, 0, Outcome::Refused, [](const ArmedMode&) { return true; }},
      {"a key outside the map", PutPlain, u' ', Outcome::Nothing, [](const ArmedMode& M) { return M.Keymap; }},
      {"a key outside the map inside a text", PutInsideText, u' ', Outcome::Nothing,
       [](const ArmedMode& M) { return M.Keymap; }},
      // The built-in modes lengthen a text and go on: that is how a word is typed.
      {"a key into a text", PutInsideText, u'q', Outcome::Taken, [](const ArmedMode& M) { return !M.Keymap; },
       [](const ArmedMode&) { return true; }},
  };
  for (const ArmedMode& mode : kModes) {
    for (const KeyCase& c : cases) {
      if (!c.For(mode)) continue;
      SCOPED_TRACE(std::string(mode.Name) + ", " + c.Name);
      TMathEditControlCore control;
      TMathEditDocument& doc = control.Document();
      c.Prepare(doc);
      ASSERT_TRUE(control.ExecuteCommand(mode.Command));
      const TMathInputMode armed = doc.InputMode();
      ASSERT_NE(armed, TMathInputMode::mimNormal);
      const TBytes before = StreamBytes(doc);
      const uint64_t changes = doc.ChangeCount();
      const bool couldUndo = doc.CanUndo();

      const char16_t key = c.Key ? c.Key : mode.Key;
      std::u16string refusal;
      try {
        doc.InsertChar(key);
      } catch (const EMathException& e) {
        refusal = e.Message();
      }

      switch (c.Result) {
        case Outcome::Taken:
          EXPECT_EQ(refusal, u"");
          EXPECT_NE(StreamBytes(doc), before);
          break;
        case Outcome::Refused:
        case Outcome::Nothing:
          EXPECT_EQ(refusal, c.Result == Outcome::Refused ? tooDeep : u"");
          // The key itself changes nothing and leaves no undo step.
          EXPECT_EQ(StreamBytes(doc), before);
          EXPECT_EQ(doc.ChangeCount(), changes);
          EXPECT_EQ(doc.CanUndo(), couldUndo);
          break;
      }
      if (c.Stays(mode)) {
        EXPECT_EQ(doc.InputMode(), armed);
        continue;
      }
      EXPECT_EQ(doc.InputMode(), TMathInputMode::mimNormal);
      // The next letter is a letter (where an atom fits, when the key was refused as too deep).
      ExpectPlainXTypedFirst(doc);
    }
  }
}

// A mode that nothing is registered under refuses its key with "Invalid input mode", and
// ends with it: typing goes on in the normal mode.
TEST(InputModeEnd, AKeyInAModeNotRegisteredIsRefusedAndEndsIt) {
  TMathEditControlCore control;
  TMathEditDocument& doc = control.Document();
  PutPlain(doc);
  doc.SetCustomInputMode(-99);
  const TBytes before = StreamBytes(doc);
  try {
    doc.InsertChar(u'q');
    ADD_FAILURE() << "taken";
  } catch (const EMathException& e) {
    EXPECT_EQ(e.Message(), u"Invalid input mode");
  }
  EXPECT_EQ(StreamBytes(doc), before);
  EXPECT_EQ(doc.InputMode(), TMathInputMode::mimNormal);
  ExpectPlainXTypedFirst(doc);
}

// What ends an armed mode besides its key: undo and redo (the formula is no longer the one it
// was armed over), and every way of putting another formula in.
struct Event {
  const char* Name;
  // Before the mode is armed.
  std::function<void(TMathEditControlCore&)> Prepare;
  std::function<void(TMathEditControlCore&)> Act;
};

void TypeZ(TMathEditControlCore& AControl) {
  PutPlain(AControl.Document());
  AControl.Document().InsertChar(u'z');
}

const Event kEvents[] = {
    {"undo", TypeZ, [](auto& A) { A.Document().Undo(); }},
    {"undo by its command", TypeZ, [](auto& A) { A.ExecuteCommand(C::mecUndo); }},
    {"redo",
     [](auto& A) {
       TypeZ(A);
       A.Document().Undo();
     },
     [](auto& A) { A.Document().Redo(); }},
    {"redo by its command",
     [](auto& A) {
       TypeZ(A);
       A.Document().Undo();
     },
     [](auto& A) { A.ExecuteCommand(C::mecRedo); }},
    {"a new root list", TypeZ, [](auto& A) { A.Document().SetList(ReadLatex(u"+y"), false); }},
    {"clearing the document", TypeZ, [](auto& A) { A.Document().ClearAll(); }},
    {"a copy of another document", TypeZ, [](auto& A) { A.Document().Assign(*testing::EditDocument(u"+y")); }},
    {"a document read from its stream", TypeZ,
     [](auto& A) {
       const TBytes bytes = StreamBytes(*testing::EditDocument(u"+y"));
       TMathReader reader(bytes);
       A.Document().LoadData(reader);
     }},
    {"a new formula in the control", TypeZ,
     [](auto& A) { A.ClearAll(true, TDocumentWidthType::dwtClientWidthZoom, A.DocumentWidth(), false); }},
    {"a formula opened in the control", TypeZ,
     [](auto& A) { ASSERT_TRUE(A.LoadFromLatex(u"", u"+y", std::nullopt)); }},
};

TEST(InputModeEnd, UndoRedoAndEveryNewFormulaEndAnArmedMode) {
  for (const ArmedMode& mode : kModes) {
    for (const Event& event : kEvents) {
      SCOPED_TRACE(std::string(mode.Name) + ", " + event.Name);
      TMathEditControlCore control;
      event.Prepare(control);
      ASSERT_TRUE(control.ExecuteCommand(mode.Command));
      ASSERT_NE(control.Document().InputMode(), TMathInputMode::mimNormal);
      event.Act(control);
      EXPECT_EQ(control.Document().InputMode(), TMathInputMode::mimNormal);
      ExpectPlainXTypedFirst(control.Document());
    }
  }
}

// Modes meant to stay: the built-in ones without the automatic reset, and a custom mode that
// does not reset itself. Neither a refused key nor any of the events above ends them.
TEST(InputModeEnd, AModeMeantToStayOutlivesItsKeysUndoAndNewFormulas) {
  constexpr int32_t kStaying = -20;
  struct Staying {
    const char* Name;
    std::function<void(TMathEditDocument&)> Arm;
  };
  const Staying modes[] = {
      {"LaTeX without reset",
       [](TMathEditDocument& D) {
         D.SetAutoResetInputMode(false);
         D.SetInputMode(TMathInputMode::mimLatex);
       }},
      {"function without reset",
       [](TMathEditDocument& D) {
         D.SetAutoResetInputMode(false);
         D.SetInputMode(TMathInputMode::mimFunction);
       }},
      {"a custom mode without reset",
       [](TMathEditDocument& D) {
         TMathCustomInputMode custom;
         custom.Properties = {TMathInputModeProperty::mimpGetAtomChar, TMathInputModeProperty::mimpGetInsideChar};
         custom.OnGetChar = [](TMathEditDocument&, uint32_t AChar) { return AChar == u' ' ? 0u : AChar; };
         D.RegisterInputMode(kStaying, custom);
         D.SetCustomInputMode(kStaying);
       }},
  };
  const std::u16string tooDeep = MathErrorText(TMathErrorId::meNestedTooDeeply);
  for (const Staying& mode : modes) {
    SCOPED_TRACE(mode.Name);
    {
      TMathEditControlCore control;
      TMathEditDocument& doc = control.Document();
      PutDeepest(doc);
      mode.Arm(doc);
      const TMathInputMode armed = doc.InputMode();
      try {
        doc.InsertChar(u'q');
        ADD_FAILURE() << "taken";
      } catch (const EMathException& e) {
        EXPECT_EQ(e.Message(), tooDeep);
      }
      EXPECT_EQ(doc.InputMode(), armed);
      PutPlain(doc);
      doc.InsertChar(u' ');
      EXPECT_EQ(doc.InputMode(), armed);
    }
    for (const Event& event : kEvents) {
      SCOPED_TRACE(event.Name);
      TMathEditControlCore control;
      event.Prepare(control);
      mode.Arm(control.Document());
      const TMathInputMode armed = control.Document().InputMode();
      const int32_t custom = control.Document().CustomInputMode();
      event.Act(control);
      EXPECT_EQ(control.Document().InputMode(), armed);
      EXPECT_EQ(control.Document().CustomInputMode(), custom);
    }
  }
}

}  // namespace
}  // namespace formulant
