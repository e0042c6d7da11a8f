#include "ui/mise_en_page.h"

#include <QFontMetrics>
#include <QPixmap>

namespace tovik {

QLabel* Étiquette(QWidget* parent, const QString& nom, const QString& texte, const QFont& police,
                  int left, int top, int width, int height) {
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setFont(police);
    if (width > 0) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setGeometry(RectTw(left, top, width, height));
    } else {
        l->move(Px(left), Px(top));
        l->adjustSize();
    }
    return l;
}

void TenirSurUneLigne(QLabel* étiquette) {
    étiquette->setWordWrap(false);
    QFont police = étiquette->font();
    while (police.pointSizeF() > 6 &&
           QFontMetrics(police).horizontalAdvance(étiquette->text()) > étiquette->width())
        police.setPointSizeF(police.pointSizeF() - 0.25);
    étiquette->setFont(police);
}

QLabel* Illustration(QWidget* parent, const QString& nom, const QString& ressource, int left,
                     int top, int width, int height, bool étirée) {
    auto* l = new QLabel(parent);
    l->setObjectName(nom);
    const QPixmap image(ressource);
    l->setPixmap(image);
    l->setScaledContents(étirée);
    if (width > 0)
        l->setGeometry(RectTw(left, top, width, height));
    else {
        l->move(Px(left), Px(top));
        l->resize(image.size());
    }
    if (!étirée) l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

} // namespace tovik
