// The caret-stop model of one atom. Created lazily by its atom and owned by it. This is the
// root of the edit-info family; stop numbering and caret moves are added here as the editing
// machinery lands.
#pragma once

namespace formulant {

class TMathAtom;

class TCustomMathEditInfo {
 public:
  explicit TCustomMathEditInfo(TMathAtom* AAtom) : FAtom(AAtom) {}
  virtual ~TCustomMathEditInfo() = default;
  TCustomMathEditInfo(const TCustomMathEditInfo&) = delete;
  TCustomMathEditInfo& operator=(const TCustomMathEditInfo&) = delete;

  // The atom this edit info belongs to (not owned).
  TMathAtom* GetAtom() const { return FAtom; }

  // Forgets what the last layout left (lines, counts); the object stays allocated.
  virtual void Clear() {}

 protected:
  TMathAtom* FAtom;
};

}  // namespace formulant
