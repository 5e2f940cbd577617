/*
 * Delivers Qt events inside a catch-all, so an exception from a handler becomes a report and a
 * false result instead of leaving the event loop. notify turns what it caught into UTF-16 text for
 * Report, which writes it to stderr at once, beeps, and queues a message box. While a box is
 * queued, further failures reach only stderr and the beep.
 */
#include "quillet/quillet_application.h"

#include <QTimer>

#include <cstdio>
#include <exception>

#include "editor/document/message_beep.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "localization/math_localize.h"
#include "ui/actions/file/file_prompter.h"

namespace formulant::quillet {

namespace {

constexpr TMathStringId kErrorCaption = 1202;

}  // namespace

TQuilletApplication::TQuilletApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TQuilletApplication::notify(QObject* AReceiver, QEvent* AEvent) {
  try {
    return QApplication::notify(AReceiver, AEvent);
  } catch (const EMathException& e) {
    Report(e.Message());
  } catch (const std::exception& e) {
    Report(Utf8ToUtf16(e.what()));
  } catch (...) {
    Report(u"Unknown error.");
  }
  return false;
}

void TQuilletApplication::Report(const std::u16string& AMessage) {
  try {
    std::fprintf(stderr, "quillet: %s\n", Utf16ToUtf8(AMessage).c_str());
    MessageBeep();
    // The box waits until the event that failed is over, and one box at a time is enough.
    if (FReportPending) return;
    FReportPending = true;
    QTimer::singleShot(0, this, [this, AMessage] {
      // Cleared before the box opens, so a failure while it is showing can queue another.
      FReportPending = false;
      try {
        FilePrompter().ShowError(activeWindow(), GetMathString(kErrorCaption), AMessage);
      } catch (...) {
      }
    });
  } catch (...) {
  }
}

}  // namespace formulant::quillet
