// Size edits write their units and constants in the current language, so after a language
// switch the text an edit shows no longer reads. This keeps the size each edit last showed
// readably and, on Relabel (called from the dialog's Localize), writes it again in the new
// language.
#pragma once

#include <QObject>

#include <initializer_list>
#include <optional>
#include <vector>

#include "foundations/units/tex_size.h"

namespace formulant {

class TVeDimensionEdit;

class TSizeEditRelabeler : public QObject {
 public:
  TSizeEditRelabeler(QObject* AParent, std::initializer_list<TVeDimensionEdit*> AEdits);

  // Rewrites each edit whose text no longer reads with the size it last showed.
  void Relabel();

 private:
  struct Watched {
    TVeDimensionEdit* Edit;
    std::optional<TTeXSize> Last;
  };
  std::vector<Watched> FEdits;
};

}  // namespace formulant
