#include "../ui/form1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tovik::Form1 fenêtre;
    fenêtre.Charger();
    fenêtre.show();
    return app.exec();
}
