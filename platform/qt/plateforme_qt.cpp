#include "platform/qt/plateforme_qt.h"

#include "platform/erreurs.h"
#include "platform/lecture_fichier.h"

#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace tovik {

int CodeTouche(int cléQt) {
    switch (cléQt) {
    case Qt::Key_Left:
        return FlècheGauche;
    case Qt::Key_Up:
        return FlècheHaut;
    case Qt::Key_Right:
        return FlècheDroite;
    case Qt::Key_Down:
        return FlècheBas;
    default:
        return 0;
    }
}

namespace {

class MinuterieQt : public Minuterie {
  public:
    MinuterieQt(PlateformeQt& p, int intervalle, std::function<void()> g)
        : p_(p), intervalle_(intervalle) {
        p_.Inscrire(this);
        timer_.setInterval(intervalle);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this, &p, g = std::move(g)] {
            // The first tick after a hold came after the time that was left;
            // the next ones come a whole interval apart again.
            if (timer_.interval() != intervalle_) timer_.setInterval(intervalle_);
            // The game's rules assume that nothing changes the board while a
            // box waits for an answer, nor while a menu is open: the player
            // reading it is not playing. Both hold the timers; any other
            // popup (a text box's own menu) drops the ticks meanwhile.
            if (p.BoîteOuverte() || QApplication::activePopupWidget()) return;
            g();
        });
    }
    void SetEnabled(bool actif) override {
        if (actif && !actif_) {
            reste_ = intervalle_;
            if (retenues_ == 0) timer_.start(intervalle_);
        }
        if (!actif) timer_.stop();
        actif_ = actif;
    }
    bool Enabled() const override { return actif_; }
    int Interval() const override { return intervalle_; }
    void Retenir() override {
        if (retenues_++ > 0 || !timer_.isActive()) return;
        reste_ = std::clamp(timer_.remainingTime(), 0, intervalle_);
        timer_.stop();
    }
    void Relâcher() override {
        if (retenues_ == 0 || --retenues_ > 0) return;
        if (actif_) timer_.start(reste_);
    }
    bool Retenue() const override { return retenues_ > 0; }
    ~MinuterieQt() override { p_.Désinscrire(this); }

  private:
    PlateformeQt& p_;
    QTimer timer_;
    int intervalle_;
    bool actif_ = false;
    int retenues_ = 0;
    int reste_ = 0; // while held: the time that was left until the next tick
};

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Wide enough for its title in the title bar, with room for the frame's
// buttons: the window manager cuts a title that does not fit.
int LargeurPourLeTitre(const QString& titre) {
    QFont police = QApplication::font("QMdiSubWindowTitleBar");
    police.setBold(true);
    constexpr int BoutonsDuCadre = 140;
    return QFontMetrics(police).horizontalAdvance(titre) + BoutonsDuCadre;
}

// Sized and placed once its contents are known, before it is on the screen.
template <class Boîte> class BoîteCentrée : public Boîte {
  public:
    explicit BoîteCentrée(QWidget* fenêtre) : Boîte(fenêtre), fenêtre_(fenêtre) {}
    // Widened to show its whole title (the name box's is long).
    void MontrerToutLeTitre() { montrerLeTitre_ = true; }

  protected:
    void showEvent(QShowEvent* e) override {
        Boîte::showEvent(e);
        if (montrerLeTitre_)
            this->resize(std::max(this->width(), LargeurPourLeTitre(this->windowTitle())),
                         this->height());
        CentrerSurLaFenêtre(*this, fenêtre_);
    }

  private:
    QPointer<QWidget> fenêtre_;
    bool montrerLeTitre_ = false;
};

// A question that only Yes or No answers: Escape and the frame's close button
// do nothing, and the arrow keys do not move the focus, so an arrow key still
// held when a death opens the box cannot turn Return into No. The mouse, the
// access keys, Tab, Space and Return work as in any box.
class BoîteOuiNon : public BoîteCentrée<QMessageBox> {
  public:
    explicit BoîteOuiNon(QWidget* fenêtre) : BoîteCentrée(fenêtre) {
        // No button in its frame to make it small, where the window manager
        // follows the hint: a question hidden away leaves the game waiting
        // for an answer nobody sees.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    }

  protected:
    void showEvent(QShowEvent* e) override {
        installEventFilter(this);
        for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
        BoîteCentrée::showEvent(e);
    }
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const auto* touche = static_cast<QKeyEvent*>(e);
            switch (touche->key()) {
            case Qt::Key_Escape:
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Up:
            case Qt::Key_Down:
                return true;
            default:
                if (touche->matches(QKeySequence::Cancel)) return true;
            }
        }
        return BoîteCentrée::eventFilter(objet, e);
    }
};

} // namespace

