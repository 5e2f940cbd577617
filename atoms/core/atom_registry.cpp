/*
 * Keeps the table that turns a three-letter tag into the factory of its atom class. Every public
 * function here first makes sure the table is filled, then works on it. The fill calls the
 * registration functions, which add their entries through RegisterAtomClass and so pass through
 * RegisterAtomClasses again on the same thread.
 */
#include "atoms/core/atom_registry.h"

#include <atomic>
#include <mutex>

#include "atoms/core/math_atom.h"
#include "foundations/text/ascii.h"
#include "foundations/text/math_error.h"

namespace formulant {

namespace {

// A deque, because push_back leaves the addresses of its entries unchanged: each TMathClass handed
// out points into it, and a vector would move its entries as it grows.
std::deque<TMathClassInfo>& Table() {
  static std::deque<TMathClassInfo> table;
  return table;
}

TMathClass Find(std::u16string_view tag) {
  for (const TMathClassInfo& entry : Table())
    if (EqualsIgnoreAsciiCase(entry.Tag, tag)) return &entry;
  return nullptr;
}

// The table is filled once, by the first thread that needs it; the others wait for it.
std::atomic<bool> GStarted{false};

// Recursive, because the filling thread locks it again whenever a registration function reaches
// RegisterAtomClasses.
std::recursive_mutex& StartMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

}  // namespace

void RegisterAtomClasses() {
  // This acquire pairs with the release store at the end: a thread that reads true here also sees
  // the filled table and needs no lock.
  if (GStarted.load(std::memory_order_acquire)) return;
  std::lock_guard lock(StartMutex());
  // Set while the table fills: a kind registering itself calls back in here.
  static bool filling = false;
  // The second look at GStarted catches a thread that waited at the lock while another one filled
  // the table.
  if (filling || GStarted.load(std::memory_order_relaxed)) return;
  filling = true;
  // Table order: the order in which a stream's tags are looked up.
  RegisterMathAtomClass();
  RegisterMathNumberAtomClass();
  RegisterMathOrdinaryAtomClass();
  RegisterMathAlphaAtomClass();
  RegisterMathPlaceholderAtomClass();
  RegisterMathOperatorAtomClass();
  RegisterMathFunctionAtomClass();
  RegisterMathFuncOpAtomClass();
  RegisterMathBigOpAtomClass();
  RegisterMathTextAtomClass();
  RegisterMathSpaceAtomClass();
  RegisterMathKernAtomClass();
  RegisterMathAtomListClass();
  RegisterMathFencedAtomClass();
  RegisterMathFracAtomClass();
  RegisterMathSqrtAtomClass();
  RegisterMathBaseAtomClass();
  RegisterMathChoiceAtomClass();
  RegisterMathToggleAtomClass();
  RegisterMathRuleAtomClass();
  RegisterMathBarAtomClass();
  RegisterMathBoxedAtomClass();
  RegisterMathAccentAtomClass();
  RegisterMathStretchStackAtomClass();
  RegisterMathSetAtomClass();
  RegisterMathClassAtomClasses();
  RegisterMathShiftAtomClasses();
  RegisterMathMatrixAtomClass();
  filling = false;
  GStarted.store(true, std::memory_order_release);
}

TMathClass RegisterAtomClass(std::u16string_view ATag, TMathAtomFactory AFactory) {
  RegisterAtomClasses();
  // The length is tested first, so the three index reads stay inside the tag.
  if (ATag.size() != 3 || !IsAsciiLetter(ATag[0]) || !IsAsciiLetter(ATag[1]) || !IsAsciiLetter(ATag[2]))
    throw EMathDebugException(u"Invalid atom class tag");
  if (AFactory == nullptr) throw EMathDebugException(u"Atom class without factory");
  if (TMathClass known = Find(ATag)) {
    if (known->Create != AFactory) throw EMathDebugException(u"Atom class tag already registered");
    return known;
  }
  std::u16string tag(ATag);
  for (char16_t& c : tag) c = AsciiLower(c);
  Table().push_back(TMathClassInfo{std::move(tag), AFactory});
  return &Table().back();
}

TMathClass FindAtomClassByTag(std::u16string_view ATag) {
  RegisterAtomClasses();
  return Find(ATag);
}

const std::deque<TMathClassInfo>& GetAtomClasses() {
  RegisterAtomClasses();
  return Table();
}

}  // namespace formulant
