#include "quillet/escaped_exception_guard.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

#include "foundations/core/message_beep.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "ui/actions/file/file_prompter.h"

namespace formulant::quillet {

namespace {

constexpr TMathStringId kErrorCaption = kStrError;

}  // namespace

void TEscapedExceptionGuard::Report(const std::u16string& AMessage) noexcept {
  try {
    std::fprintf(stderr, "quillet: %s\n", Utf16ToUtf8(AMessage).c_str());
    MessageBeep();
    // The box waits until the event that failed is over, and one box at a time is enough.
    if (FReportPending) return;
    FReportPending = true;
    QTimer::singleShot(0, this, [this, AMessage] {
      FReportPending = false;
      try {
        FilePrompter().ShowError(QApplication::activeWindow(), GetMathString(kErrorCaption), AMessage);
      } catch (...) {
      }
    });
  } catch (...) {
  }
}

}  // namespace formulant::quillet
