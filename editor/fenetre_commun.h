// What the editor window's files share: how a chosen button stands out, and
// how texts and numbers are shown.
#pragma once

#include <QLocale>
#include <QString>

#include <string>

namespace tovik::editeur {

// A chosen button: bright, framed and bold, never only a shade of grey.
inline const char* const StyleChoisi =
    "%1:checked { background: #ffd24a; color: #202020; border: 2px solid #b34700; "
    "border-radius: 4px; font-weight: bold; }";

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

inline QString Nombre(long n) {
    return QLocale(QLocale::French).toString(static_cast<qlonglong>(n));
}

} // namespace tovik::editeur
