// The sliders page: the four sensitivity-stage sliders in single and stage
// mode, split and not, at extreme values and disabled; the five horizontal
// single-value cells in a QvSlider, the pressed-knob slider, the dial, the
// two vertical cells and the transparency slider over a checkerboard. Each
// is made as a nib makes it, and its delegate prints every call.
#include "frameworks/skin-toolkit/Classes/Slider/QvCircularSlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvMultipleHandleSlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvNewMultipleHandleSlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvNewSensitivityStagesSlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvPrismelSlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvSensitivityStagesSlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvSlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvTransparencySlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvVerticalSlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvVerticalSliderCell.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "testing/skin-gallery/QvGalleryCatalog.h"

#include <QLinearGradient>
#include <QPainter>

namespace QvGallerySliders {
namespace {

// Keeps a delegate alive as long as the slider it serves.
template<class Delegate>
class DelegateHolder final : public QObject
{
public:
    explicit DelegateHolder(QObject *owner)
        : QObject(owner)
    {
    }
    Delegate delegate;
};

void log(const QString &className, const QString &call)
{
    QvGalleryCatalog::log(className + QStringLiteral(": ") + call);
}

// Prints every call of a stage slider's protocol.
template<class Protocol>
class StagePrinter final : public Protocol
{
public:
    StagePrinter()
        : Protocol({"xDPIStageValueMovedAtIndex", "yDPIStageValueMovedAtIndex", "xDPIValueChange", "yDPIValueChange",
                    "xDPIValueTracked", "yDPIValueTracked", "addedXSensitivityStage", "removedXSensitivityStage"})
    {
    }
    QString className;
    void xDPIStageValueMovedAtIndex(std::uint64_t i, double v) override
    {
        log(className, QStringLiteral("xDPIStageValueMovedAtIndex %1 %2").arg(i).arg(v));
    }
    void yDPIStageValueMovedAtIndex(std::uint64_t i, double v) override
    {
        log(className, QStringLiteral("yDPIStageValueMovedAtIndex %1 %2").arg(i).arg(v));
    }
    void xDPIValueChange(double v) override { log(className, QStringLiteral("xDPIValueChange %1").arg(v)); }
    void yDPIValueChange(double v) override { log(className, QStringLiteral("yDPIValueChange %1").arg(v)); }
    void xDPIValueTracked(double v) override { log(className, QStringLiteral("xDPIValueTracked %1").arg(v)); }
    void yDPIValueTracked(double v) override { log(className, QStringLiteral("yDPIValueTracked %1").arg(v)); }
    void addedXSensitivityStage(const QVariant &) override { log(className, QStringLiteral("addedXSensitivityStage")); }
    void removedXSensitivityStage(const QVariant &) override { log(className, QStringLiteral("removedXSensitivityStage")); }
};

// Prints both calls of a single-value slider's protocol.
template<class Protocol, class Control>
class ValuePrinter final : public Protocol
{
public:
    ValuePrinter()
        : Protocol({"sliderMovedWithValue", "sliderValueChanged"})
    {
    }
    QString className;
    void sliderMovedWithValue(double v, Control *) override
    {
        log(className, QStringLiteral("sliderMovedWithValue %1").arg(v));
    }
    void sliderValueChanged(double v, Control *) override
    {
        log(className, QStringLiteral("sliderValueChanged %1").arg(v));
    }
};

template<class Protocol, class Slider, class Setter>
void printStageCalls(Slider *slider, const QString &className, Setter setter)
{
    auto *holder = new DelegateHolder<StagePrinter<Protocol>>(slider);
    holder->delegate.className = className;
    (slider->*setter)(&holder->delegate);
}

// A stage slider as a nib makes it: 100 to 16000 DPI in steps of 100.
std::unique_ptr<QvStageSlider> makeStageSlider(const QString &className)
{
    auto slider = QvSkinToolkit::createWithCoder<QvStageSlider>(
        className, {{"frame", QRectF(0, 0, 340, 28)}, {"minValue", 100.0}, {"maxValue", 16000.0},
                    {"numberOfTickMarks", 160}});
    if (!slider)
        return slider;
    if (auto *s = dynamic_cast<QvMultipleHandleSlider *>(slider.get()))
        printStageCalls<QvMultipleHandleSliderDelegate>(s, className, &QvMultipleHandleSlider::setMultipleSliderDelegate);
    if (auto *s = dynamic_cast<QvSensitivityStagesSlider *>(slider.get()))
        printStageCalls<QvSensitivityStagesSliderDelegate>(s, className,
                                                           &QvSensitivityStagesSlider::setSensitivityStageSliderDelegate);
    if (auto *s = dynamic_cast<QvNewSensitivityStagesSlider *>(slider.get()))
        printStageCalls<QvNewSensitivityStagesSliderDelegate>(
            s, className, &QvNewSensitivityStagesSlider::setSensitivityStageSliderDelegate);
    if (auto *s = dynamic_cast<QvNewMultipleHandleSlider *>(slider.get()))
        printStageCalls<QvNewMultipleHandleSliderDelegate>(s, className,
                                                           &QvNewMultipleHandleSlider::setMultipleSliderDelegate);
    return slider;
}

struct StageLook
{
    const char *name;
    bool stages;
    bool split;
    std::vector<double> values; // the stages after the first (800)
    double sensitivity;
    bool disabled = false;
};

const StageLook kStageLooks[] = {
    {"single", false, false, {}, 1000},
    {"single-split", false, true, {}, 3200},
    {"single-extremes", false, true, {}, 16000},
    {"stages", true, true, {3200, 6400, 12000}, 1000},
    {"stages-unsplit", true, false, {4000, 9000}, 2400},
    {"stages-extremes", true, true, {12000, 16000}, 16000},
    {"disabled", true, true, {4000, 9000}, 1000, true},
};

const char *const kStageSliders[] = {"QvMultipleHandleSlider", "QvSensitivityStagesSlider",
                                     "QvNewSensitivityStagesSlider", "QvNewMultipleHandleSlider"};

std::unique_ptr<QWidget> makeStageEntry(const QString &className, const StageLook &look)
{
    auto slider = makeStageSlider(className);
    for (double v : look.values)
        slider->addSliderKnobWithValue(v);
    if (QString::fromLatin1(look.name) == QStringLiteral("stages-extremes"))
        slider->setSliderStageXValueAtIndex(0, 100);
    slider->setShowXandYStages(look.stages);
    slider->setShowYSensitivity(look.split);
    slider->setSensitivity(look.sensitivity);
    slider->setYSensitivity(look.split ? 950 : look.sensitivity);
    if (look.stages && look.split)
        slider->setSliderStageYValueAtIndex(1, 2400);
    slider->setActiveDPIStage(1);
    slider->setEnabled(!look.disabled);
    return slider;
}

// A single-value slider as a nib makes it, with its delegate printing.
template<class Slider, class Protocol>
std::unique_ptr<Slider> makeValueSlider(const QString &className, const QVariantMap &values)
{
    auto slider = QvSkinToolkit::createWithCoder<Slider>(className, values);
    if (!slider)
        return slider;
    auto *holder = new DelegateHolder<ValuePrinter<Protocol, Slider>>(slider.get());
    holder->delegate.className = className;
    slider->setSliderDelegate(&holder->delegate);
    return slider;
}

struct ValueLook
{
    const char *name;
    double value;
    bool ticks;
    qint64 valueLocation;
    bool numberLabels = true;
    bool disabled = false;
};

const ValueLook kValueLooks[] = {
    {"normal", 2, false, 0},          {"ticks", 3, true, 1},    {"value-below", 1, true, 2},
    {"minimum", 0, true, 0},          {"maximum", 4, true, 0},  {"no-labels", 2.5, true, 0, false},
    {"disabled", 2, true, 1, true, true},
};

const char *const kHorizontalCells[] = {"QvSliderCell", "QvColorSliderCell", "QvColorRangeSliderCell",
                                        "QvFrequencySliderCell", "QvPrismelSliderCell"};

std::unique_ptr<QWidget> makeHorizontalEntry(const QString &cellClass, const ValueLook &look)
{
    const QVariantMap nib {{"frame", QRectF(0, 0, 240, 21)}, {"cellClass", cellClass}, {"minValue", 0.0},
                           {"maxValue", 4.0}, {"numberOfTickMarks", 5}, {"doubleValue", look.value}};
    std::unique_ptr<QvPlainSlider> made;
    if (cellClass == QStringLiteral("QvPrismelSliderCell")) {
        made = makeValueSlider<QvPrismelSlider, QvPrismelSliderDelegate>(QStringLiteral("QvPrismelSlider"), nib);
    } else {
        auto slider = makeValueSlider<QvSlider, QvSliderDelegate>(QStringLiteral("QvSlider"), nib);
        slider->setDisplayValueLocation(look.valueLocation);
        slider->setShowNumberLabels(look.numberLabels);
        made = std::move(slider);
    }
    if (auto *cell = dynamic_cast<QvReportingSliderCell *>(made->cell()))
        cell->setDisplayTickMarks(look.ticks);
    made->setEnabled(!look.disabled);
    return made;
}

std::unique_ptr<QWidget> makeDial(double value, bool disabled, double maximum = 100)
{
    auto dial = makeValueSlider<QvCircularSlider, QvCircularSliderDelegate>(
        QStringLiteral("QvCircularSlider"),
        {{"frame", QRectF(0, 0, 100, 70)}, {"minValue", 0.0}, {"maxValue", maximum}, {"doubleValue", value}});
    dial->setEnabled(!disabled);
    return dial;
}

std::unique_ptr<QWidget> makeVertical(const QString &cellClass, double value, bool disabled)
{
    auto slider = QvSkinToolkit::createWithCoder<QvVerticalSlider>(
        QStringLiteral("QvVerticalSlider"),
        {{"frame", QRectF(0, 0, 30, 220)}, {"cellClass", cellClass}, {"minValue", 1.0}, {"maxValue", 12.0},
         {"numberOfTickMarks", 12}, {"doubleValue", value}});
    if (auto *cell = dynamic_cast<QvVerticalSliderCell *>(slider->cell()))
        cell->setDisplayTickMarks(true);
    slider->setEnabled(!disabled);
    return slider;
}

// The transparency slider's pieces, drawn in code as a plug-in hands them in.
QvSkinImage makeImage(QSize size, const std::function<void(QPainter &, QRect)> &paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paint(painter, image.rect());
    return QvSkinImage(image, QvImageRole::Decoration, QStringLiteral("gallery"));
}

// A bar piece: a strip 6 high in the middle of a 16-high image, so that
// the bar, placed by the image's height, lines up with the knob.
QvSkinImage fade(QColor from, QColor to)
{
    return makeImage({40, 16}, [from, to](QPainter &painter, QRect rect) {
        QLinearGradient gradient(rect.topLeft(), rect.topRight());
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        painter.fillRect(QRect(0, 5, rect.width(), 6), gradient);
    });
}

// A checkerboard behind the slider, so its translucent pieces show as such.
class Checkerboard final : public QWidget
{
public:
    explicit Checkerboard(std::unique_ptr<QvTransparencySlider> slider)
    {
        slider->setParent(this);
        slider->move(0, 0);
        resize(slider->size());
        slider.release();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        constexpr int kSquare = 6;
        for (int y = 0; y < height(); y += kSquare) {
            for (int x = 0; x < width(); x += kSquare)
                painter.fillRect(x, y, kSquare, kSquare, ((x + y) / kSquare) % 2 ? QColor(90, 90, 90) : QColor(160, 160, 160));
        }
    }
};

std::unique_ptr<QWidget> makeTransparency(double value, bool images)
{
    auto slider = makeValueSlider<QvTransparencySlider, QvTransparencySliderDelegate>(
        QStringLiteral("QvTransparencySlider"),
        {{"frame", QRectF(0, 0, 220, 21)}, {"minValue", 0.0}, {"maxValue", 100.0}, {"doubleValue", value}});
    if (images) {
        slider->setKnobImage(makeImage({14, 14}, [](QPainter &painter, QRect rect) {
            painter.setPen(QPen(Qt::white, 1.5));
            painter.setBrush(QColor(0, 200, 0, 200));
            painter.drawEllipse(QRectF(rect).adjusted(1, 1, -1, -1));
        }));
        slider->setBarFillBeforeKnobImage(fade(QColor(0, 200, 0, 230), QColor(0, 200, 0, 230)));
        slider->setBarFillImage(fade(QColor(255, 255, 255, 60), QColor(255, 255, 255, 60)));
        slider->setBarLeftAgeImage(fade(QColor(0, 200, 0, 40), QColor(0, 200, 0, 230)));
        slider->setBarRightAgeImage(fade(QColor(255, 255, 255, 60), QColor(255, 255, 255, 0)));
    }
    return std::make_unique<Checkerboard>(std::move(slider));
}

QvGalleryFamily sliders()
{
    QvGalleryFamily family;
    family.order = 61;
    family.title = QStringLiteral("Sliders");
    for (const char *name : kStageSliders) {
        for (const StageLook &look : kStageLooks) {
            family.entries.push_back({QString::fromLatin1(name), QString::fromLatin1(look.name), {},
                                      [name, &look] { return makeStageEntry(QString::fromLatin1(name), look); }});
        }
    }
    for (const char *cell : kHorizontalCells) {
        for (const ValueLook &look : kValueLooks) {
            family.entries.push_back({QString::fromLatin1(cell), QString::fromLatin1(look.name), {},
                                      [cell, &look] { return makeHorizontalEntry(QString::fromLatin1(cell), look); }});
        }
    }
    const QString dial = QStringLiteral("QvCircularSlider");
    family.entries.push_back({dial, QStringLiteral("minimum"), {}, [] { return makeDial(0, false); }});
    family.entries.push_back({dial, QStringLiteral("quarter"), {}, [] { return makeDial(25, false); }});
    family.entries.push_back({dial, QStringLiteral("half"), {}, [] { return makeDial(50, false); }});
    family.entries.push_back({dial, QStringLiteral("no-range"), {}, [] { return makeDial(0, false, 0); }});
    family.entries.push_back({dial, QStringLiteral("disabled"), {}, [] { return makeDial(50, true); }});
    for (const char *cell : {"QvVerticalSliderCell", "NSNoBarVerticalSliderCell"}) {
        const QString name = QString::fromLatin1(cell);
        family.entries.push_back({name, QStringLiteral("minimum"), {}, [name] { return makeVertical(name, 1, false); }});
        family.entries.push_back({name, QStringLiteral("normal"), {}, [name] { return makeVertical(name, 5, false); }});
        family.entries.push_back({name, QStringLiteral("maximum"), {}, [name] { return makeVertical(name, 12, false); }});
        family.entries.push_back({name, QStringLiteral("disabled"), {}, [name] { return makeVertical(name, 5, true); }});
    }
    const QString transparency = QStringLiteral("QvTransparencySlider");
    family.entries.push_back({transparency, QStringLiteral("minimum"), {}, [] { return makeTransparency(0, true); }});
    family.entries.push_back({transparency, QStringLiteral("normal"), {}, [] { return makeTransparency(40, true); }});
    family.entries.push_back({transparency, QStringLiteral("maximum"), {}, [] { return makeTransparency(100, true); }});
    family.entries.push_back({transparency, QStringLiteral("plain"), {}, [] { return makeTransparency(40, false); }});
    return family;
}

QV_GALLERY_FAMILY(sliders)

} // namespace
} // namespace QvGallerySliders
