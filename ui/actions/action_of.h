// A named command that is its family's class made with fixed arguments (the command's string
// id, then the family's own values), e.g. the "add row before" command is the add-row family
// with its id and "before".
#pragma once

class QObject;

namespace formulant {

template <class TBase, auto... AArgs>
class TMathActionOf : public TBase {
 public:
  explicit TMathActionOf(QObject* AOwner = nullptr) : TBase(AOwner, AArgs...) {}
};

}  // namespace formulant
