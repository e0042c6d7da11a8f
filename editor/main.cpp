// tovik-editeur: draws a level of the game, tries it, searches a winning
// script for it, and saves it in the game's format.
#include "fenetre.h"
#include "form1.h"
#include "qt/plateforme_qt.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs("Usage : tovik-editeur [NIVEAU]\n"
                       "\n"
                       "Dessine un niveau de Tovik, l'essaie, cherche une solution et l'enregistre\n"
                       "au format du jeu. NIVEAU : un fichier de niveau à ouvrir. Pour jouer ses\n"
                       "niveaux dans le jeu : tovik --niveaux DOSSIER.\n",
                       stdout);
            return 0;
        }
    QApplication app(argc, argv);
    tovik::PlateformeQt plateforme(tovik::DossierDuProgramme());
    tovik::FenêtreÉditeur fenêtre(plateforme);
    plateforme.SetFenêtre(&fenêtre);
    if (argc > 1 && !fenêtre.Ouvrir(QString::fromLocal8Bit(argv[1]))) return 1;
    fenêtre.show();
    return app.exec();
}
