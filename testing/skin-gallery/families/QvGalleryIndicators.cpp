// The indicators and scroller page: the four progress bars empty, part way
// and full, the level indicators, and the scroller on its own and in a
// scroll area.
#include "frameworks/skin-toolkit/Classes/Progress/QvBigProgressIndicator.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvOTFLevelIndicator.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvOTFLevelIndicatorCell.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvProgressIndicator.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvProgressIndicatorWithLabel.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvVolumeProgressIndicator.h"
#include "frameworks/skin-toolkit/Classes/Scroller/QvScroller.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainLevelIndicator.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "testing/skin-gallery/QvGalleryCatalog.h"

#include <QLabel>
#include <QScrollArea>

namespace QvGalleryIndicators {
namespace {

// The value is set at once (the base's setter), so the grab shows it
// without waiting for the main queue.
template<class Indicator>
std::unique_ptr<QWidget> makeBar(double width, double value, double maximum)
{
    auto bar = std::make_unique<Indicator>();
    bar->initWithFrame(QRectF(0, 0, width, 20));
    bar->setIndeterminate(false);
    bar->setMinValue(0);
    bar->setMaxValue(maximum);
    bar->QvPlainProgressIndicator::setDoubleValue(value);
    return bar;
}

struct Amount
{
    const char *look;
    double value;
    double maximum;
};

const Amount kAmounts[] = {{"empty", 0, 100}, {"half", 45.5, 100}, {"full", 100, 100}, {"no-maximum", 10, 0}};

std::unique_ptr<QWidget> makeLevel(double value)
{
    auto level = QvSkinToolkit::createWithCoder<QvOTFLevelIndicator>(
        QStringLiteral("QvOTFLevelIndicator"), {{QvNibKey::frame, QRectF(0, 0, 120, 20)}});
    level->setMaxValue(10);
    level->setDoubleValue(value);
    return level;
}

std::unique_ptr<QWidget> makeLevelCell()
{
    auto level = std::make_unique<QvPlainLevelIndicator>();
    auto cell = std::make_unique<QvOTFLevelIndicatorCell>();
    cell->initWithCoder({});
    level->setCell(std::move(cell));
    level->resize(160, 20);
    level->setMaxValue(8);
    level->setDoubleValue(5);
    return level;
}

std::unique_ptr<QWidget> makeScroller(QRectF frame, int value)
{
    auto scroller = std::make_unique<QvScroller>();
    scroller->initWithFrame(frame);
    scroller->setRange(0, 300);
    scroller->setPageStep(100);
    scroller->setValue(value);
    return scroller;
}

std::unique_ptr<QWidget> makeScrollArea()
{
    auto area = std::make_unique<QScrollArea>();
    area->setVerticalScrollBar(new QvScroller(Qt::Vertical));
    area->setHorizontalScrollBar(new QvScroller(Qt::Horizontal));
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *content = new QLabel(QStringLiteral("A long list of settings\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\nthe end of the list"));
    content->setStyleSheet(QStringLiteral("color: rgb(200, 200, 200); background: rgb(45, 45, 45); padding: 6px;"));
    content->setFixedSize(300, 400);
    area->setWidget(content);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: rgb(24, 24, 24); border: none; }"));
    return area;
}

QvGalleryFamily indicators()
{
    QvGalleryFamily family;
    family.order = 60;
    family.title = QStringLiteral("Progress and level indicators, the scroller");
    for (const Amount &amount : kAmounts) {
        const QString look = QString::fromLatin1(amount.look);
        family.entries.push_back({QStringLiteral("QvProgressIndicator"), look, {},
                                  [amount] { return makeBar<QvProgressIndicator>(200, amount.value, amount.maximum); }});
        family.entries.push_back({QStringLiteral("QvVolumeProgressIndicator"), look, {},
                                  [amount] { return makeBar<QvVolumeProgressIndicator>(160, amount.value, amount.maximum); }});
        family.entries.push_back({QStringLiteral("QvBigProgressIndicator"), look, {},
                                  [amount] { return makeBar<QvBigProgressIndicator>(300, amount.value, amount.maximum); }});
        family.entries.push_back({QStringLiteral("QvProgressIndicatorWithLabel"), look, {},
                                  [amount] { return makeBar<QvProgressIndicatorWithLabel>(300, amount.value, amount.maximum); }});
        family.entries.push_back({QStringLiteral("QvPlainProgressIndicator"), look, {},
                                  [amount] { return makeBar<QvPlainProgressIndicator>(200, amount.value, amount.maximum); }});
    }
    family.entries.push_back({QStringLiteral("QvProgressIndicator"), QStringLiteral("own-images"), {}, [] {
                                  auto bar = makeBar<QvProgressIndicator>(200, 60, 100);
                                  auto *own = static_cast<QvProgressIndicator *>(bar.get());
                                  own->setLodgeBarImage(QvSkinImage::imageNamed(QStringLiteral("QvGalleryWideOff"), QvImageRole::ProgressTrack));
                                  own->setFillBarImage(QvSkinImage::imageNamed(QStringLiteral("QvGalleryWideOn"), QvImageRole::ProgressFill));
                                  return bar;
                              }});
    family.entries.push_back({QStringLiteral("QvOTFLevelIndicator"), QStringLiteral("empty"), {}, [] { return makeLevel(0); }});
    family.entries.push_back({QStringLiteral("QvOTFLevelIndicator"), QStringLiteral("three"), {}, [] { return makeLevel(3); }});
    family.entries.push_back({QStringLiteral("QvOTFLevelIndicatorCell"), QStringLiteral("five"), {}, makeLevelCell});
    family.entries.push_back({QStringLiteral("QvPlainLevelIndicator"), QStringLiteral("five"), {}, [] {
                                  auto level = std::make_unique<QvPlainLevelIndicator>();
                                  level->resize(160, 20);
                                  level->setMaxValue(8);
                                  level->setDoubleValue(5);
                                  return level;
                              }});
    const QSize vertical(int(QvScroller::scrollerWidth()), 200);
    family.entries.push_back({QStringLiteral("QvScroller"), QStringLiteral("vertical"), vertical,
                              [vertical] { return makeScroller(QRectF(QPointF(0, 0), vertical), 100); }});
    family.entries.push_back({QStringLiteral("QvScroller"), QStringLiteral("vertical-end"), vertical,
                              [vertical] { return makeScroller(QRectF(QPointF(0, 0), vertical), 300); }});
    family.entries.push_back({QStringLiteral("QvScroller"), QStringLiteral("horizontal"), vertical.transposed(),
                              [vertical] { return makeScroller(QRectF(QPointF(0, 0), vertical.transposed()), 150); }});
    family.entries.push_back({QStringLiteral("QvScroller"), QStringLiteral("scroll-area"), {220, 180}, makeScrollArea});
    return family;
}

QV_GALLERY_FAMILY(indicators)

} // namespace
} // namespace QvGalleryIndicators
