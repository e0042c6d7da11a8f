/*
 * Turns the mouse's events on the board into changes of the Document and paints a layer over the
 * board. A press opens a stroke named after the tool and the kind, dragging extends it or reshapes
 * it, and the release closes it. The selection tool only moves a Zone, which copy, cut, paste and
 * delete then act on. The Calque reads the tools' state (hovered cell, selection, marked cells,
 * waiting for a try) each time it repaints. Every callback the window supplies is checked before
 * use, so any of them may be left empty.
 */
#include "editor/outils.h"

#include "editor/apercu.h"
#include "editor/fenetre_commun.h"
#include "ui/plateau.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace tovik {

namespace {

// One row per tool. DéfinitionsOutils must list them in the order of the Outil enum, because
// Choisir and NomDuChangement index outils_ and this table by static_cast<int>(outil).
struct DéfinitionOutil {
    OutilsDeDessin::Outil outil;
    const char* nom;
    const char* objet;
    char touche;
    const char* aide;
};

// The keys: none is a character of the level files, which choose the kinds.
const DéfinitionOutil DéfinitionsOutils[] = {
    {OutilsDeDessin::Outil::Crayon, "Crayon", "OutilCrayon", 'P',
     "Peint chaque case que la souris traverse"},
    {OutilsDeDessin::Outil::Ligne, "Ligne", "OutilLigne", 'L',
     "Une ligne droite, de la case pressée à celle où le bouton est relâché"},
    {OutilsDeDessin::Outil::Rectangle, "Rectangle", "OutilRectangle", 'R',
     "Le bord d'un rectangle, d'un coin à l'autre"},
    {OutilsDeDessin::Outil::Bloc, "Bloc", "OutilBloc", 'B',
     "Un rectangle plein, d'un coin à l'autre"},
    {OutilsDeDessin::Outil::Remplissage, "Remplir", "OutilRemplir", 'F',
     "Remplit la zone de cases pareilles, jointes par leurs côtés"},
    {OutilsDeDessin::Outil::Sélection, "Sélection", "OutilSelection", 'E',
     "Choisit un rectangle à copier (Ctrl+C), couper (Ctrl+X), coller (Ctrl+V) ou effacer "
     "(Suppr) ; clic droit : menu"},
};

} // namespace

// Drawn over the board, letting the mouse through to it.
class OutilsDeDessin::Calque : public QWidget {
  public:
    // As a child of the board it is drawn over it, and WA_TransparentForMouseEvents lets presses
    // and moves reach the board. The event filter keeps it the board's size.
    Calque(OutilsDeDessin& o, Plateau& p) : QWidget(&p), o_(o), p_(p) {
        setObjectName("CalqueDuPlateau");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        p.installEventFilter(this);
        setGeometry(p.rect());
        show();
    }

