// A font or size box as the property dialogs show it: an edit over a list that is always
// open. Choosing an entry puts its text into the edit; typing selects the entry whose text
// equals the typed one (ignoring case), or none; Up and Down in the edit move through the
// list.
#pragma once

#include <QWidget>

#include <functional>

#include "foundations/core/event.h"

class QLineEdit;
class QListWidget;

namespace formulant {

class TVeSimpleCombo : public QWidget {
 public:
  explicit TVeSimpleCombo(QWidget* AParent = nullptr);

  // Replaces the entries; the text stays and selects its entry again.
  void SetItems(const QStringList& AItems);
  int Count() const;
  QString ItemText(int AIndex) const;
  // Renames one entry (its text changes too when it is selected).
  void SetItemText(int AIndex, const QString& AText);

  // The selected entry, -1 for none.
  int ItemIndex() const;
  // Selects the entry and shows its text; -1 clears the selection and the text.
  void SetItemIndex(int AIndex);
  QString Text() const;
  // Shows the text and selects the entry that equals it, or none.
  void SetText(const QString& AText);
  // The entry whose text equals AText ignoring case, -1 for none.
  int IndexOf(const QString& AText) const;

  // The number of entries the list shows without scrolling.
  void SetVisibleRows(int ARows);

  QLineEdit* Edit() const { return FEdit; }
  QListWidget* List() const { return FList; }

  // Called when the text changes, by typing or by choosing an entry.
  TEvent<> OnChange;

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  void changeEvent(QEvent* AEvent) override;

 private:
  void SelectRow(int AIndex);
  void Changed();
  void FitListHeight();

  QLineEdit* FEdit;
  QListWidget* FList;
  int FVisibleRows;
  bool FUpdating = false;
};

}  // namespace formulant
