// The tovik-sim program, run as a level designer runs it.
#include "banc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

namespace tovik::test {
namespace {

// Exit status and merged output of one run of the simulator.
struct Sortie {
    int statut;
    std::string texte; // stdout, or stderr when it failed
};

// Runs the tovik-sim binary, whose path the build passes as TOVIK_SIM, through the shell.
// Arguments are pasted into the command as given, so callers quote paths with Entre. The 2>&1
// merges stderr into the captured text. The status is -1 when the process did not exit normally,
// for example when a signal killed it.
Sortie Simuler(const std::string& arguments) {
    const std::string commande = std::string(TOVIK_SIM) + " " + arguments + " 2>&1";
    FILE* f = popen(commande.c_str(), "r");
    std::string texte;
    char tampon[4096];
    while (std::size_t n = std::fread(tampon, 1, sizeof tampon, f)) texte.append(tampon, n);
    const int s = pclose(f);
    return {WIFEXITED(s) ? WEXITSTATUS(s) : -1, texte};
}

std::string Entre(const std::string& s) { return "'" + s + "'"; }

// The expected board text: each row produced by Carte, followed by a single newline.
std::string Plan(const std::vector<std::string>& rangées) {
    std::string s;
    for (const auto& r : Carte(rangées)) s += r + "\n";
    return s;
}

TEST(TovikSim, GagneUnNiveauSeul) {
    DossierTemporaire d;
    ÉcrireFichier(d.Fichier("essai.txt"), Lignes(Carte({"H722", "1151"})));
    // The moves go in as one quoted argument, 'D . D .'. The report counts two moves, and the
    // board and player position are the ones reached after them.
    const auto s = Simuler(Entre(d.Fichier("essai.txt")) + " 'D . D .'");
    EXPECT_EQ(s.statut, 0) << s.texte;
    EXPECT_EQ(s.texte, "status: won\nlevel: 2\nballs: 0\nmoves: 2\nplayer: 1 3\narmed:\nboard:\n" +
                           Plan({"22H2", "1151"}));
}

TEST(TovikSim, UneVictoireChargeLeNiveauSuivantDuDossier) {
    DossierTemporaire d;
    ÉcrireFichier(d.Fichier("Level 4.txt"), Lignes(Carte({"H2", "52"})));
    ÉcrireFichier(d.Fichier("Level 5.txt"), Lignes(Carte({"2H", "02"})));
    // --folder with --level 4 loads "Level 4.txt". The report after the win describes Level 5.txt
    // as loaded from the same folder, with its board and moves at 0.
    const auto s = Simuler("--folder " + Entre(d.Chemin().string()) + " --level 4 .");
    EXPECT_EQ(s.statut, 0) << s.texte;
    EXPECT_EQ(s.texte, "status: won\nlevel: 5\nballs: 0\nmoves: 0\nplayer: 1 2\narmed:\nboard:\n" +
                           Plan({"2H", "02"}));
}

TEST(TovikSim, MortOuRecommence) {
    DossierTemporaire d;
    ÉcrireFichier(d.Fichier("k.txt"), Lignes(Carte({"H82"})));
    // A single D ends in death. With --restart, the second D keeps the game going, and both moves
    // are counted.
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
    // Armed bombs are listed as comma-separated coordinates after "armed:".
    const auto s = Simuler(Entre(d.Fichier("b.txt")) + " w");
    EXPECT_NE(s.texte.find("\narmed: 2,2\n"), std::string::npos) << s.texte;
}

TEST(TovikSim, Erreurs) {
    DossierTemporaire d;
    ÉcrireFichier(d.Fichier("ok.txt"), Lignes(Carte({"H"})));
    // A level file with only one CRLF line, which the loader must refuse.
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
    };
    for (const auto& c : cas) {
        const auto s = Simuler(c.arguments);
        EXPECT_EQ(s.statut, c.statut) << c.arguments << "\n" << s.texte;
        EXPECT_NE(s.texte.find(c.extrait), std::string::npos) << s.texte;
        // Every failure is reported on exactly one line.
        EXPECT_EQ(std::count(s.texte.begin(), s.texte.end(), '\n'), 1) << s.texte;
    }
}

} // namespace
} // namespace tovik::test
