// The toolkit on Qt: real boxes, QTimer timers, processEvents for the points
// where the game lets events run, and a sleep that paints but runs no event.
#pragma once

#include "platform/music/lecteur_midi.h"
#include "platform/plateforme.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <vector>

namespace tovik {

// Reads a JPEG or GIF picture from a regular file, decoded no larger than
// plafond in either direction (a smaller picture keeps its size). Throws
// ErreurFichier, in French: the file's own faults (see LireFichierOrdinaire),
// ImageInvalide, or TropGrand for a GIF too large to decode at all.
QImage LireImage(const std::string& chemin, QSize plafond);
// The largest size a board picture is ever drawn at, on this machine's
// screens: what the pictures are decoded at.
QSize TailleMaxDesDessins();
// Memory a picture may take while it is decoded, in MiB: a GIF of about
// 8000 x 8000 points.
inline constexpr int MoPourDécoder = 256;

// The screen the main window stands on: the one under its middle, or the
// primary screen when there is no main window yet.
QScreen* ÉcranDeLaFenêtre(const QWidget* fenêtre);
// The frame the window manager draws around a window: its own once known,
// else the main window's, which looks alike.
QMargins CadreDe(const QWidget& w, const QWidget* fenêtre);
// Places a window, its frame included, on the middle of the main window
// (of the screen while the main window is not shown), then inside the
// available area of that screen.
void CentrerSurLaFenêtre(QWidget& w, const QWidget* fenêtre);

// The key code the game knows for a Qt key: a Flèche for the arrows, 0 for
// any key the game does not use.
int CodeTouche(int cléQt);

class DessinQt : public Dessin {
  public:
    DessinQt(std::string nom, QPixmap pixmap)
        : Dessin(std::move(nom)), pixmap_(std::move(pixmap)) {}
    // The picture as it was read; the board stretches it to its cells.
    const QPixmap& Pixmap() const { return pixmap_; }

  private:
    QPixmap pixmap_;
};

class PlateformeQt : public Plateforme {
  public:
    // The roster is kept in dossierRegistre; empty, nowhere (the level
    // editor keeps none).
    explicit PlateformeQt(std::string dossierProgramme, std::string dossierRegistre = {});

    // The main window: parent of the boxes.
    void SetFenêtre(QWidget* fenêtre) { fenêtre_ = fenêtre; }
    // Paints what changed on the board; called before every wait.
    std::function<void()> avantAttente;
    // Stops what must be stopped (the music) before the program ends.
    std::function<void()> avantFin;

    bool BoîteOuverte() const { return boîtesOuvertes_ > 0; }
    // Holds every timer of the game where it is (a menu of the window open),
    // and lets them go on from there. A box holds them itself.
    void RetenirMinuteries();
    void RelâcherMinuteries();
    // The timers this toolkit made, while they live.
    void Inscrire(Minuterie* m) { minuteries_.push_back(m); }
    void Désinscrire(Minuterie* m) { std::erase(minuteries_, m); }

    Réponse BoîteMessage(const std::string& texte, const std::string& titre,
                         Boutons boutons) override;
    std::string BoîteSaisie(const std::string& invite, const std::string& titre,
                            const std::string& défaut) override;
    void LaisserPasserÉvénements() override;
    void Attendre(int ms) override;
    std::unique_ptr<Minuterie> CréerMinuterie(int intervalleMs,
                                              std::function<void()> gestionnaire) override;
    RefDessin ChargerDessin(const std::string& chemin) override;
    std::string DossierProgramme() const override { return dossier_; }
    std::string DossierRegistre() const override { return registre_; }
    [[noreturn]] void TerminerProgramme(int statut) override;
    void OuvrirMusique(const std::string& chemin) override { musique_.Ouvrir(chemin); }
    void JouerMusique() override { musique_.Jouer(); }
    void ArrêterMusique() override { musique_.Arrêter(); }

  private:
    std::string dossier_, registre_;
    QPointer<QWidget> fenêtre_;
    int boîtesOuvertes_ = 0;
    std::vector<Minuterie*> minuteries_;
    LecteurMidi musique_;
};

} // namespace tovik
