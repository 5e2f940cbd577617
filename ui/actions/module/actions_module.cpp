/*
 * Walks the catalogue once at construction, looks up each class name in the family factory tables
 * and creates the action as a child of the module, filing it with its catalogue entry or recording
 * the name as missing. Every lookup afterwards is a linear scan of that one list, so the first
 * match in catalogue order wins. Captions and hints are filled in last, when the actions exist.
 */
#include "ui/actions/module/actions_module.h"

#include <array>
#include <span>

#include "ui/actions/action_factory.h"

namespace formulant {

namespace {

// The factory of a class in the four families' tables; null when none knows it.
TCustomMathAction* (*FindFactory(std::u16string_view AClassName))(QObject*) {
  // The families are searched in this order, so a class listed in two tables is made by the
  // earlier one.
  const std::array<std::span<const TMathActionFactoryEntry>, 4> families = {
      FileActionFactories(), GeneralActionFactories(), AtomKindActionFactories(), MatrixActionFactories()};
  for (std::span<const TMathActionFactoryEntry> family : families)
    for (const TMathActionFactoryEntry& entry : family)
      if (entry.ClassName == AClassName) return entry.Create;
  return nullptr;
}

}  // namespace

std::u16string ActionInstanceName(std::u16string_view AClassName) {
  // A name that does not start with T is kept whole and only gains the 1.
  if (AClassName.starts_with(u'T')) AClassName.remove_prefix(1);
  std::u16string name(AClassName);
  name += u'1';
  return name;
}

TVeActionsModule::TVeActionsModule(QObject* AOwner) : QObject(AOwner) {
  setObjectName(QStringLiteral("dmVeActions"));
  for (const TMathActionCatalogueEntry& entry : MathActionCatalogue()) {
    auto* create = FindFactory(entry.ClassName);
    if (!create) {
      FMissing.push_back(entry.ClassName);
      continue;
    }
    TCustomMathAction* action = create(this);
    action->setObjectName(QString::fromStdU16String(ActionInstanceName(entry.ClassName)));
    // The entry is kept by address, so the catalogue's storage has to outlive the module.
    FItems.push_back({action, &entry});
  }
  Localize();
}

TCustomMathAction* TVeActionsModule::ActionByClass(std::u16string_view AClassName) const {
  for (const TItem& item : FItems)
    if (item.Entry->ClassName == AClassName) return item.Action;
  return nullptr;
}

TCustomMathAction* TVeActionsModule::ActionByName(std::u16string_view AName) const {
  const QString name = QString::fromUtf16(AName.data(), static_cast<qsizetype>(AName.size()));
  for (const TItem& item : FItems)
    if (item.Action->objectName() == name) return item.Action;
  return nullptr;
}

TCustomMathAction* TVeActionsModule::ActionById(TMathStringId AId) const {
  for (const TItem& item : FItems)
    if (item.Entry->ActionId == AId) return item.Action;
  return nullptr;
}

std::u16string_view TVeActionsModule::Category(const TCustomMathAction* AAction) const {
  for (const TItem& item : FItems)
    if (item.Action == AAction) return item.Entry->Category;
  return {};
}

}  // namespace formulant
