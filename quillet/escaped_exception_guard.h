// The last guard against exceptions: the delivery of an event that lets one through is
// written to the error output, beeped and shown in an error box once the event is over (one
// box for a burst of them); the program goes on with everything it held.
#pragma once

#include <QObject>

#include <exception>
#include <string>

#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"

namespace formulant::quillet {

class TEscapedExceptionGuard : public QObject {
 public:
  // Runs ADeliver and answers its result; false when it threw.
  template <class F>
  bool Deliver(F&& ADeliver) noexcept {
    try {
      return ADeliver();
    } catch (const EMathException& e) {
      Report(e.Message());
    } catch (const std::exception& e) {
      Report(Utf8ToUtf16(e.what()));
    } catch (...) {
      Report(u"Unknown error.");
    }
    return false;
  }

 private:
  void Report(const std::u16string& AMessage) noexcept;

  bool FReportPending = false;
};

}  // namespace formulant::quillet
