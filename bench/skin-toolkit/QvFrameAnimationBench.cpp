// Cost per frame of the frame animations: one turn-table step, which reads
// and decodes its frame file at every tick, and one spinner tick, which only
// hands a decoded frame to the screen (the frames decoded once at start).
// Frames are 64 x 64 PNGs, as the toolkit's spinner uses. Runs offscreen.
#include "frameworks/skin-toolkit/Classes/Progress/QvCircularProgressView.h"
#include "frameworks/skin-toolkit/Classes/View/QvPictureLayer.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

namespace {

constexpr int kFrames = 12;
constexpr int kSide = 64;

// A folder of numbered frames, each a small drawing rather than a flat fill,
// so that decoding costs what a real frame costs.
QString writeFrames(const QTemporaryDir &dir)
{
    for (int i = 0; i < kFrames; ++i) {
        QImage frame(kSide, kSide, QImage::Format_ARGB32);
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(QColor(150, 150, 150), 6, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(QRectF(6, 6, kSide - 12, kSide - 12), i * 30 * 16, 90 * 16);
        painter.end();
        frame.save(dir.filePath(QStringLiteral("load_%1.png").arg(i + 1)), "PNG");
    }
    return dir.path();
}

// A turn-table step: the frame file read and decoded, then set as the
// layer's picture.
void BM_TurnTableStep(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = writeFrames(dir);
    QvPictureLayer layer;
    int index = 0;
    for (auto _ : state) {
        QImageReader reader(folder + QStringLiteral("/load_%1.png").arg(index % kFrames + 1));
        layer.setContents(reader.read());
        benchmark::DoNotOptimize(layer.contents().constBits());
        ++index;
    }
}

// A spinner tick and the picture change it posts, run at once.
void BM_SpinnerTick(benchmark::State &state)
{
    QTemporaryDir dir;
    QvCircularProgressView view;
    view.initializeViewWithImagePath(writeFrames(dir), QStringLiteral("load"), 0.07f);
    for (auto _ : state) {
        view.animateTimer();
        QCoreApplication::sendPostedEvents();
        benchmark::DoNotOptimize(view.currentPicture().constBits());
    }
}

} // namespace

BENCHMARK(BM_TurnTableStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpinnerTick)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
