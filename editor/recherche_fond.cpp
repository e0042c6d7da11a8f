#include "editor/recherche_fond.h"

#include "platform/erreurs.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace tovik {

RechercheDeFond::~RechercheDeFond() {
    annuler_ = true;
    Attendre();
}

void RechercheDeFond::Attendre() {
    if (fil_.joinable()) fil_.join();
}

void RechercheDeFond::Lancer(const std::string& texteNiveau, const OptionsRecherche& options) {
    annuler_ = true;
    Attendre();
    annuler_ = false;
    enCours_ = true;
    plateaux_ = 0;
    profondeur_ = 0;
    {
        std::lock_guard<std::mutex> v(verrou_);
        résultat_.reset();
        erreur_.clear();
    }
    fil_ = std::thread([this, texteNiveau, options] {
        namespace fs = std::filesystem;
        std::random_device alea;
        const fs::path fichier =
            fs::temp_directory_path() / ("tovik-editeur-" + std::to_string(alea()) + ".txt");
        RésultatRecherche r;
        std::string erreur;
        try {
            std::ofstream(fichier, std::ios::binary) << texteNiveau;
            r = Chercher(fichier.string(), options, &annuler_, [this](const ProgrèsRecherche& p) {
                plateaux_ = p.plateaux;
                profondeur_ = p.profondeur;
            });
        } catch (const ErreurFichier& e) {
            erreur = e.MessageJoueur();
        } catch (const std::exception& e) {
            erreur = e.what();
        }
        std::error_code ec;
        fs::remove(fichier, ec);
        plateaux_ = r.plateaux;
        profondeur_ = r.profondeur;
        {
            std::lock_guard<std::mutex> v(verrou_);
            if (erreur.empty()) résultat_ = r;
            erreur_ = erreur;
        }
        enCours_ = false;
    });
}

std::optional<RésultatRecherche> RechercheDeFond::Résultat() {
    std::lock_guard<std::mutex> v(verrou_);
    auto r = résultat_;
    résultat_.reset();
    return r;
}

} // namespace tovik
