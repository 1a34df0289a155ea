// One rebuild of an overlay's backdrop at 1280 x 800: the image scaled once
// to the window's frame into the cached pixmap that every repaint draws.
// Runs offscreen unless a platform is chosen.
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

namespace {

void backdropRebuild(benchmark::State &state)
{
    QWidget parent;
    parent.resize(1280, 800);
    auto overlay = QvPopupWindowWithTBG::initWithPopupTBGView(new QWidget, &parent);
    // An image of a prompt's usual size, not the window's, so the rebuild scales.
    QImage image(900, 560, QImage::Format_ARGB32);
    image.fill(QColor(40, 30, 90, 200));
    overlay->setWindowBackgroundImage(image);
    for (auto _ : state) {
        overlay->_updateWindowBackground();
        benchmark::DoNotOptimize(overlay->backgroundPattern().cacheKey());
    }
}
BENCHMARK(backdropRebuild)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
