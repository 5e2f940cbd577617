// One value of a font's MATH table: design units plus the per-size device corrections.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace formulant {

class TMathTable;

// Pixels per em -> correction in pixels; only non-zero corrections are held.
using TCorrectionTable = std::unordered_map<uint16_t, int16_t>;

class TMathValue {
 public:
  TMathValue() = default;
  TMathValue(const TMathTable* owner, int16_t value, std::shared_ptr<const TCorrectionTable> corrections = nullptr)
      : FOwner(owner), FValue(value), FCorrectionTable(std::move(corrections)) {}

  const TMathTable* Owner() const { return FOwner; }
  int16_t Value() const { return FValue; }
  // None when the value has no device table (or one without corrections).
  const TCorrectionTable* CorrectionTable() const { return FCorrectionTable.get(); }

  // The value in pixels at `ppem` pixels per em: scaled with MulDiv rounding, plus the
  // device correction for exactly that size.
  int32_t GetValue(uint16_t ppem) const;

 private:
  const TMathTable* FOwner = nullptr;
  int16_t FValue = 0;
  // Shared between every value that refers to the same device table of the font.
  std::shared_ptr<const TCorrectionTable> FCorrectionTable;
};

}  // namespace formulant
