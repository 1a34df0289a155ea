// One paint of an open small-icon menu of 20 rows whose rows name 20 keymap
// files: every paint reads and decodes every file again (nothing is cached),
// beside the same menu with rows that name no file. Runs offscreen unless a
// platform is chosen.
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupButtonWithSmallIcon.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

constexpr int kRows = 20;

// A keymap picture of a usual size: a gradient, so the PNG is not trivial to decode.
void writeKeymap(const QString &path, int seed)
{
    QImage image(96, 64, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 96, 64);
    gradient.setColorAt(0, QColor::fromHsv((seed * 17) % 360, 200, 220));
    gradient.setColorAt(1, QColor::fromHsv((seed * 17 + 120) % 360, 200, 120));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    image.save(path, "PNG");
}

void paintMenu(benchmark::State &state, bool withFiles)
{
    QTemporaryDir folder;
    QvPopupButtonWithSmallIcon button;
    button.initWithFrame(QRectF(0, 0, 170, 26));
    for (int row = 0; row < kRows; ++row) {
        const QString title = QStringLiteral("Keymap %1").arg(row + 1);
        if (!withFiles) {
            button.addItemWithTitle(title, quint64(row));
            continue;
        }
        const QString path = folder.filePath(QStringLiteral("keymap%1.png").arg(row));
        writeKeymap(path, row);
        button.addItemWithTitle(title, quint64(row), path);
    }
    QvPlainMenu *menu = button.menu();
    menu->ensurePolished();
    menu->resize(menu->sizeHint());
    QImage target(menu->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        target.fill(Qt::transparent);
        menu->render(&target, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["rows"] = kRows;
}

void BM_PaintOpenMenuReadingKeymaps(benchmark::State &state)
{
    paintMenu(state, true);
}

void BM_PaintOpenMenuWithoutKeymaps(benchmark::State &state)
{
    paintMenu(state, false);
}

} // namespace

BENCHMARK(BM_PaintOpenMenuReadingKeymaps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintOpenMenuWithoutKeymaps)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