  protected:
    // Returns false so the board still gets each of its own events, including the resize it reacts
    // to.
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (objet == &p_ && e->type() == QEvent::Resize) setGeometry(p_.rect());
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        const QRect r = p_.RectangleDuPlateau();
        if (r.isEmpty()) return;
        // One cell's size in pixels: with 18 columns, a board 540 pixels wide gives lc = 30.
        const double lc = double(r.width()) / NbColonnes, hc = double(r.height()) / NbLignes;
        // Maps an inclusive range of 1-based cells to pixels: cell (1, 1) starts at the board's
        // top left corner, and (haut, gauche, bas, droite) = (2, 3, 2, 3) covers one cell whose
        // left edge is 2 * lc from it.
        auto rect = [&](int haut, int gauche, int bas, int droite) {
            return QRectF(r.left() + (gauche - 1) * lc, r.top() + (haut - 1) * hc,
                          (droite - gauche + 1) * lc, (bas - haut + 1) * hc);
        };
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A row of 0 means the mouse is off the board, since CaseEn returns {} there.
        if (o_.survolée_.ligne > 0) {
            const Cellule c = o_.survolée_;
            // While a click is awaited for "try from here", the hovered cell gets a thicker green
            // frame instead of the faint white one.
            p.setPen(QPen(o_.attendEssai_ ? QColor(0x40, 0xff, 0x60) : QColor(255, 255, 255, 170),
                          o_.attendEssai_ ? 3 : 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRect(rect(c.ligne, c.colonne, c.ligne, c.colonne).adjusted(1, 1, -1, -1));
        }
        if (o_.sélection_) {
            const Zone& z = *o_.sélection_;
            const QRectF zr = rect(z.Haut(), z.Gauche(), z.Bas(), z.Droite());
            p.fillRect(zr, QColor(0x50, 0xa0, 0xff, 60));
            p.setPen(QPen(QColor(0xff, 0xe0, 0x40), 2, Qt::DashLine));
            p.drawRect(zr.adjusted(1, 1, -1, -1));
        }
        // The cells a warning is about are drawn last, so they stay visible over the selection.
        p.setPen(QPen(QColor(0xff, 0x40, 0x30), 3));
        p.setBrush(Qt::NoBrush);
        for (const Cellule& c : o_.marquées_)
            p.drawRect(rect(c.ligne, c.colonne, c.ligne, c.colonne).adjusted(2, 2, -2, -2));
    }

  private:
    OutilsDeDessin& o_;
    Plateau& p_;
};

OutilsDeDessin::OutilsDeDessin(Document& document, Plateau& plateau, QWidget* fenêtre)
    : QObject(fenêtre), document_(document), plateau_(plateau) {
    calque_ = new Calque(*this, plateau);
    groupe_ = new QActionGroup(this);
    groupe_->setExclusive(true);
    // Each tool gets a checkable action in an exclusive group, with its single letter as shortcut.
    // It is also added to the window, so the key works there and not only on the button.
    for (const DéfinitionOutil& d : DéfinitionsOutils) {
        auto* a = new QAction(QString("%1 (%2)").arg(QString::fromUtf8(d.nom)).arg(d.touche), this);
        a->setObjectName(d.objet);
        a->setCheckable(true);
        a->setShortcut(QKeySequence(QChar(d.touche)));
        a->setToolTip(QString("%1 (touche %2) : %3")
                          .arg(QString::fromUtf8(d.nom))
                          .arg(d.touche)
                          .arg(QString::fromUtf8(d.aide)));
        a->setStatusTip(QString::fromUtf8(d.aide));
        const Outil outil = d.outil;
        // The tool is captured by value: d is gone once the loop ends.
        connect(a, &QAction::triggered, this, [this, outil] { Choisir(outil); });
        groupe_->addAction(a);
        outils_ << a;
        fenêtre->addAction(a);
    }
    // The first action is the pencil, matching outil_'s starting value.
    outils_.front()->setChecked(true);

    auto action = [&](const char* objet, const QString& texte, QKeySequence touche,
                      void (OutilsDeDessin::*f)()) {
        auto* a = new QAction(texte, this);
        a->setObjectName(objet);
        a->setShortcut(touche);
        connect(a, &QAction::triggered, this, f);
        fenêtre->addAction(a);
        return a;
    };
    copier_ = action("MnuCopier", "&Copier", QKeySequence::Copy, &OutilsDeDessin::Copier);
    couper_ = action("MnuCouper", "Co&uper", QKeySequence::Cut, &OutilsDeDessin::Couper);
    coller_ = action("MnuColler", "C&oller", QKeySequence::Paste, &OutilsDeDessin::Coller);
    effacer_ = action("MnuEffacer", "E&ffacer la sélection", QKeySequence::Delete,
                      &OutilsDeDessin::Effacer);
    coller_->setToolTip("Colle les cases copiées, leur coin en haut à gauche sur celui de la "
                        "sélection");
    essayerDIci_ = action("MnuEssayerDIci", "Essayer d'&ici…", QKeySequence("Shift+F5"),
                          &OutilsDeDessin::AttendreEssaiDIci);
    essayerDIci_->setToolTip("Cliquez ensuite la case où Tovik commence : le niveau est essayé "
                             "de là, sans être changé");
}

QWidget* OutilsDeDessin::CréerBarre() {
    auto* barre = new QWidget;
    barre->setObjectName("BarreDesOutils");
    auto* grille = new QGridLayout(barre);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setSpacing(4);
    std::vector<QWidget*> boutons;
    for (QAction* a : outils_) {
        auto* b = new QToolButton;
        b->setDefaultAction(a);
        b->setObjectName("Cmd" + a->objectName());
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        boutons.push_back(b);
    }
    // One row where the font allows it, else two rows of three.
    int largeur = 4 * (static_cast<int>(boutons.size()) - 1);
    for (QWidget* b : boutons) largeur += b->sizeHint().width();
    // largeur is the width the buttons need in one row, spacing included. Six buttons too wide for
    // the column give (6 + 1) / 2 = 3 columns, and i / 3, i % 3 then lays them out as two rows of
    // three.
    const int nb = static_cast<int>(boutons.size());
    const int colonnes = largeur <= editeur::LargeurDuMilieu ? nb : (nb + 1) / 2;
    for (int i = 0; i < nb; ++i)
        grille->addWidget(boutons[static_cast<std::size_t>(i)], i / colonnes, i % colonnes);
    return barre;
}

// Checking the action keeps the buttons right when a tool is chosen from code, as Coller does.
// Leaving the selection tool drops the selection.
void OutilsDeDessin::Choisir(Outil outil) {
    outil_ = outil;
    outils_[static_cast<int>(outil)]->setChecked(true);
    if (outil != Outil::Sélection && sélection_) Sélectionner(std::nullopt);
}

// étatChangé lets the window update what depends on the selection, such as whether copy is
// enabled.
void OutilsDeDessin::Sélectionner(std::optional<Zone> zone) {
    sélection_ = zone;
    calque_->update();
    if (étatChangé) étatChangé();
}

void OutilsDeDessin::Marquer(std::vector<Cellule> cases) {
    marquées_ = std::move(cases);
    calque_->update();
}

// Scales the point's offset inside the board to rows and columns. With a board 360 pixels high and
// 12 rows, an offset of 359 gives 359 * 12 / 360 + 1 = 12. With borné, the point is first clamped
// to the board, so a drag past its edge keeps the edge cell.
Cellule OutilsDeDessin::CaseEn(const QPoint& point, bool borné) const {
    const QRect r = plateau_.RectangleDuPlateau();
    if (r.width() <= 0 || r.height() <= 0) return {};
    if (!borné && !r.contains(point)) return {};
    const int l =
        (std::clamp(point.y(), r.top(), r.bottom()) - r.top()) * NbLignes / r.height() + 1;
    const int c =
        (std::clamp(point.x(), r.left(), r.right()) - r.left()) * NbColonnes / r.width() + 1;
    if (!Plan::Dedans(l, c)) return {};
    return {l, c};
}

QString OutilsDeDessin::NomDuChangement() const {
    const char* nom = DéfinitionsOutils[static_cast<int>(outil_)].nom;
    // A stroke that places Tovik paints one cell whatever the tool, so the history calls it a
    // pencil stroke.
    if (pourTovik_) nom = "Crayon";
    return QString("%1 : %2").arg(QString::fromUtf8(nom), NomDuGenre(code_));
}

// The pencil joins the last cell to this one, so a fast drag leaves no gap. The line and both
// rectangles start from the anchor and are rebuilt whole at each move. Fill reads the plan as it
// is now, and the selection tool paints nothing.
std::vector<Pose> OutilsDeDessin::Forme(Cellule ici) const {
    if (pourTovik_) return {{ici, code_}};
    std::vector<Cellule> cases;
    switch (outil_) {
    case Outil::Crayon:
        cases = Segment(dernière_, ici);
        break;
    case Outil::Ligne:
        cases = Segment(ancre_, ici);
        break;
    case Outil::Rectangle:
        cases = Rectangle(ancre_, ici, false);
        break;
    case Outil::Bloc:
        cases = Rectangle(ancre_, ici, true);
        break;
    case Outil::Remplissage:
        cases = Remplissage(document_.LePlan(), ici);
        break;
    case Outil::Sélection:
        break;
    }
    std::vector<Pose> r;
    for (const Cellule& c : cases) r.push_back({c, code_});
    return r;
}

// Reads the plan at call time, so after a change the status bar names the cell's new code.
void OutilsDeDessin::NommerLaCaseSurvolée() {
    if (survolée_.ligne <= 0 || !message) return;
    message(QString("Ligne %1, colonne %2 : %3")
                .arg(survolée_.ligne)
                .arg(survolée_.colonne)
                .arg(NomDuGenre(document_.LePlan().Case(survolée_.ligne, survolée_.colonne))));
}

void OutilsDeDessin::Souris(QEvent* e) {
    // Leaving the board clears the hovered cell and the status message.
    if (e->type() == QEvent::Leave) {
        survolée_ = {};
        calque_->update();
        if (message) message({});
        return;
    }
    auto* souris = static_cast<QMouseEvent*>(e);
    const QPoint où = souris->position().toPoint();
    const Cellule ici = CaseEn(où);
    // The layer is repainted only when the mouse enters another cell.
    if (!(ici == survolée_)) {
        survolée_ = ici;
        calque_->update();
    }
    // Where the mouse is, when it only passes: a message about a press stays.
    if (souris->buttons() == Qt::NoButton && e->type() == QEvent::MouseMove) NommerLaCaseSurvolée();
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        if (souris->button() == Qt::LeftButton || souris->button() == Qt::RightButton)
            Presser(ici, souris->button() == Qt::RightButton, où);
        break;
    case QEvent::MouseMove:
        // Bounded, so a drag that leaves the board goes on at its edge instead of stopping.
        if (enCours_) Glisser(CaseEn(où, true));
        break;
    case QEvent::MouseButtonRelease:
        if (enCours_) {
            enCours_ = false;
            document_.FinirTrait();
        }
        break;
    default:
        break;
    }
}

