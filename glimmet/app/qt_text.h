// Texts between the formula objects (UTF-16 strings) and Qt.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace formulant {

inline QString ToQString(std::u16string_view AText) {
  return QString(reinterpret_cast<const QChar*>(AText.data()), static_cast<qsizetype>(AText.size()));
}

inline std::u16string FromQString(const QString& AText) { return AText.toStdU16String(); }

}  // namespace formulant
