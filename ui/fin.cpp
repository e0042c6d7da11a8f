#include "fin.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovik {

Fin::Fin(std::function<void()> terminer, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("Fin");
    setWindowTitle(QString(34, ' ') + "THE END");
    auto* texte = new QLabel("FÉLICITATION!!!!!!!!!!!!!!!!!!!!\nVous avez gagné les vingt niveaux.", this);
    texte->setAlignment(Qt::AlignCenter);
    auto* quitter = new QPushButton("QUITTER!", this);
    quitter->setObjectName("CmdQuit");
    connect(quitter, &QPushButton::clicked, [terminer] { terminer(); });
    auto* l = new QVBoxLayout(this);
    l->addWidget(texte);
    l->addWidget(quitter);
}

} // namespace tovik
