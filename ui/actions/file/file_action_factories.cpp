// The classes of this family that the action module can make.
#include "ui/actions/action_factory.h"
#include "ui/actions/file/file_actions.h"

namespace formulant {

namespace {

template <class T>
TCustomMathAction* Make(QObject* AOwner) {
  return new T(AOwner);
}

constexpr TMathActionFactoryEntry kFileActions[] = {
    {u"TMathNewAction", &Make<TMathNewAction>},       {u"TMathOpenAction", &Make<TMathOpenAction>},
    {u"TMathSaveAction", &Make<TMathSaveAction>},     {u"TMathSaveAsAction", &Make<TMathSaveAsAction>},
    {u"TMathExportAction", &Make<TMathExportAction>},
};

}  // namespace

std::span<const TMathActionFactoryEntry> FileActionFactories() { return kFileActions; }

}  // namespace formulant
