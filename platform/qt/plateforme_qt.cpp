#include "plateforme_qt.h"

#include "../erreurs.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace tovik {

namespace {

class MinuterieQt : public Minuterie {
  public:
    MinuterieQt(PlateformeQt& p, int intervalle, std::function<void()> g) {
        timer_.setInterval(intervalle);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [&p, g = std::move(g)] {
            // Qt keeps ticking under a modal box; the game's rules assume
            // that nothing changes the board while a box waits for an answer.
            if (p.BoîteOuverte()) return;
            g();
        });
    }
    void SetEnabled(bool actif) override {
        if (actif && !timer_.isActive()) timer_.start();
        if (!actif) timer_.stop();
    }
    bool Enabled() const override { return timer_.isActive(); }
    int Interval() const override { return timer_.interval(); }

  private:
    QTimer timer_;
};

QString Q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

PlateformeQt::PlateformeQt(std::string dossier) : dossier_(std::move(dossier)) {}

Réponse PlateformeQt::BoîteMessage(const std::string& texte, const std::string& titre,
                                   Boutons boutons) {
    QMessageBox boîte(fenêtre_);
    boîte.setWindowTitle(Q(titre));
    boîte.setText(Q(texte));
    boîte.setIcon(QMessageBox::NoIcon);
    QPushButton* oui = nullptr;
    if (boutons == Boutons::OuiNon) {
        oui = boîte.addButton("&Oui", QMessageBox::YesRole);
        boîte.addButton("&Non", QMessageBox::NoRole);
        boîte.setDefaultButton(oui);
    } else {
        boîte.setDefaultButton(boîte.addButton("OK", QMessageBox::AcceptRole));
    }
    ++boîtesOuvertes_;
    boîte.exec();
    --boîtesOuvertes_;
    if (boutons == Boutons::OK) return Réponse::OK;
    return boîte.clickedButton() == oui ? Réponse::Oui : Réponse::Non;
}

std::string PlateformeQt::BoîteSaisie(const std::string& invite, const std::string& titre,
                                      const std::string& défaut) {
    QInputDialog boîte(fenêtre_);
    boîte.setWindowTitle(Q(titre));
    boîte.setLabelText(Q(invite));
    boîte.setTextValue(Q(défaut));
    boîte.setOkButtonText("OK");
    boîte.setCancelButtonText("Annuler");
    ++boîtesOuvertes_;
    const bool ok = boîte.exec() == QDialog::Accepted;
    --boîtesOuvertes_;
    return ok ? boîte.textValue().toStdString() : std::string();
}

void PlateformeQt::LaisserPasserÉvénements() { QCoreApplication::processEvents(); }

void PlateformeQt::Pause(int ms) {
    if (avantPause) avantPause();
    QThread::msleep(static_cast<unsigned long>(ms));
}

std::unique_ptr<Minuterie> PlateformeQt::CréerMinuterie(int intervalleMs,
                                                       std::function<void()> gestionnaire) {
    return std::make_unique<MinuterieQt>(*this, intervalleMs, std::move(gestionnaire));
}

RefDessin PlateformeQt::ChargerDessin(const std::string& chemin) {
    if (chemin.empty()) return nullptr;
    const QString q = Q(chemin);
    const QFileInfo info(q);
    if (!info.exists() || !info.isFile())
        throw ErreurFichier(ErreurFichier::Genre::Introuvable, chemin);
    QImageReader lecteur(q);
    lecteur.setDecideFormatFromContent(true);
    const QImage image = lecteur.read();
    if (image.isNull())
        throw ErreurFichier(ErreurFichier::Genre::ImageInvalide, chemin,
                            lecteur.errorString().toStdString());
    return std::make_shared<DessinQt>(info.fileName().toStdString(), QPixmap::fromImage(image));
}

void PlateformeQt::TerminerProgramme(int statut) {
    if (avantFin) avantFin();
    // The stream is closed and the music's thread stopped before the end,
    // even in the middle of a render.
    musique_.Fermer();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(statut);
}

void PlateformeQt::DéfinirTitre(const std::string& titre) {
    if (fenêtre_) fenêtre_->setWindowTitle(Q(titre));
}

void PlateformeQt::DimensionnerFenêtre(int largeurTwips, int hauteurTwips) {
    if (fenêtre_)
        fenêtre_->resize(static_cast<int>(largeurTwips / TwipsParPixel),
                         static_cast<int>(hauteurTwips / TwipsParPixel));
}

} // namespace tovik
