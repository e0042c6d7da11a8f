// The desktop's board of level 1, 1.5 s after it was drawn, painted
// offscreen at a given size and saved as a PNG: what the browser's board is
// compared with, pixel for pixel (tests/web/test_pixels.py).
//
//     tovik-desktop-board DOSSIER LARGEUR HAUTEUR SORTIE.png
#include "ui/form1.h"

#include <QApplication>
#include <QInputDialog>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage : tovik-desktop-board DOSSIER LARGEUR HAUTEUR SORTIE.png\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    const int largeur = std::atoi(argv[2]), hauteur = std::atoi(argv[3]);
    tovik::Form1 fenêtre{std::string(argv[1])};
    // The name box answered as soon as it opens.
    QTimer réponse;
    QObject::connect(&réponse, &QTimer::timeout, [] {
        if (auto* boîte = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
            boîte->setTextValue("Zoé");
            boîte->accept();
        }
    });
    réponse.start(5);
    fenêtre.Charger();
    réponse.stop();
    // The level's first ticks run (its ball falls onto Raine, who swallows
    // it), then the board rests: the browser is photographed as late.
    QTimer::singleShot(1500, &app, &QCoreApplication::quit);
    app.exec();
    fenêtre.LeJeu().MinMouvement->SetEnabled(false);
    fenêtre.LeJeu().MinMechant->SetEnabled(false);
    fenêtre.LePlateau().setParent(nullptr);
    fenêtre.LePlateau().resize(largeur, hauteur);
    if (!fenêtre.LePlateau().grab().save(QString::fromLocal8Bit(argv[4]))) return 1;
    return 0;
}
