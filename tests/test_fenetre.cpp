// The real main window on Qt's offscreen platform.
#include "../ui/form1.h"

#include <QApplication>
#include <QInputDialog>
#include <QTimer>

#include <gtest/gtest.h>

namespace tovik::test {
namespace {

// Answers the next modal input box with the given text.
void RépondreÀLaSaisie(const QString& texte) {
    auto* minuterie = new QTimer;
    QObject::connect(minuterie, &QTimer::timeout, [minuterie, texte] {
        if (auto* boîte = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
            boîte->setTextValue(texte);
            boîte->accept();
            minuterie->deleteLater();
        }
    });
    minuterie->start(10);
}

QColor Centre(const QString& fichier) {
    QImage image(QCoreApplication::applicationDirPath() + "/assets/" + fichier);
    EXPECT_FALSE(image.isNull()) << fichier.toStdString();
    return image.scaled(50, 50, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(25, 25);
}

bool Proche(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 24 && std::abs(a.green() - b.green()) <= 24 &&
           std::abs(a.blue() - b.blue()) <= 24;
}

TEST(FenêtrePrincipale, OuvreLeNiveau1AuNomDuJoueur) {
    RépondreÀLaSaisie("Zoé");
    Form1 fenêtre;
    fenêtre.Charger();
    fenêtre.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(fenêtre.windowTitle(), QString("Tovik Owning Game ---> Zoé"));
    EXPECT_EQ(fenêtre.size(), QSize(900, 650));
    EXPECT_EQ(fenêtre.LePlateau().mapTo(&fenêtre, QPoint(0, 0)), fenêtre.centralWidget()->geometry().topLeft());
    EXPECT_EQ(fenêtre.LePlateau().size(), QSize(900, 600));

    // Every cell shows the picture the level gives it.
    const Jeu& jeu = fenêtre.LeJeu();
    const QImage vue = fenêtre.LePlateau().grab().toImage();
    const QColor métal = Centre("metal2.JPG"), terre = Centre("junk2.JPG");
    const QColor joueur = Centre("tovikCloseR.gif");
    int vérifiées = 0;
    for (int r = 1; r <= 12; ++r) {
        for (int c = 1; c <= 18; ++c) {
            const QColor vu = vue.pixelColor((c - 1) * 50 + 25, (r - 1) * 50 + 25);
            const int code = jeu.Grille[r][c].Contenu;
            const QColor* attendu = code == CodeMetal   ? &métal
                                    : code == CodeTerre ? &terre
                                    : code == CodeVide  ? &CouleurFond
                                                        : nullptr;
            if (r == jeu.LigneJoueur && c == jeu.ColonneJoueur) attendu = &joueur;
            if (!attendu) continue;
            EXPECT_TRUE(Proche(vu, *attendu)) << "case " << r << "," << c << " : "
                                              << vu.name().toStdString() << " au lieu de "
                                              << attendu->name().toStdString();
            ++vérifiées;
        }
    }
    EXPECT_GT(vérifiées, 100);
}

} // namespace
} // namespace tovik::test

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