// Checked in order: the window's claim on the click, then a press off the board, then a pending
// "try from here". That click is used up: the left button starts the try and the right one only
// cancels it. Then the marks are cleared, the selection tool is handled, and only painting is
// checked against refus.
void OutilsDeDessin::Presser(Cellule ici, bool droit, const QPoint& où) {
    if (priseParLaFenêtre && priseParLaFenêtre()) return;
    if (ici.ligne == 0) return;
    if (attendEssai_) {
        attendEssai_ = false;
        calque_->update();
        if (!droit && essayerDIci) essayerDIci(ici);
        return;
    }
    if (!marquées_.empty()) Marquer({});
    if (outil_ == Outil::Sélection) {
        if (droit) {
            MenuDeSélection(ici, où);
            return;
        }
        ancre_ = ici;
        enCours_ = true;
        Sélectionner(Zone{ici, ici});
        return;
    }
    if (const QString pourquoi = refus ? refus() : QString(); !pourquoi.isEmpty()) {
        if (message) message(pourquoi);
        return;
    }
    // The right button erases: it paints CodeVide whatever kind is chosen.
    code_ = droit ? std::int16_t{CodeVide} : genre();
    // Tovik stands on one cell: every tool puts him where the button goes up.
    pourTovik_ = code_ == CodeJoueur;
    ancre_ = dernière_ = ici;
    document_.CommencerTrait(NomDuChangement());
    // The first shape, from the pressed cell alone, is in the stroke before any move.
    document_.RemplacerTrait(Forme(ici));
    // A fill is complete at the press, so its stroke is closed at once. A stroke placing Tovik
    // stays open even with the fill tool.
    if (outil_ == Outil::Remplissage && !pourTovik_) {
        document_.FinirTrait();
        return;
    }
    enCours_ = true;
}

