/*
 * Remembers the last size each watched edit showed in parseable form, and restores it when the
 * current text no longer parses.
 */
#include "ui/dialogs/properties/size_edit_relabel.h"

#include "ui/dialogs/dimension_edit.h"
#include "view/event_guard.h"

namespace formulant {

TSizeEditRelabeler::TSizeEditRelabeler(QObject* AParent, std::initializer_list<TVeDimensionEdit*> AEdits)
    : QObject(AParent) {
  FEdits.reserve(AEdits.size());
  for (TVeDimensionEdit* edit : AEdits) {
    // The handler captures an index, which stays right even if the vector moves its entries.
    const size_t at = FEdits.size();
    FEdits.push_back({edit, std::nullopt});
    connect(edit, &QLineEdit::textChanged, this, [this, at](const QString& AText) {
      GuardEvent([&] {
        Watched& watched = FEdits[at];
        if (auto size = ParseSize(AText.toStdU16String(), watched.Edit->Rules())) watched.Last = *size;
      });
    });
  }
}

void TSizeEditRelabeler::Relabel() {
  for (const Watched& watched : FEdits) {
    // An edit that has been emptied stays empty, even though Last still holds a size.
    if (!watched.Last || watched.Edit->Empty()) continue;
    if (!ParseSize(watched.Edit->text().toStdU16String(), watched.Edit->Rules())) watched.Edit->SetValue(*watched.Last);
  }
}

}  // namespace formulant
