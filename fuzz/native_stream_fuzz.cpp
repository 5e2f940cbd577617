// The native stream: the first byte picks the reader (an atom record, a formula's payload or
// a paragraphs' payload), the rest is the stream. Damage raises the pack's exception and leaves
// the document that was read into exactly as it was; what was read goes through every writer.
#include <memory>
#include <span>

#include "atoms/core/atom_stream.h"
#include "atoms/core/documents.h"
#include "atoms/core/math_atom.h"
#include "formats/latex/latex_parser.h"
#include "foundations/core/math_stream.h"
#include "foundations/text/math_error.h"
#include "fuzz/document_exports.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"

namespace formulant::fuzz {
namespace {

enum class TStreamKind : uint8_t { Atom, Document, ParaDocument, Count };

template <typename TDocument>
TBytes Stored(const TDocument& ADocument) {
  TMathWriter writer;
  ADocument.StoreData(writer);
  return writer.TakeBytes();
}

// The content a document holds before the damaged stream comes.
std::unique_ptr<TMathDocument> HeldFormula() {
  auto document = std::make_unique<TMathDocument>();
  std::unique_ptr<TMathAtomList> list = ReadLatex(u"\\frac{a}{b}+\\sqrt[3]{x_1^2}");
  document->List().AddAtoms(list->ExtractAllAtoms(false, false));
  document->SetText(u"held");
  return document;
}

template <typename TDocument>
void LoadOver(TDocument& ADocument, std::span<const uint8_t> ABytes) {
  const TBytes before = Stored(ADocument);
  TMathReader reader(ABytes);
  try {
    ADocument.LoadData(reader);
  } catch (const EMathException&) {
    FUZZ_CHECK(Stored(ADocument) == before);
    return;
  }
  ExportEverything(ADocument);
}

}  // namespace

int NativeStream(const uint8_t* AData, size_t ASize) {
  if (ASize == 0) return 0;
  const std::span<const uint8_t> bytes(AData + 1, ASize - 1);
  switch (static_cast<TStreamKind>(AData[0] % static_cast<uint8_t>(TStreamKind::Count))) {
    case TStreamKind::Atom: {
      TMathReader reader(bytes);
      std::unique_ptr<TMathAtom> atom;
      try {
        atom = LoadAtom(reader);
      } catch (const EMathException&) {
        return 0;
      }
      if (atom == nullptr) return 0;
      TMathDocument document;
      document.List().AddAtoms([&] {
        TMathAtomArray atoms;
        atoms.push_back(std::move(atom));
        return atoms;
      }());
      ExportEverything(document);
      break;
    }
    case TStreamKind::Document: {
      std::unique_ptr<TMathDocument> document = HeldFormula();
      LoadOver(*document, bytes);
      break;
    }
    default: {
      TMathParaDocument document;
      document.AddList(HeldFormula()->ExtractList());
      document.Texts().push_back(u"held");
      LoadOver(document, bytes);
      break;
    }
  }
  return 0;
}

}  // namespace formulant::fuzz
