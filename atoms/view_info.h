// The layout result of one atom. Created lazily by its atom and owned by it. This is the
// root of the view-info family; layout, drawing and hit testing are added here as the
// layout machinery lands.
#pragma once

namespace formulant {

class TMathAtom;

class TCustomMathViewInfo {
 public:
  explicit TCustomMathViewInfo(TMathAtom* AAtom) : FAtom(AAtom) {}
  virtual ~TCustomMathViewInfo() = default;
  TCustomMathViewInfo(const TCustomMathViewInfo&) = delete;
  TCustomMathViewInfo& operator=(const TCustomMathViewInfo&) = delete;

  // The atom this view info belongs to (not owned).
  TMathAtom* GetAtom() const { return FAtom; }

  // Forgets the layout result; the object stays allocated for the next layout.
  virtual void Clear() {}

 protected:
  TMathAtom* FAtom;
};

}  // namespace formulant
