// Cost of the link label's layout on every use: hyperlinkInfos (each cursor
// update) and the hit-test of one click, for a label of 2,000 characters
// holding 20 links. Runs offscreen.
#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldWithLink.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextCursor>

namespace {

constexpr int kCharacters = 2000;
constexpr int kLinks = 20;

// Plain text with 20 evenly spread 10-character links, 2,000 characters in all.
std::unique_ptr<QvTextFieldWithLink> makeLabel()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    const int stretch = kCharacters / kLinks;
    for (int i = 0; i < kLinks; ++i) {
        cursor.insertText(QString(stretch - 10, u'a').replace(7, 1, u' '), QTextCharFormat());
        QTextCharFormat link;
        link.setAnchor(true);
        link.setAnchorHref(QStringLiteral("https://example.com/%1").arg(i));
        cursor.insertText(QStringLiteral("link %1 xx").arg(i, 2, 10, QChar(u'0')), link);
    }
    auto label = std::make_unique<QvTextFieldWithLink>();
    label->setAttributedStringValue(document);
    label->resize(600, 400);
    return label;
}

void BM_HyperlinkInfos(benchmark::State &state)
{
    const auto label = makeLabel();
    for (auto _ : state)
        benchmark::DoNotOptimize(label->hyperlinkInfos());
}

void BM_ClickHitTest(benchmark::State &state)
{
    const auto label = makeLabel();
    const auto infos = label->hyperlinkInfos();
    const QPointF lastLink = infos->last().value(QStringLiteral("rect")).toRectF().center();
    for (auto _ : state)
        benchmark::DoNotOptimize(label->linkAt(lastLink));
}

} // namespace

BENCHMARK(BM_HyperlinkInfos)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickHitTest)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
