// What the editor window's files share: how a chosen button stands out, and
// how texts and numbers are shown.
#pragma once

#include <QFileInfo>
#include <QLocale>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace tovik::editeur {

// A chosen button: bright, framed and bold, never only a shade of grey.
inline const char* const StyleChoisi =
    "%1:checked { background: #ffd24a; color: #202020; border: 2px solid #b34700; "
    "border-radius: 4px; font-weight: bold; }";

// The width the board's column keeps on a 1024 px screen, beside the pack
// panel and the side panel: the tools and the kinds of cells fold into more
// rows rather than widen the window past it, whatever the system's font.
inline constexpr int LargeurDuMilieu = 500;

// How many of these buttons a row holds in that width (at least `auMoins`,
// at most `auPlus`), every column as wide as the widest button.
inline int ColonnesQuiTiennent(const std::vector<QWidget*>& boutons, int auMoins, int auPlus,
                               int espacement, int largeur = LargeurDuMilieu) {
    int plusLarge = 0;
    for (QWidget* b : boutons) plusLarge = std::max(plusLarge, b->sizeHint().width());
    int colonnes = auPlus;
    while (colonnes > auMoins && colonnes * plusLarge + (colonnes - 1) * espacement > largeur)
        --colonnes;
    return colonnes;
}

// Two names of one folder, links and "..", followed.
inline bool EstLeMêmeDossier(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

inline QString Nombre(long n) {
    return QLocale(QLocale::French).toString(static_cast<qlonglong>(n));
}

} // namespace tovik::editeur
