// tovik-editeur: draws a level of the game, tries it, searches a winning
// script for it, and saves it in the game's format.
#include "editor/fenetre.h"
#include "platform/dossiers.h"
#include "platform/qt/affichage.h"
#include "platform/qt/plateforme_qt.h"
#include "platform/qt/traduction.h"

#include "platform/erreurs.h"
#include "platform/lecture_fichier.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(
                "Usage : tovik-editeur [NIVEAU | RECUEIL.tovik | DOSSIER]\n"
                "\n"
                "Dessine un niveau de Tovik, l'essaie, cherche une solution et l'enregistre\n"
                "au format du jeu. NIVEAU : un fichier de niveau à ouvrir. RECUEIL.tovik :\n"
                "un fichier de recueil. DOSSIER : un recueil, dossier de « Level 1.txt »,\n"
                "« Level 2.txt »... à ouvrir. Pour jouer un recueil dans le jeu :\n"
                "tovik RECUEIL.tovik ou tovik --niveaux DOSSIER.\n",
                stdout);
            return 0;
        }
    tovik::SurveillerLAffichage("tovik-editeur", "l'éditeur");
    QApplication app(argc, argv);
    tovik::ParlerFrançais(app);
    // The desktop matches the window with its launcher and icon by this id.
    QGuiApplication::setDesktopFileName(TOVIK_ID_EDITEUR);
    QApplication::setWindowIcon(QIcon::fromTheme(TOVIK_ID_EDITEUR));
    tovik::PlateformeQt plateforme(tovik::DossierDuProgramme());
    std::unique_ptr<tovik::FrmEditeur> fenêtre;
    try {
        fenêtre = std::make_unique<tovik::FrmEditeur>(plateforme);
    } catch (const tovik::ErreurFichier& e) {
        // The board is drawn with the game's pictures: without them, nothing.
        std::fprintf(stderr, "tovik-editeur: %s\n", e.what());
        QMessageBox::critical(nullptr, tovik::TitreÉditeur,
                              QString::fromStdString(e.MessageJoueur()));
        return 1;
    }
    plateforme.SetFenêtre(fenêtre.get());
    if (argc > 1) {
        bool utf8 = true;
        tovik::CaractèresUtf8(argv[1], &utf8);
        if (!utf8) {
            // Qt would turn the name into another one, which does not exist.
            const std::string refus =
                "Le nom « " + tovik::TexteLisible(argv[1]) +
                " » n'est pas du texte UTF-8 : l'éditeur ne peut pas l'ouvrir. Donnez-lui un nom "
                "en UTF-8 (sans les caractères remplacés ici par « \xEF\xBF\xBD »).";
            std::fprintf(stderr, "tovik-editeur: %s\n", refus.c_str());
            QMessageBox::warning(nullptr, tovik::TitreÉditeur, QString::fromStdString(refus));
            return 1;
        }
        const QString chemin = QString::fromUtf8(argv[1]);
        if (!(QFileInfo(chemin).isDir() ? fenêtre->OuvrirRecueil(chemin) : fenêtre->Ouvrir(chemin)))
            return 1;
    }
    // The board at its own size when the screen has room for it (a window
    // first opens at two thirds of the screen at most).
    QSize taille = fenêtre->sizeHint();
    if (const QScreen* écran = fenêtre->screen())
        taille = taille.boundedTo(écran->availableGeometry().size() - QSize(40, 80));
    fenêtre->resize(taille);
    fenêtre->show();
    return app.exec();
}
