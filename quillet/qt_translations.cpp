#include "quillet/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "localization/math_language.h"

namespace formulant::quillet {

QString QtTranslationLocale(uint32_t ALocaleId) {
  // The primary language is the low ten bits of a locale number.
  switch (ALocaleId & 0x3FF) {
    case 0x19:
      return QStringLiteral("ru");
    default:
      return {};
  }
}

TQtTranslations::TQtTranslations(QString AFolder)
    : FFolder(AFolder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : std::move(AFolder)) {
  Localize();
}

TQtTranslations::~TQtTranslations() {
  if (FTranslator) QCoreApplication::removeTranslator(FTranslator.get());
}

void TQtTranslations::Localize() {
  const QString locale = QtTranslationLocale(GetMathLanguage().GetLocaleId());
  if (locale == FLocale) return;  // FLocale is set only once a translator is installed
  if (FTranslator) {
    QCoreApplication::removeTranslator(FTranslator.get());
    FTranslator.reset();
  }
  FLocale.clear();
  if (locale.isEmpty()) return;
  // qtbase_<locale>.qm holds the texts of Qt's widgets and dialogs; a missing file leaves
  // them in English.
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_") + locale, FFolder)) return;
  QCoreApplication::installTranslator(translator.get());
  FTranslator = std::move(translator);
  FLocale = locale;
}

}  // namespace formulant::quillet
