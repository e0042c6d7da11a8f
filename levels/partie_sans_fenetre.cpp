#include "levels/partie_sans_fenetre.h"

#include <fstream>
#include <stdexcept>

namespace tovik {

PartieSansFenêtre::PartieSansFenêtre(const std::string& préfixe, bool dessinsFactices)
    : dossier(préfixe), plateforme(dossier.Chemin().string()) {
    plateforme.dessinsFactices = dessinsFactices;
    jeu = std::make_unique<Jeu>(plateforme);
}

PartieSansFenêtre::~PartieSansFenêtre() { jeu.reset(); }

void PartieSansFenêtre::ÉcrireNiveau(int n, const std::string& texte) const {
    std::ofstream f(dossier.Chemin() / NomFichierNiveau(n), std::ios::binary | std::ios::trunc);
    f << texte;
    if (!f)
        throw std::runtime_error("écriture impossible : " + dossier.Fichier(NomFichierNiveau(n)));
}

} // namespace tovik
