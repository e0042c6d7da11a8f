// The splash screen: the first window. After five seconds its picture gives
// way to a second one (demonspic1.jpg from the program's folder) and two
// lines of text appear; a key that types a character opens the game.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

namespace tovik {

class FrmSplash : public QWidget {
    Q_OBJECT

  public:
    // dossier: the program's folder; ouvrirJeu shows the main window.
    FrmSplash(QString dossier, std::function<void()> ouvrirJeu);

    std::int16_t NbSecondes() const { return nbSecondes_; }
    QLabel* ImgWallpaper() { return wallpaper_; }
    QLabel* EtiIntro(int i) { return étiquettes_.at(static_cast<std::size_t>(i)); }
    QTimer& Timer1() { return timer1_; }
    // The tick of Timer1, once a second.
    void Timer1_Timer();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    QString dossier_;
    std::function<void()> ouvrirJeu_;
    QLabel* wallpaper_;
    std::array<QLabel*, 2> étiquettes_{};
    QTimer timer1_;
    std::int16_t nbSecondes_ = 0;
    bool ouvert_ = false;
};

} // namespace tovik
