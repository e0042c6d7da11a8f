// The words of Qt's own dialogs (file dialogs, standard buttons) in French,
// whatever the system's language: the game and its editor speak French.
#pragma once

class QCoreApplication;

namespace tovik {

// Installs Qt's French translations when they are on the machine
// (qt6-translations-l10n); without them Qt's dialogs stay in English.
void ParlerFrançais(QCoreApplication& application);

} // namespace tovik
