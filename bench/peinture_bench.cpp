// Painting the board: the whole board, then only what one change touches.
#include "bench/partie_bench.h"
#include "ui/form1.h"

#include <QApplication>
#include <QImage>
#include <QInputDialog>
#include <QPainter>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace tovik;

namespace {

// The real main window on the real pictures, drawing a full board.
struct BancPeinture {
    DossierTemporaire dossier{"tovik-peinture"};
    std::unique_ptr<Form1> fenêtre;
    QImage image{900, 600, QImage::Format_ARGB32_Premultiplied};

    BancPeinture() {
        std::filesystem::copy(DossierDuProgramme(), dossier.Chemin(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        ÉcrireFichier(dossier.Fichier(NomFichierNiveau(1)), Lignes(bench::PlateauPlein));
        fenêtre = std::make_unique<Form1>(dossier.Chemin().string());
        // The name prompt is answered as soon as it opens.
        QTimer::singleShot(0, [] {
            if (auto* boîte = qobject_cast<QInputDialog*>(QApplication::activeModalWidget()))
                boîte->accept();
        });
        fenêtre->Charger();
        Peindre(QRegion(0, 0, 900, 600)); // the pictures are stretched once, here
    }
    void Peindre(const QRegion& région) {
        fenêtre->LePlateau().render(&image, région.boundingRect().topLeft(), région,
                                    QWidget::DrawChildren);
    }
};

void BM_PeindreToutLePlateau(benchmark::State& état) {
    BancPeinture b;
    for (auto _ : état) b.Peindre(QRegion(0, 0, 900, 600));
}
BENCHMARK(BM_PeindreToutLePlateau)->Unit(benchmark::kMicrosecond);

// One tile changes picture: the widget is told that rectangle, and only it is
// painted.
void BM_PeindreUneTuile(benchmark::State& état) {
    BancPeinture b;
    Jeu& jeu = b.fenêtre->LeJeu();
    Image& tuile = jeu.DsnCase(NuméroTuile(2, 3));
    bool sang = false;
    for (auto _ : état) {
        tuile.SetPicture((sang = !sang) ? jeu.PicBlood : jeu.PicJunk);
        b.Peindre(b.fenêtre->LePlateau().RégionÀPeindre());
    }
}
BENCHMARK(BM_PeindreUneTuile)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // As the other tools do: a mistyped option is refused, not ignored.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
