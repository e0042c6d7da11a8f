// A system font set for the length of a test: one of the families a Debian
// desktop may give the programs, which the scripts install.
#pragma once

#include <QApplication>
#include <QFont>
#include <QFontInfo>

namespace tovik::test {

class PoliceImposée {
  public:
    PoliceImposée(const char* famille, double points) : avant_(QApplication::font()) {
        QFont police(famille);
        police.setPointSizeF(points);
        // Qt may name the foundry after the family: "Nimbus Sans [urw]".
        trouvée_ = QFontInfo(police).family();
        installée_ = trouvée_.startsWith(famille);
        if (installée_) QApplication::setFont(police);
    }
    ~PoliceImposée() { QApplication::setFont(avant_); }
    PoliceImposée(const PoliceImposée&) = delete;
    PoliceImposée& operator=(const PoliceImposée&) = delete;

    // The family asked is installed, and set; a substitute would test nothing.
    bool Installée() const { return installée_; }
    // The family the system gave for the one asked.
    const QString& Trouvée() const { return trouvée_; }

  private:
    QFont avant_;
    QString trouvée_;
    bool installée_ = false;
};

} // namespace tovik::test