void OutilsDeDessin::Glisser(Cellule ici) {
    if (ici.ligne == 0) return;
    if (outil_ == Outil::Sélection) {
        Sélectionner(Zone{ancre_, ici});
        return;
    }
    // The pencil, and any stroke placing Tovik, adds cells through Peindre and moves dernière_ on.
    // The other shapes replace all the stroke's cells with the new shape drawn from the anchor.
    if (pourTovik_ || outil_ == Outil::Crayon) {
        document_.Peindre(Forme(ici));
        dernière_ = ici;
    } else {
        document_.RemplacerTrait(Forme(ici));
    }
}

void OutilsDeDessin::MenuDeSélection(Cellule ici, const QPoint& où) {
    // A right click outside the selection selects that cell alone, so the menu's actions act where
    // the user clicked.
    if (!sélection_ || !sélection_->Contient(ici)) Sélectionner(Zone{ici, ici});
    QMenu menu;
    menu.addActions({copier_, couper_, coller_, effacer_});
    menu.addSeparator();
    QAction* essai = menu.addAction("Essayer d'ici");
    // The menu's try entry follows the enabled state of the window's action.
    essai->setEnabled(essayerDIci_->isEnabled());
    if (menu.exec(plateau_.mapToGlobal(où)) == essai && essayerDIci) essayerDIci(ici);
}

