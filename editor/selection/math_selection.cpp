#include "editor/selection/math_selection.h"

namespace formulant {

TMathSelection::TMathSelection(TMathDocument* ADocument, int32_t AStart, int32_t AEnd)
    : FDocument(ADocument), FStart(AStart), FEnd(AEnd) {}

void TMathSelection::SetNumbers(int32_t AStart, int32_t AEnd) {
  FStart = AStart;
  FEnd = AEnd;
  ResetCache();
}

void TMathSelection::Assign(const TMathSelection& ASource) { SetNumbers(ASource.FStart, ASource.FEnd); }

void TMathSelection::StoreData(TMathWriter& AWriter) const {
  AWriter.WriteInteger(FStart);
  AWriter.WriteInteger(FEnd);
}

void TMathSelection::LoadData(TMathReader& AReader) {
  const int32_t start = AReader.ReadInteger();
  const int32_t end = AReader.ReadInteger();
  SetNumbers(start, end);
}

size_t TMathSelection::SizeOfData() const { return SizeOfWriterInteger(FStart) + SizeOfWriterInteger(FEnd); }

}  // namespace formulant