QScreen* ÉcranDeLaFenêtre(const QWidget* fenêtre) {
    if (!fenêtre) return QGuiApplication::primaryScreen();
    if (QScreen* écran = QGuiApplication::screenAt(fenêtre->frameGeometry().center())) return écran;
    return fenêtre->screen();
}

QMargins CadreDe(const QWidget& w, const QWidget* fenêtre) {
    auto cadre = [](const QWidget& f) {
        const QRect dedans = f.geometry(), dehors = f.frameGeometry();
        return QMargins(dedans.left() - dehors.left(), dedans.top() - dehors.top(),
                        dehors.right() - dedans.right(), dehors.bottom() - dedans.bottom());
    };
    const QMargins propre = cadre(w);
    if (!propre.isNull() || !fenêtre || !fenêtre->isVisible()) return propre;
    return cadre(*fenêtre);
}

void CentrerSurLaFenêtre(QWidget& w, const QWidget* fenêtre) {
    const bool surLaFenêtre = fenêtre && fenêtre->isVisible() && !fenêtre->isMinimized();
    const QScreen* écran = ÉcranDeLaFenêtre(surLaFenêtre ? fenêtre : nullptr);
    if (!écran) return;
    const QRect place = écran->availableGeometry();
    QRect cadre(QPoint(0, 0), w.size().grownBy(CadreDe(w, fenêtre)));
    cadre.moveCenter(surLaFenêtre ? fenêtre->frameGeometry().center() : place.center());
    // A window larger than the place keeps its top left corner, and with it
    // its title bar, on the screen.
    cadre.moveLeft(
        std::max(place.left(), std::min(cadre.left(), place.right() - cadre.width() + 1)));
    cadre.moveTop(
        std::max(place.top(), std::min(cadre.top(), place.bottom() - cadre.height() + 1)));
    w.move(cadre.topLeft());
}

PlateformeQt::PlateformeQt(std::string dossier, std::string registre)
    : dossier_(std::move(dossier)), registre_(std::move(registre)) {}

Réponse PlateformeQt::BoîteMessage(const std::string& texte, const std::string& titre,
                                   Boutons boutons) {
    // A message has its OK, which Escape and the close button also give; a
    // question has no way out but its two answers.
    std::unique_ptr<QMessageBox> boîte;
    if (boutons == Boutons::OuiNon)
        boîte = std::make_unique<BoîteOuiNon>(fenêtre_);
    else
        boîte = std::make_unique<BoîteCentrée<QMessageBox>>(fenêtre_);
    boîte->setWindowTitle(Q(titre));
    boîte->setText(Q(texte));
    boîte->setIcon(QMessageBox::NoIcon);
    QPushButton* oui = nullptr;
    if (boutons == Boutons::OuiNon) {
        oui = boîte->addButton("&Oui", QMessageBox::YesRole);
        boîte->addButton("&Non", QMessageBox::NoRole);
        boîte->setDefaultButton(oui);
    } else {
        boîte->setDefaultButton(boîte->addButton("OK", QMessageBox::AcceptRole));
    }
    ++boîtesOuvertes_;
    RetenirMinuteries();
    boîte->exec();
    RelâcherMinuteries();
    --boîtesOuvertes_;
    if (boutons == Boutons::OK) return Réponse::OK;
    return boîte->clickedButton() == oui ? Réponse::Oui : Réponse::Non;
}

std::string PlateformeQt::BoîteSaisie(const std::string& invite, const std::string& titre,
                                      const std::string& défaut) {
    BoîteCentrée<QInputDialog> boîte(fenêtre_);
    boîte.setWindowTitle(Q(titre));
    boîte.setLabelText(Q(invite));
    boîte.setTextValue(Q(défaut));
    boîte.setOkButtonText("OK");
    boîte.setCancelButtonText("Annuler");
    boîte.MontrerToutLeTitre();
    ++boîtesOuvertes_;
    RetenirMinuteries();
    const bool ok = boîte.exec() == QDialog::Accepted;
    RelâcherMinuteries();
    --boîtesOuvertes_;
    return ok ? boîte.textValue().toStdString() : std::string();
}

