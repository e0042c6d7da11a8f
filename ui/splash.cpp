#include "ui/splash.h"

#include "engine/textes.h"
#include "ui/mise_en_page.h"

#include "platform/erreurs.h"
#include "platform/qt/plateforme_qt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>

#include <cstdio>

namespace tovik {

FrmSplash::FrmSplash(QString dossier, std::function<void()> ouvrirJeu)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), dossier_(std::move(dossier)),
      ouvrirJeu_(std::move(ouvrirJeu)) {
    setObjectName("frmSplash");
    setFixedSize(Px(9795), Px(6570));
    wallpaper_ = Illustration(this, "ImgWallpaper", ":/images/wallpaper.jpg", 0, 0, 9840, 6600);

    const struct {
        const char* texte;
        int left, top, width, height;
        double points;
    } lignes[] = {{textes::Crédit, 120, 120, 4455, 690, 14.25},
                  {textes::Citation, 6720, 1680, 3015, 1170, 11.25}};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& l = lignes[i];
        QLabel* e = Étiquette(this, QString("EtiIntro%1").arg(i), l.texte, Arial(l.points), l.left,
                              l.top, l.width, l.height);
        e->setStyleSheet("color: rgb(255, 0, 0); background: transparent;");
        e->hide();
        étiquettes_[i] = e;
    }

    timer1_.setInterval(1000);
    connect(&timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    timer1_.start();

    if (const QScreen* écran = QGuiApplication::primaryScreen())
        move(écran->availableGeometry().center() - rect().center());
    setFocusPolicy(Qt::StrongFocus);
}

void FrmSplash::Timer1_Timer() {
    ++nbSecondes_;
    if (nbSecondes_ != 5) return;
    // Nothing more happens after the fifth second: the count stops there.
    timer1_.stop();
    // Read with the board pictures' checks: a FIFO or a huge file in its
    // place must not freeze the splash. Without it the first picture stays.
    try {
        wallpaper_->setPixmap(
            QPixmap::fromImage(LireImage((dossier_ + "/demonspic1.jpg").toStdString(),
                                         wallpaper_->size() * wallpaper_->devicePixelRatio())));
    } catch (const ErreurFichier& e) {
        std::fprintf(stderr, "tovik: %s\n", e.what());
    }
    étiquettes_[0]->show();
    étiquettes_[1]->show();
}

void FrmSplash::keyPressEvent(QKeyEvent* e) {
    // Only keys that type a character: not the arrows, Shift or F1.
    if (e->text().isEmpty() || ouvert_) return;
    ouvert_ = true;
    timer1_.stop();
    close();
    // The main window opens once this key has been handled.
    QTimer::singleShot(0, qApp, ouvrirJeu_);
}

void FrmSplash::closeEvent(QCloseEvent* e) {
    // Closed any other way, the splash ends the program.
    if (!ouvert_) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    e->accept();
}

} // namespace tovik
