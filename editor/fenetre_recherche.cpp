// The editor window's search panel: the solver run on the drawn level on a
// thread of its own, followed, and its answer told.
#include "editor/fenetre.h"
#include "editor/fenetre_commun.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace tovik {

using namespace editeur;

// Builds the Solution group and stores its widgets in the members that CmdRésoudre_Click,
// SuivreRecherche and OublierLaRecherche later read (limite_, exacte_, progrès_, etiRecherche_,
// script_), so it must run before any of them.
QWidget* FrmEditeur::CréerRecherche() {
    auto* sol = new QGroupBox("Solution");
    auto* ls = new QVBoxLayout(sol);
    auto* lim = new QHBoxLayout;
    lim->addWidget(new QLabel("Limite :"));
    limite_ = new QSpinBox;
    limite_->setObjectName("Limite");
    limite_->setFocusPolicy(Qt::ClickFocus);
    // Each board kept costs 300 to 500 bytes: ten million stay within a few
    // gigabytes. The default is what a minute of searching keeps on a small
    // level: the minute ends most searches before it.
    limite_->setRange(1000, 10'000'000);
    // The arrows move the limit by half a million boards; typed values keep the range above.
    limite_->setSingleStep(500'000);
    limite_->setValue(static_cast<int>(LimiteDeLÉditeur));
    limite_->setLocale(QLocale(QLocale::French));
    limite_->setGroupSeparatorShown(true);
    limite_->setSuffix(" plateaux");
    limite_->setToolTip("Le nombre de plateaux que la recherche garde en mémoire "
                        "(300 à 500 octets chacun) avant de renoncer ; elle renonce aussi "
                        "après une minute.");
    lim->addWidget(limite_, 1);
    ls->addLayout(lim);
    exacte_ = new QCheckBox("Distinguer la terre creusée (plus lent)");
    exacte_->setObjectName("Exacte");
    ls->addWidget(exacte_);
    auto* br = new QHBoxLayout;
    cmdRésoudre_ = new QPushButton("Chercher (F6)");
    cmdRésoudre_->setObjectName("CmdResoudre");
    cmdAnnuler_ = new QPushButton("Annuler");
    cmdAnnuler_->setObjectName("CmdAnnuler");
    // Neither button takes keyboard focus when clicked.
    for (auto* b : {cmdRésoudre_, cmdAnnuler_}) {
        b->setFocusPolicy(Qt::NoFocus);
        br->addWidget(b);
    }
    connect(cmdRésoudre_, &QPushButton::clicked, this, [this] { CmdRésoudre_Click(); });
    // Annuler only asks the search to stop; SuivreRecherche sees it end on a later tick and shows
    // the Annulé text.
    connect(cmdAnnuler_, &QPushButton::clicked, this, [this] { recherche_.Annuler(); });
    ls->addLayout(br);
    progrès_ = new QProgressBar;
    progrès_->setObjectName("Progres");
    // The bar counts in thousandths, matching the 0 to 1000 values SuivreRecherche computes.
    progrès_->setRange(0, 1000);
    progrès_->setValue(0);
    progrès_->setTextVisible(false);
    ls->addWidget(progrès_);
    etiRecherche_ = new QLabel;
    etiRecherche_->setObjectName("EtiRecherche");
    etiRecherche_->setWordWrap(true);
    etiRecherche_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Lets the message be selected and copied with the mouse.
    etiRecherche_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The longest texts scroll rather than lose their end.
    auto* défilement = new QScrollArea;
    défilement->setObjectName("DefilementRecherche");
    défilement->setWidgetResizable(true);
    défilement->setFrameShape(QFrame::NoFrame);
    // With word wrap on, long lines fold rather than scroll sideways.
    défilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    défilement->setMinimumHeight(80);
    auto* contenu = new QWidget;
    auto* lc = new QVBoxLayout(contenu);
    lc->setContentsMargins(0, 0, 4, 0);
    lc->addWidget(etiRecherche_);
    lc->addStretch(1);
    défilement->setWidget(contenu);
    ls->addWidget(défilement, 1);
    script_ = new QPlainTextEdit;
    script_->setObjectName("Script");
    script_->setReadOnly(true);
    script_->setFocusPolicy(Qt::ClickFocus);
    script_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    script_->setMaximumHeight(70);
    // Breaks the script at any character, not only between words.
    script_->setWordWrapMode(QTextOption::WrapAnywhere);
    script_->setPlaceholderText("Le script trouvé : G H D B les flèches, « . » un pas de 250 ms.");
    ls->addWidget(script_);
    cmdRejouer_ = new QPushButton("Rejouer la solution");
    cmdRejouer_->setObjectName("CmdRejouer");
    cmdRejouer_->setFocusPolicy(Qt::NoFocus);
    connect(cmdRejouer_, &QPushButton::clicked, this, [this] { CmdRejouer_Click(); });
    ls->addWidget(cmdRejouer_);
    return sol;
}

// Only one search runs at a time: a click during a search does nothing.
void FrmEditeur::CmdRésoudre_Click() {
    if (recherche_.EnCours()) return;
    // Closes the document's current stroke before the plan's text is taken below.
    document_.FinirTrait();
    OptionsRecherche o;
    o.maxÉtats = limite_->value();
    o.duréeMax = DuréeDeLÉditeur;
    // Unchecked, the search runs in its looser mode, which merges dug and intact earth, as the
    // texts in SuivreRecherche tell the user.
    o.lâche = !exacte_->isChecked();
    planCherché_ = document_.LePlan().Texte();
    // An earlier solution is dropped now, so a search that fails leaves no old script behind.
    scriptTrouvé_.clear();
    script_->clear();
    progrès_->setValue(0);
    etiRecherche_->setText("Recherche en cours…");
    recherche_.Lancer(planCherché_, o);
    // The clock starts with the search; SuivreRecherche measures the minute from here, and suivi_
    // runs until SuivreRecherche sees the search has ended.
    débutRecherche_.start();
    suivi_.start();
    MettreÀJour();
}

// While the search runs, updates the bar and label and returns; once it has ended, stops suivi_,
// reads the result and tells its outcome.
void FrmEditeur::SuivreRecherche() {
    const ProgrèsRecherche p = recherche_.Progrès();
    const long limite = limite_->value();
    if (recherche_.EnCours()) {
        // Whichever of the boards and the minute runs out first.
        const long parLeTemps =
            débutRecherche_.elapsed() * 1000 / std::chrono::milliseconds(DuréeDeLÉditeur).count();
        progrès_->setValue(static_cast<int>(
            std::min<long>(1000, std::max(p.plateaux * 1000 / limite, parLeTemps))));
        etiRecherche_->setText(QString("Recherche en cours : %1 plateaux sur %2, profondeur %3.")
                                   .arg(Nombre(p.plateaux), Nombre(limite))
                                   .arg(p.profondeur));
        return;
    }
    suivi_.stop();
    const auto r = recherche_.Résultat();
    const QString quoi =
        "\n\nLa recherche joue les vraies règles, au plus 3 touches entre deux pas du monde, "
        "le monde avant les ennemis à chaque pas ; une mort termine une branche. Elle distingue "
        "chaque case, les bombes armées, les boules restantes et la mémoire d'une chute";
    const QString lâche =
        exacte_->isChecked()
            ? QString(", et la terre creusée de la terre intacte.")
            : QString(" ; elle confond la terre creusée et la terre intacte, sauf sous un objet "
                      "qui peut tomber : une victoire qui demande de garder de la terre ailleurs "
                      "(un bouclier contre un Sektor) peut lui échapper.");
    // No result means the search could not run at all; its error text is shown and the bar
    // emptied.
    if (!r) {
        etiRecherche_->setText(
            QString("La recherche n'a pas pu se faire : %1").arg(Q(recherche_.Erreur())));
        progrès_->setValue(0);
    } else {
        using Issue = RésultatRecherche::Issue;
        switch (r->issue) {
        case Issue::Gagné: {
            scriptTrouvé_ = r->script;
            // Keys are every script character that is not a world step: a five-character script in
            // which PasDuMonde counts 2 steps shows 3 keys and 0,50 s of play.
            const int pas = PasDuMonde(r->script);
            const int touches = static_cast<int>(r->script.size()) - pas;
            etiRecherche_->setText(
                QString("Solution trouvée : %1 touches et %2 pas de 250 ms (%3 s de jeu), "
                        "après %4 plateaux.")
                    .arg(touches)
                    .arg(pas)
                    .arg(QLocale(QLocale::French).toString(pas * 0.25, 'f', 2))
                    .arg(Nombre(r->plateaux)));
            script_->setPlainText(Q(r->script));
            progrès_->setValue(1000);
            break;
        }
        // tempsÉcoulé picks the minute message over the limit message; both end with what the
        // search distinguishes and what the looser mode may miss.
        case Issue::Limite:
            etiRecherche_->setText(
                (r->tempsÉcoulé
                     ? QString("Aucune solution en une minute de recherche, parmi %1 plateaux "
                               "(profondeur %2). Cela ne prouve pas que le niveau soit "
                               "impossible.")
                     : QString("Aucune solution parmi les %1 premiers plateaux (limite "
                               "atteinte, profondeur %2). Cela ne prouve pas que le niveau "
                               "soit impossible : relevez la limite."))
                    .arg(Nombre(r->plateaux))
                    .arg(r->profondeur) +
                quoi + lâche);
            progrès_->setValue(1000);
            break;
        case Issue::Épuisé:
            etiRecherche_->setText(
                QString("Aucune solution : les %1 plateaux atteignables ont tous été explorés.")
                    .arg(Nombre(r->plateaux)) +
                quoi + lâche);
            progrès_->setValue(1000);
            break;
        // A cancelled search leaves the bar where it stood.
        case Issue::Annulé:
            etiRecherche_->setText(QString("Recherche annulée après %1 plateaux (profondeur %2).")
                                       .arg(Nombre(r->plateaux))
                                       .arg(r->profondeur));
            break;
        case Issue::DépartGagne:
        case Issue::DépartMeurt:
            break;
        }
    }
    // Run after the outcome is shown, so the window's state reflects that no search runs now.
    MettreÀJour();
}

// Another level takes the window's place: a search of the one before is
// stopped, and nothing of it is shown under the new level's name.
void FrmEditeur::OublierLaRecherche() {
    recherche_.Annuler();
    // Waits for the search thread to end, so the result read next belongs to the search just
    // stopped.
    recherche_.Attendre();
    (void)recherche_.Résultat();
    // With the result read and suivi_ stopped, SuivreRecherche does not report the old level's
    // search under the new one.
    suivi_.stop();
    scriptTrouvé_.clear();
    planCherché_.clear();
    script_->clear();
    etiRecherche_->clear();
    progrès_->setValue(0);
}

// Changes no widget: the end-signal handler in fenetre.h calls it just before _Exit.
void FrmEditeur::ArrêterLaRecherche() {
    recherche_.Annuler();
    recherche_.Attendre();
}

} // namespace tovik