void PlateformeQt::RetenirMinuteries() {
    for (Minuterie* m : minuteries_) m->Retenir();
}

void PlateformeQt::RelâcherMinuteries() {
    for (Minuterie* m : minuteries_) m->Relâcher();
}

void PlateformeQt::LaisserPasserÉvénements() { QCoreApplication::processEvents(); }

void PlateformeQt::Attendre(int ms) {
    if (avantAttente) avantAttente();
    QThread::msleep(static_cast<unsigned long>(ms));
}

std::unique_ptr<Minuterie> PlateformeQt::CréerMinuterie(int intervalleMs,
                                                        std::function<void()> gestionnaire) {
    return std::make_unique<MinuterieQt>(*this, intervalleMs, std::move(gestionnaire));
}

QSize TailleMaxDesDessins() {
    // The board is 18 cells by 12; however large the window grows, it stays
    // on a screen, so a cell never needs more pixels than this.
    constexpr int Colonnes = 18, Lignes = 12, CôtéNaturel = 50;
    int côté = CôtéNaturel;
    for (const QScreen* écran : QGuiApplication::screens()) {
        const double échelle = écran->devicePixelRatio();
        const QSize pixels = écran->size() * échelle;
        côté = std::max({côté, static_cast<int>(CôtéNaturel * échelle),
                         std::min(pixels.width() / Colonnes, pixels.height() / Lignes)});
    }
    return {côté, côté};
}

QImage LireImage(const std::string& chemin, QSize plafond) {
    const std::string octets = LireFichierOrdinaire(chemin, {TailleMaxDessin, AuDelà::Refuser});
    QByteArray données =
        QByteArray::fromRawData(octets.data(), static_cast<qsizetype>(octets.size()));
    QBuffer tampon(&données);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon);
    // Qt's own words go to stderr for whoever debugs; the player reads French.
    auto invalide = [&] {
        std::fprintf(stderr, "tovik: %s : %s\n", chemin.c_str(), qPrintable(lecteur.errorString()));
        return ErreurFichier(ErreurFichier::Genre::ImageInvalide, chemin);
    };
    QSize taille = lecteur.size();
    if (!taille.isValid() || taille.isEmpty()) throw invalide();
    // A GIF is decoded on its whole canvas, which Qt does not report when
    // its first frame is smaller.
    if (octets.size() >= 10 && octets.compare(0, 4, "GIF8") == 0) {
        auto mot = [&](std::size_t i) {
            return static_cast<unsigned char>(octets[i]) | static_cast<unsigned char>(octets[i + 1])
                                                               << 8;
        };
        taille = taille.expandedTo(QSize(mot(6), mot(8)));
    }
    // Decoded no larger than it is drawn: a huge picture then costs neither
    // the time nor the memory of its full size. JPEG pictures are decoded
    // at that size directly; GIF pictures are decoded whole, then reduced.
    const QSize cible(std::min(taille.width(), plafond.width()),
                      std::min(taille.height(), plafond.height()));
    if (cible != taille) lecteur.setScaledSize(cible);
    lecteur.setAllocationLimit(MoPourDécoder);
    QImage image = lecteur.read();
    if (image.isNull()) {
        const bool décodéeEntière = !lecteur.supportsOption(QImageIOHandler::ScaledSize);
        const double mo = 4.0 * taille.width() * taille.height() / (1024.0 * 1024.0);
        if (décodéeEntière && mo > MoPourDécoder)
            throw ErreurFichier(ErreurFichier::Genre::TropGrand, chemin,
                                "une image GIF de " + std::to_string(taille.width()) + " x " +
                                    std::to_string(taille.height()) +
                                    " points ne peut pas être décodée ; enregistrez-la plus "
                                    "petite ou en JPEG");
        throw invalide();
    }
    // Whatever the decoder did with the size asked, the picture is kept no
    // larger than it is drawn.
    if (image.width() > plafond.width() || image.height() > plafond.height())
        image = image.scaled(image.size().boundedTo(plafond), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    return image;
}

RefDessin PlateformeQt::ChargerDessin(const std::string& chemin) {
    if (chemin.empty()) return nullptr;
    const QImage image = LireImage(chemin, TailleMaxDesDessins());
    return std::make_shared<DessinQt>(QFileInfo(Q(chemin)).fileName().toStdString(),
                                      QPixmap::fromImage(image));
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

} // namespace tovik
