// The tovik-sim program, run as a level designer runs it.
#include "tests/banc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

namespace tovik::test {
namespace {

// What tovik-sim printed (stdout and stderr) and its exit status.
SortieCommande Simuler(const std::string& arguments) {
    return Exécuter(std::string(TOVIK_SIM) + " " + arguments + " 2>&1");
}

std::string Entre(const std::string& s) { return "'" + s + "'"; }

std::string Plan(const std::vector<std::string>& rangées) {
    std::string s;
    for (const auto& r : Carte(rangées)) s += r + "\n";
    return s;
}

TEST(TovikSim, GagneUnNiveauSeul) {
    DossierTemporaire d;
    ÉcrireFichier(d.Fichier("essai.txt"), Lignes(Carte({"H722", "1151"})));
    const auto s = Simuler(Entre(d.Fichier("essai.txt")) + " 'D . D .'");
    EXPECT_EQ(s.statut, 0) << s.texte;
    EXPECT_EQ(s.texte, "status: won\nlevel: 2\nballs: 0\nmoves: 2\nplayer: 1 3\narmed:\nboard:\n" +
                           Plan({"22H2", "1151"}));
}

TEST(TovikSim, UneVictoireChargeLeNiveauSuivantDuDossier) {
    DossierTemporaire d;
    ÉcrireFichier(d.Fichier("Level 4.txt"), Lignes(Carte({"H2", "52"})));
    ÉcrireFichier(d.Fichier("Level 5.txt"), Lignes(Carte({"2H", "02"})));
    const auto s = Simuler("--folder " + Entre(d.Chemin().string()) + " --level 4 .");
    EXPECT_EQ(s.statut, 0) << s.texte;
    EXPECT_EQ(s.texte, "status: won\nlevel: 5\nballs: 0\nmoves: 0\nplayer: 1 2\narmed:\nboard:\n" +
                           Plan({"2H", "02"}));
}

TEST(TovikSim, MortOuRecommence) {
    DossierTemporaire d;
    ÉcrireFichier(d.Fichier("k.txt"), Lignes(Carte({"H82"})));
    auto s = Simuler(Entre(d.Fichier("k.txt")) + " D");
    EXPECT_EQ(s.statut, 0);
    EXPECT_EQ(s.texte.substr(0, 13), "status: dead\n");
    s = Simuler("--restart " + Entre(d.Fichier("k.txt")) + " DD");
    EXPECT_EQ(s.statut, 0);
    EXPECT_EQ(s.texte.substr(0, 16), "status: playing\n");
    EXPECT_NE(s.texte.find("moves: 2\n"), std::string::npos);
    // The roster is never written beside the level.
    EXPECT_FALSE(std::filesystem::exists(d.Fichier("Utilisateur.txt")));
}

TEST(TovikSim, ListeLesBombesArmées) {
    DossierTemporaire d;
    ÉcrireFichier(d.Fichier("b.txt"), Lignes(Carte({"H0", "12", "12"})));
    const auto s = Simuler(Entre(d.Fichier("b.txt")) + " w");
    EXPECT_NE(s.texte.find("\narmed: 2,2\n"), std::string::npos) << s.texte;
}

// Real time: keys at given times on the virtual clock, the timers ticking
// every 250 ms from the moment the level is drawn, a move taking its slides.
TEST(TovikSim, TempsRéel) {
    DossierTemporaire d;
    // A rock two cells above the floor, a Sektor on an open row.
    ÉcrireFichier(d.Fichier("r.txt"), Lignes(Carte({"H26", "222", "222"})));
    ÉcrireFichier(d.Fichier("s.txt"), Lignes(Carte({"H22229"})));
    ÉcrireFichier(d.Fichier("o.txt"), Lignes(Carte({"H222222"})));
    // The level files are named from the test's folder.
    const auto ici = std::filesystem::current_path();
    std::filesystem::current_path(d.Chemin());
    const struct {
        const char* quoi;
        std::string arguments; // options, level file, timed script
        std::string extrait;
    } cas[] = {
        {"no world step before 250 ms", "r.txt '@249'", Plan({"H26", "222", "222"})},
        {"one at 250 ms", "r.txt '@250'", Plan({"H22", "226", "222"})},
        {"two by 500 ms", "r.txt '@500'", Plan({"H22", "222", "226"})},
        // The step due at 250 waits for the end of the move (280); the next
        // one comes 250 ms after it.
        {"a move delays the world", "r.txt '@200 D @520'", Plan({"2H2", "226", "222"})},
        {"the same at its time", "r.txt '@200 D @530'", Plan({"2H2", "222", "226"})},
        {"the Sektor steps at 250", "s.txt '@250'", Plan({"H22292"})},
        {"a phase moves it later", "--enemy-phase 100 s.txt '@300'", Plan({"H22229"})},
        {"and then it steps", "--enemy-phase 100 s.txt '@350'", Plan({"H22292"})},
        // Keys faster than the moves all play, in order.
        {"six presses 30 ms apart", "o.txt '@0 D +30 D +30 D +30 D +30 D +30 D +300'",
         "moves: 6\nplayer: 1 7\n"},
        {"six presses at once", "o.txt '@10 DDDDDD @1000'", "player: 1 7\n"},
        {"the time of the report", "o.txt '@10 D +1990'", "armed:\ntime: 2000\nboard:\n"},
    };
    for (const auto& c : cas) {
        const auto s = Simuler("--real-time " + c.arguments);
        EXPECT_EQ(s.statut, 0) << c.quoi << "\n" << s.texte;
        EXPECT_NE(s.texte.find(c.extrait), std::string::npos) << c.quoi << "\n" << s.texte;
    }
    std::filesystem::current_path(ici);
}

// A timed script wins, loses and stops at the win like a step script.
TEST(TovikSim, TempsRéelGagneOuMeurt) {
    DossierTemporaire d;
    ÉcrireFichier(d.Fichier("Level 4.txt"), Lignes(Carte({"H722", "1151"})));
    ÉcrireFichier(d.Fichier("Level 5.txt"), Lignes(Carte({"2H", "02"})));
    // Pushed at 100, swallowed at the world step of 250 (a 200 ms flash),
    // won at the next step, 250 ms after that one ended: 700.
    auto s = Simuler("--real-time --folder " + Entre(d.Chemin().string()) +
                     " --level 4 '@100 D @300 D @5000'");
    EXPECT_EQ(s.statut, 0) << s.texte;
    EXPECT_EQ(s.texte, "status: won\nlevel: 5\nballs: 0\nmoves: 2\nplayer: 1 2\narmed:\n"
                       "time: 700\nboard:\n" +
                           Plan({"2H", "02"}));
    ÉcrireFichier(d.Fichier("k.txt"), Lignes(Carte({"H82"})));
    s = Simuler("--real-time " + Entre(d.Fichier("k.txt")) + " '@400 D @900'");
    EXPECT_EQ(s.texte.substr(0, 13), "status: dead\n") << s.texte;
}

TEST(TovikSim, Erreurs) {
    DossierTemporaire d;
    ÉcrireFichier(d.Fichier("ok.txt"), Lignes(Carte({"H"})));
    ÉcrireFichier(d.Fichier("court.txt"), "H\r\n");
    const struct {
        std::string arguments;
        int statut;
        std::string extrait;
    } cas[] = {
        {Entre(d.Fichier("ok.txt")) + " DX", 2, "X"},
        {"--vite " + Entre(d.Fichier("ok.txt")) + " D", 2, "--vite"},
        {Entre(d.Fichier("ok.txt")), 2, "usage"},
        {"--folder " + Entre(d.Chemin().string()) + " --level 21 D", 2, "21"},
        {"--folder " + Entre(d.Chemin().string()) + " --level deux D", 2, "deux"},
        {Entre(d.Fichier("absent.txt")) + " D", 1, "absent.txt"},
        {"--folder " + Entre(d.Chemin().string()) + " --level 3 D", 1, "Level 3.txt"},
        {Entre(d.Fichier("court.txt")) + " D", 1, "court.txt"},
        {"--real-time " + Entre(d.Fichier("ok.txt")) + " '@10 D.'", 2, "."},
        {"--real-time " + Entre(d.Fichier("ok.txt")) + " '@10 D @5 G'", 2, "@5"},
        {"--real-time " + Entre(d.Fichier("ok.txt")) + " '@x D'", 2, "@x"},
        {"--enemy-phase 10 " + Entre(d.Fichier("ok.txt")) + " D", 2, "va avec"},
        {"--real-time --enemy-phase 250 " + Entre(d.Fichier("ok.txt")) + " @1", 2, "250"},
    };
    for (const auto& c : cas) {
        const auto s = Simuler(c.arguments);
        EXPECT_EQ(s.statut, c.statut) << c.arguments << "\n" << s.texte;
        EXPECT_NE(s.texte.find(c.extrait), std::string::npos) << s.texte;
        EXPECT_EQ(std::count(s.texte.begin(), s.texte.end(), '\n'), 1) << s.texte;
    }
}

} // namespace
} // namespace tovik::test
