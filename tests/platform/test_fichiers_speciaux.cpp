// Files that are not what they should be: a FIFO, a link to an endless
// device, a folder, a file the player may not read, in the place of a level,
// the roster or a picture. Each must give, at once, a French message that
// names the file and says what it is; nothing may wait on it or read it
// without end. Each case runs in a process of its own, stopped after ten
// seconds: a reader that blocks fails its case instead of hanging the suite.
#include "platform/erreurs.h"
#include "platform/music/lecteur_midi.h"
#include "tests/banc.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef TOVIK_AVEC_QT
#include "platform/qt/plateforme_qt.h"

#include <QGuiApplication>
#include <QImage>
#endif

namespace tovik::test {
namespace {

enum class Lecteur { Niveau, Registre, RegistreÀLaSauvegarde, Image, ImageQt, Simulateur, Musique };
enum class Spécial { Fifo, LienVersDevZero, Dossier, Interdit };

std::string Lancer(const std::string& commande, int& statut) {
    const SortieCommande sortie = Exécuter(commande + " 2>&1");
    statut = sortie.statut;
    return sortie.texte;
}

std::string FichierDe(Lecteur l) {
    switch (l) {
    case Lecteur::Niveau:
    case Lecteur::Simulateur:
        return "Level 1.txt";
    case Lecteur::Registre:
    case Lecteur::RegistreÀLaSauvegarde:
        return "Utilisateur.txt";
    case Lecteur::Image:
    case Lecteur::ImageQt:
        return "glimra.GIF";
    case Lecteur::Musique:
        return "mk.mid";
    }
    return "";
}

void Rendre(Spécial s, const std::string& chemin) {
    namespace fs = std::filesystem;
    if (s == Spécial::Interdit) {
        if (!fs::exists(chemin)) ÉcrireFichier(chemin, "\"Zoé\"\r\n\"3\"\r\n");
        fs::permissions(chemin, fs::perms::none);
        return;
    }
    fs::remove(chemin);
    if (s == Spécial::Fifo) {
        ASSERT_EQ(mkfifo(chemin.c_str(), 0644), 0);
    }
    if (s == Spécial::LienVersDevZero) fs::create_symlink("/dev/zero", chemin);
    if (s == Spécial::Dossier) fs::create_directory(chemin);
}

// What the message must say the file is.
std::string Nature(Spécial s) {
    switch (s) {
    case Spécial::Fifo:
        return "ne peut pas être lu : c'est un tube nommé (FIFO), pas un fichier";
    case Spécial::LienVersDevZero:
        return "ne peut pas être lu : c'est un lien vers « /dev/zero », un périphérique, pas un "
               "fichier";
    case Spécial::Dossier:
        return "ne peut pas être lu : c'est un dossier";
    case Spécial::Interdit:
        return "ne peut pas être lu : vous n'avez pas le droit de le lire";
    }
    return "";
}

std::string PremierMessage(const Banc& b) {
    return b.plateforme.Messages().empty() ? "aucun message" : b.plateforme.Messages()[0].texte;
}

std::string NomDuCas(const ::testing::TestParamInfo<std::tuple<Lecteur, Spécial>>& info) {
    const char* lecteurs[] = {"Niveau",     "Registre", "RegistreALaSauvegarde", "Image", "ImageQt",
                              "Simulateur", "Musique"};
    const char* spéciaux[] = {"Fifo", "LienVersDevZero", "Dossier", "Interdit"};
    return std::string(lecteurs[static_cast<int>(std::get<0>(info.param))]) + "_" +
           spéciaux[static_cast<int>(std::get<1>(info.param))];
}

class FichierSpécial : public ::testing::TestWithParam<std::tuple<Lecteur, Spécial>> {};

TEST_P(FichierSpécial, RefuséAussitôtAvecSaVraieCause) {
    const auto [lecteur, spécial] = GetParam();
#ifndef TOVIK_AVEC_QT
    if (lecteur == Lecteur::ImageQt) GTEST_SKIP() << "construit sans Qt";
#endif
    if (lecteur == Lecteur::Musique && LecteurMidi::TrouverSoundfont().empty())
        GTEST_SKIP() << "pas de banque de sons : la musique ne lit pas son fichier";
    Banc b;
    b.Niveau(1, Carte({"H2"}));
    const std::string chemin = b.dossier.Fichier(FichierDe(lecteur));
    if (lecteur == Lecteur::RegistreÀLaSauvegarde) b.Démarrer("Zoé");
    Rendre(spécial, chemin);
    if (spécial == Spécial::Interdit)
        std::filesystem::permissions(b.dossier.Chemin(), std::filesystem::perms::all);

    const IssueProcessus issue = DansUnProcessus(
        [&, lecteur = lecteur]() -> std::string {
            switch (lecteur) {
            case Lecteur::Niveau:
            case Lecteur::Registre:
            case Lecteur::Image:
                try {
                    b.Démarrer("Zoé");
                } catch (const FinProgramme&) {
                }
                return PremierMessage(b);
            case Lecteur::RegistreÀLaSauvegarde:
                b.plateforme.réponses.push_back(Réponse::Non);
                b.jeu->MnuQuit_Click();
                return PremierMessage(b);
            case Lecteur::ImageQt:
#ifdef TOVIK_AVEC_QT
                try {
                    PlateformeQt(b.dossier.Chemin().string()).ChargerDessin(chemin);
                    return "aucune erreur";
                } catch (const ErreurFichier& e) {
                    return e.MessageJoueur();
                }
#else
                return {};
#endif
            case Lecteur::Musique: {
                // The game plays on in silence and says why on stderr.
                DossierTemporaire d;
                const std::string journal = d.Fichier("stderr");
                std::fflush(stderr);
                if (!std::freopen(journal.c_str(), "w", stderr)) return "pas de journal";
                {
                    LecteurMidi lecteur(LecteurMidi::Sortie::Aucune);
                    lecteur.Ouvrir(chemin);
                    lecteur.Attendre();
                    if (!lecteur.Silencieux()) return "musique jouée";
                }
                std::fflush(stderr);
                return LireFichierEntier(journal);
            }
            case Lecteur::Simulateur: {
                // Its own temporary folder, to see that nothing is left there.
                DossierTemporaire temporaire;
                int statut = 0;
                std::string sortie = Lancer("TMPDIR='" + temporaire.Chemin().string() + "' " +
                                                TOVIK_SIM + " '" + chemin + "' D",
                                            statut);
                if (statut != 1) sortie += " [statut " + std::to_string(statut) + "]";
                if (!std::filesystem::is_empty(temporaire.Chemin())) sortie += " [restes]";
                return sortie;
            }
            }
            return {};
        },
        spécial == Spécial::Interdit);

    ASSERT_TRUE(issue.fini) << "bloqué plus de dix secondes : " << issue.message;
    EXPECT_NE(issue.message.find("« " + chemin + " » " + Nature(spécial)), std::string::npos)
        << issue.message;
    if (lecteur == Lecteur::RegistreÀLaSauvegarde) {
        EXPECT_NE(issue.message.find("n'a pas été enregistrée"), std::string::npos);
        // What stood there still does.
        EXPECT_EQ(std::filesystem::is_directory(chemin), spécial == Spécial::Dossier);
        EXPECT_EQ(std::filesystem::is_fifo(chemin), spécial == Spécial::Fifo);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fichiers, FichierSpécial,
    ::testing::Combine(::testing::Values(Lecteur::Niveau, Lecteur::Registre,
                                         Lecteur::RegistreÀLaSauvegarde, Lecteur::Image,
                                         Lecteur::ImageQt, Lecteur::Simulateur, Lecteur::Musique),
                       ::testing::Values(Spécial::Fifo, Spécial::LienVersDevZero, Spécial::Dossier,
                                         Spécial::Interdit)),
    NomDuCas);

#ifdef TOVIK_AVEC_QT
// A GIF whose canvas is large and whose one frame is a single point: Qt
// decodes such a picture at the canvas's size, as it would a photograph.
std::string GrandGif(int largeur, int hauteur) {
    std::string g = "GIF89a";
    auto mot = [&g](int v) {
        g += static_cast<char>(v & 0xFF);
        g += static_cast<char>((v >> 8) & 0xFF);
    };
    mot(largeur);
    mot(hauteur);
    g += std::string("\x80\x00\x00\xff\x00\x00\x00\x00\xff", 9); // two colours
    g += std::string("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b", 16);
    return g;
}

// Large but valid pictures load, decoded no larger than the board can ever
// draw them; a picture smaller than that keeps its size.
TEST(DessinsQt, UneGrandeImageValideSeChargeÀLaTailleDessinée) {
    DossierTemporaire d;
    QImage photo(7000, 5000, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(QString::fromStdString(d.Fichier("grande.JPG")), "JPG"));
    photo = QImage(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(photo.save(QString::fromStdString(d.Fichier("petite.JPG")), "JPG"));
    ÉcrireFichier(d.Fichier("grande.gif"), GrandGif(6000, 5000));

    const QSize plafond = TailleMaxDesDessins();
    ASSERT_GE(plafond.width(), 50);
    ASSERT_LT(plafond.width(), 1000);
    PlateformeQt p(d.Chemin().string());
    for (const auto& [nom, taille] :
         {std::pair{"grande.JPG", QSize(7000, 5000)}, std::pair{"grande.gif", QSize(6000, 5000)},
          std::pair{"petite.JPG", QSize(40, 30)}}) {
        const auto dessin =
            std::dynamic_pointer_cast<const DessinQt>(p.ChargerDessin(d.Fichier(nom)));
        ASSERT_TRUE(dessin) << nom;
        EXPECT_EQ(dessin->Pixmap().size(), taille.boundedTo(plafond)) << nom;
    }
}

// A GIF too large to decode at all is refused as such, not as damaged.
TEST(DessinsQt, UnGifTropGrandPourÊtreDécodéLeDit) {
    DossierTemporaire d;
    ÉcrireFichier(d.Fichier("géant.gif"), GrandGif(20000, 20000));
    try {
        PlateformeQt(d.Chemin().string()).ChargerDessin(d.Fichier("géant.gif"));
        FAIL() << "aucune erreur";
    } catch (const ErreurFichier& e) {
        EXPECT_EQ(e.Quoi(), ErreurFichier::Genre::TropGrand);
        EXPECT_NE(e.MessageJoueur().find("20000 x 20000"), std::string::npos) << e.MessageJoueur();
    }
    // And a damaged picture says so in French only.
    ÉcrireFichier(d.Fichier("abîmée.JPG"), "\xFF\xD8\xFF\xE0 pas vraiment");
    try {
        PlateformeQt(d.Chemin().string()).ChargerDessin(d.Fichier("abîmée.JPG"));
        FAIL() << "aucune erreur";
    } catch (const ErreurFichier& e) {
        EXPECT_EQ(e.MessageJoueur(), "L'image « " + d.Fichier("abîmée.JPG") +
                                         " » est abîmée ou n'est pas une image JPEG ou GIF.");
    }
}
#endif

} // namespace
} // namespace tovik::test

int main(int argc, char** argv) {
#ifdef TOVIK_AVEC_QT
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