void OutilsDeDessin::Copier() {
    if (!sélection_) return;
    // The qualifier is needed because the member Copier hides the free function of the same name.
    pressePapiers_ = tovik::Copier(document_.LePlan(), *sélection_);
    if (étatChangé) étatChangé();
    if (message)
        message(QString("%1 × %2 cases copiées.")
                    .arg(pressePapiers_.lignes)
                    .arg(pressePapiers_.colonnes));
}

void OutilsDeDessin::Couper() {
    if (!sélection_) return;
    // Copies first, then empties the zone as one change of the history.
    Copier();
    document_.Appliquer("Couper", Effacement(*sélection_));
}

void OutilsDeDessin::Coller() {
    if (pressePapiers_.Vide()) return;
    if (const QString pourquoi = refus ? refus() : QString(); !pourquoi.isEmpty()) {
        if (message) message(pourquoi);
        return;
    }
    // The piece's top left corner goes on the selection's top left cell, or on (1, 1) when nothing
    // is selected.
    const Cellule coin =
        sélection_ ? Cellule{sélection_->Haut(), sélection_->Gauche()} : Cellule{1, 1};
    document_.Appliquer("Coller", Collage(pressePapiers_, coin));
    // After pasting, the selection tool is on and the selection covers what was pasted, as clipped
    // to the board by ZoneDuCollage.
    Choisir(Outil::Sélection);
    Sélectionner(ZoneDuCollage(pressePapiers_, coin));
}

void OutilsDeDessin::Effacer() {
    if (!sélection_) return;
    if (const QString pourquoi = refus ? refus() : QString(); !pourquoi.isEmpty()) {
        if (message) message(pourquoi);
        return;
    }
    document_.Appliquer("Effacer la sélection", Effacement(*sélection_));
}

void OutilsDeDessin::AttendreEssaiDIci() {
    attendEssai_ = true;
    calque_->update();
    if (message) message("Cliquez la case où Tovik commence l'essai.");
}

// dessin gates every tool, copy and "try from here"; modifiable also gates cut, delete and paste.
// Turning drawing off drops a pending "try from here".
void OutilsDeDessin::MettreÀJour(bool dessin, bool modifiable) {
    for (QAction* a : outils_) a->setEnabled(dessin);
    copier_->setEnabled(dessin && sélection_.has_value());
    couper_->setEnabled(dessin && modifiable && sélection_.has_value());
    effacer_->setEnabled(dessin && modifiable && sélection_.has_value());
    coller_->setEnabled(dessin && modifiable && !pressePapiers_.Vide());
    essayerDIci_->setEnabled(dessin);
    if (!dessin && attendEssai_) {
        attendEssai_ = false;
        calque_->update();
    }
}

} // namespace tovik
