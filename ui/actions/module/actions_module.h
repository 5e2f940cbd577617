// Quillet's action module: one instance of every action class of the catalogue, owned by the
// module (so the actions find each other among their owner's children), named after its class
// without the leading T and with 1 appended ("MathActionCut1"), in the catalogue's order.
// Menus and the editor's popup menu point to these instances.
#pragma once

#include <QObject>

#include <string>
#include <string_view>
#include <vector>

#include "ui/actions/math_action.h"
#include "ui/actions/module/action_catalogue.h"

namespace formulant {

class TVeActionsModule : public QObject {
 public:
  // Makes the actions of every catalogue class a family's factory table knows, and takes
  // their texts from the current language.
  explicit TVeActionsModule(QObject* AOwner = nullptr);

  struct TItem {
    TCustomMathAction* Action;
    const TMathActionCatalogueEntry* Entry;
  };
  // The actions made, in the catalogue's order.
  const std::vector<TItem>& Items() const { return FItems; }
  // The catalogue classes no factory table knows (none in a complete program).
  const std::vector<std::u16string_view>& MissingClasses() const { return FMissing; }

  // The action of a catalogue class (u"TMathActionCut"); null when it was not made.
  TCustomMathAction* ActionByClass(std::u16string_view AClassName) const;
  // The action named u"MathActionCut1"; null when none.
  TCustomMathAction* ActionByName(std::u16string_view AName) const;
  // The action with the caption id; null when none.
  TCustomMathAction* ActionById(TMathStringId AId) const;
  // The category of one of the module's actions; empty for any other action.
  std::u16string_view Category(const TCustomMathAction* AAction) const;

  // The first action of the class or a descendant (FindComponentByClass).
  template <class T>
  T* Find() const { return FindComponentByClass<T>(const_cast<TVeActionsModule*>(this)); }

  // Caption and hint of every action in the current language.
  void Localize() { LocalizeActions(this); }

 private:
  std::vector<TItem> FItems;
  std::vector<std::u16string_view> FMissing;
};

// The instance name of a catalogue class: without the leading T, with 1 appended.
std::u16string ActionInstanceName(std::u16string_view AClassName);

}  // namespace formulant
