// The instructions window beside the main window.
#include "tests/ui/fenetres.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <csignal>

namespace tovik::test {
namespace {

// Shown again while it is open behind the main window, the instructions
// window takes the keyboard: Return presses "Retour" at once.
TEST_F(FenêtrePrincipale, LesInstructionsRevenantPrennentLeClavier) {
    auto fenêtre = Ouvrir();
    fenêtre->Action("MnuRules")->trigger();
    QWidget* instructions = fenêtre->LesInstructions();
    ASSERT_NE(instructions, nullptr);
    fenêtre->activateWindow();
    fenêtre->raise();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), fenêtre.get());
    ASSERT_TRUE(instructions->isVisible());

    fenêtre->Action("MnuRules")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), instructions);
    QWidget* clavier = QApplication::focusWidget();
    ASSERT_NE(clavier, nullptr);
    EXPECT_EQ(clavier->objectName(), "CmdBack");
    Appuyer(clavier, Qt::Key_Return);
    EXPECT_FALSE(instructions->isVisible());
}

TEST_F(FenêtrePrincipale, LesInstructionsSeCachentEtReviennent) {
    auto fenêtre = Ouvrir();
    fenêtre->Action("MnuRules")->trigger();
    QWidget* instructions = fenêtre->LesInstructions();
    ASSERT_NE(instructions, nullptr);
    EXPECT_TRUE(instructions->isVisible());
    EXPECT_EQ(instructions->windowTitle(), "Instructions");
    EXPECT_EQ(instructions->size(), QSize(802, 721));
    instructions->move(40, 30);
    auto* retour = instructions->findChild<QPushButton*>("CmdBack");
    ASSERT_NE(retour, nullptr);
    EXPECT_EQ(retour->text(), "Retour");
    retour->click();
    EXPECT_FALSE(instructions->isVisible());
    EXPECT_TRUE(fenêtre->isVisible()); // the game goes on beside it
    fenêtre->Action("MnuRules")->trigger();
    EXPECT_EQ(fenêtre->LesInstructions(), instructions);
    EXPECT_TRUE(instructions->isVisible());
    EXPECT_EQ(instructions->pos(), QPoint(40, 30));
    // Every text of the pieces is there.
    QStringList textes;
    for (QLabel* l : instructions->findChildren<QLabel*>()) textes << l->text();
    for (const char* t : {": Terre", ": Brique", ": Metal", ": Roche", ": Clé", ": Serrure",
                          ": Bombe", "TOVIK THE OWNER:", ": OWNING BALL*", "*very very deadly!",
                          ": WAHT  TEH FROCK?\?!!!", "KABAL THE WUSS:", "SEKTOR THE WEAKLING:",
                          "ATTENTION, utiliser avec beaucoup de précaution"})
        EXPECT_TRUE(textes.contains(QString::fromUtf8(t))) << t;
    // The Sektor's double step: its picture is drawn, its text beside it, both
    // inside the window and clear of every other piece.
    auto* pas = instructions->findChild<QLabel*>("ImgSektorPas");
    auto* texte = instructions->findChild<QLabel*>("EtiSektorPas");
    ASSERT_NE(pas, nullptr);
    ASSERT_NE(texte, nullptr);
    EXPECT_FALSE(pas->pixmap().isNull());
    EXPECT_TRUE(texte->text().contains(QString::fromUtf8("un Sektor à deux cases")));
    for (QLabel* nouveau : {pas, texte}) {
        EXPECT_TRUE(instructions->rect().contains(nouveau->geometry()))
            << nouveau->objectName().toStdString();
        for (QLabel* autre : instructions->findChildren<QLabel*>()) {
            if (autre == pas || autre == texte) continue;
            EXPECT_FALSE(nouveau->geometry().intersects(autre->geometry()))
                << nouveau->objectName().toStdString() << " / "
                << autre->objectName().toStdString();
        }
    }
}

} // namespace
} // namespace tovik::test
