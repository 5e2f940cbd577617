// Qt's own texts (the buttons of message boxes, the file and colour dialogs, the context
// menus of edit fields) in the program's language: on every language switch the translator
// of Qt's texts for that language replaces the one before. English needs none: it is Qt's
// own language.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>

#include "localization/math_localize.h"

class QTranslator;

namespace formulant::quillet {

// The locale name of Qt's translation files for a language's locale number (1049 "ru");
// empty for English and for a number whose language is unknown.
QString QtTranslationLocale(uint32_t ALocaleId);

class TQtTranslations : public IMathLocalize {
 public:
  // AFolder holds Qt's translation files; empty takes the folder Qt was installed with.
  explicit TQtTranslations(QString AFolder = {});
  ~TQtTranslations();

  // Installs the translator of the current language, removing the one before.
  void Localize() override;

  // The locale of the installed translator; empty when none is installed.
  const QString& Locale() const { return FLocale; }

 private:
  QString FFolder;
  QString FLocale;
  std::unique_ptr<QTranslator> FTranslator;
  TMathLocalizeRegistration FRegistration{this};
};

}  // namespace formulant::quillet
