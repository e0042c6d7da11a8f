#include "platform/qt/affichage.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace tovik {

namespace {

QtMessageHandler ancien = nullptr;
const char* programme_ = "tovik";
const char* quiABesoin_ = "le programme";
std::thread::id filPrincipal;
std::function<void()> dernierMot_;
std::atomic<bool> ditUneFois{false};

// Once, and only on the window's thread, whose state the last word reads.
void DireLeDernierMot() {
    if (std::this_thread::get_id() != filPrincipal || !dernierMot_) return;
    if (ditUneFois.exchange(true)) return;
    dernierMot_();
}

void SurMessage(QtMsgType type, const QMessageLogContext& contexte, const QString& texte) {
    if (ancien)
        ancien(type, contexte, texte);
    else
        std::fprintf(stderr, "%s\n", qPrintable(texte));
    // Qt's words on a platform plugin that cannot start: no display at all,
    // or one that refuses the connection.
    if (type == QtFatalMsg && texte.contains(QLatin1String("platform plugin"))) {
        std::fprintf(stderr,
                     "%s : %s a besoin d'un affichage graphique (X11 ou Wayland) et n'a pu en "
                     "ouvrir aucun ; lancez-le dans une session graphique, ou indiquez "
                     "l'affichage par DISPLAY ou WAYLAND_DISPLAY.\n",
                     programme_, quiABesoin_);
        std::fflush(stderr);
        std::_Exit(1);
    }
    // "The X11 connection broke", "The Wayland connection broke": Qt ends
    // the program right after this message.
    if (texte.contains(QLatin1String("connection broke"))) {
        std::fprintf(stderr, "%s : la connexion à l'affichage est perdue.\n", programme_);
        DireLeDernierMot();
    }
}

} // namespace

void SurveillerLAffichage(const char* programme, const char* quiABesoin) {
    programme_ = programme;
    quiABesoin_ = quiABesoin;
    filPrincipal = std::this_thread::get_id();
    ancien = qInstallMessageHandler(SurMessage);
}

void QuandLAffichageSePerd(std::function<void()> dernierMot) {
    // Whatever calls exit() (Qt on a lost server, a library) ends the
    // program without passing through its own ways out, which all end it
    // with _Exit: this is the last chance to keep what must be kept. Made
    // once the program's windows exist, so that it runs before what they
    // need is taken down.
    static const bool enregistré = [] {
        std::atexit([] { DireLeDernierMot(); });
        return true;
    }();
    (void)enregistré;
    dernierMot_ = std::move(dernierMot);
}

} // namespace tovik
