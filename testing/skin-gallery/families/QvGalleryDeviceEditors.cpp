// The device editors page: hot-spot keys in each of their markings over a
// small key picture, the mask view over a two-spot picture, a selection
// band being dragged, the numbered hover views, every effect swatch and
// the balloon, the pattern pop-up closed and open, and the calibration dial
// idle and calibrating. Each control
// is made by class name, and its delegate prints every call.
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainMenu.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpPatternButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvTransparentButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvTransparentKeyButtonCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvButtonMappingHoverView.h"
#include "frameworks/skin-toolkit/Classes/View/QvCalibrationControl.h"
#include "frameworks/skin-toolkit/Classes/View/QvEditView.h"
#include "frameworks/skin-toolkit/Classes/View/QvMaskView.h"
#include "frameworks/skin-toolkit/Classes/View/QvPrismelHoverPopupView.h"
#include "frameworks/skin-toolkit/Classes/View/QvPrismelHoverView.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "testing/skin-gallery/QvGalleryCatalog.h"

#include <QCoreApplication>
#include <QPainter>
#include <QWidgetAction>

#include <numbers>

namespace QvGalleryDeviceEditors {
namespace {

void log(const QString &className, const QString &call)
{
    QvGalleryCatalog::log(className + QStringLiteral(": ") + call);
}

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

// A plain device picture under the overlays: a dark plate with key caps.
class Picture final : public QWidget
{
public:
    explicit Picture(QSize size, bool keys = true)
        : _keys(keys)
    {
        resize(size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(35, 35, 38));
        if (!_keys)
            return;
        painter.setPen(QColor(90, 90, 95));
        painter.setBrush(QColor(55, 55, 60));
        for (const QObject *child : children()) {
            if (const auto *widget = qobject_cast<const QWidget *>(child))
                painter.drawRoundedRect(QRectF(widget->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        }
    }

private:
    bool _keys;
};

class ButtonPrinter final : public QvTransparentButtonDelegate
{
public:
    ButtonPrinter()
        : QvTransparentButtonDelegate({"mouseEnteredWithIdentifier", "mouseEnteredWithSender", "mouseMovedWithSender",
                                       "mouseExitedWithIdentifier", "mouseExitedWithSender",
                                       "deleteEventCallbackWithSender"})
    {
    }
    QString className;
    void mouseEnteredWithIdentifier(std::int64_t tag) override
    {
        log(className, QStringLiteral("mouseEnteredWithIdentifier %1").arg(tag));
    }
    void mouseEnteredWithSender(QvTransparentButton *b) override
    {
        log(className, QStringLiteral("mouseEnteredWithSender %1").arg(b->tag()));
        b->setNeedsDisplay();
    }
    void mouseMovedWithSender(QvTransparentButton *b) override
    {
        log(className, QStringLiteral("mouseMovedWithSender %1").arg(b->tag()));
    }
    void mouseExitedWithIdentifier(std::int64_t tag) override
    {
        log(className, QStringLiteral("mouseExitedWithIdentifier %1").arg(tag));
    }
    void mouseExitedWithSender(QvTransparentButton *b) override
    {
        log(className, QStringLiteral("mouseExitedWithSender %1").arg(b->tag()));
        b->setNeedsDisplay();
    }
    void deleteEventCallbackWithSender(QvTransparentButton *b) override
    {
        log(className, QStringLiteral("deleteEventCallbackWithSender %1").arg(b->tag()));
    }
};

struct KeyLook
{
    const char *look;
    const char *identifier;
    QSize size;
    int tag;
    void (*set)(QvTransparentButton &);
};

const KeyLook kKeyLooks[] = {
    {"plain", "Q", {40, 30}, 1, [](QvTransparentButton &) {}},
    {"hover", "Q", {40, 30}, 1, [](QvTransparentButton &b) { b.setIsMouseHovered(true); }},
    {"hover-disabled", "Q", {40, 30}, 1, [](QvTransparentButton &b) {
         b.setIsMouseHovered(true);
         b.setHighlightWithDisabledKey(true);
     }},
    {"covered", "Q", {40, 30}, 1, [](QvTransparentButton &b) {
         b.setIsMouseHovered(true);
         b.setMacroKeysCovered(true);
     }},
    {"highlight", "Q", {40, 30}, 1, [](QvTransparentButton &b) { b.setColorHighlight(Qt::red); }},
    {"selected", "Q", {40, 30}, 1, [](QvTransparentButton &b) {
         b.setSelectionKey(true);
         b.setColorHighlight(QColor(0, 120, 255));
     }},
    {"pattern", "Q", {40, 30}, 1, [](QvTransparentButton &b) { b.setHasPatternStyle(true); }},
    {"spacebar-selected", "SpaceBar", {120, 30}, 2, [](QvTransparentButton &b) {
         b.setSelectionKey(true);
         b.setColorHighlight(Qt::red);
     }},
    {"ths-selected", "THS", {60, 30}, 3, [](QvTransparentButton &b) {
         b.setSelectionKey(true);
         b.setColorHighlight(Qt::red);
     }},
    {"advanced-enter-pattern", "AdvancedENTER", {50, 60}, 4, [](QvTransparentButton &b) { b.setHasPatternStyle(true); }},
    {"enter-hover", "ENTER", {50, 70}, 5, [](QvTransparentButton &b) { b.setIsMouseHovered(true); }},
    {"underglow-left", "UNDERGLOW", {40, 30}, 100, [](QvTransparentButton &b) { b.setHasPatternStyle(true); }},
    {"underglow-right", "UNDERGLOW", {40, 30}, 300, [](QvTransparentButton &b) { b.setHasPatternStyle(true); }},
    {"selection-only", "SelectionOnlyKey", {40, 30}, 6, [](QvTransparentButton &b) { b.setColorHighlight(Qt::red); }},
    {"selection-only-selected", "SelectionOnlyKey", {40, 30}, 6, [](QvTransparentButton &b) { b.setSelectionKey(true); }},
};

// A key button as a nib makes it, over its picture.
std::unique_ptr<QWidget> makeKey(const QString &buttonClass, const KeyLook &look)
{
    const QString cellClass = QStringLiteral("QvTransparentKeyButtonCell");
    auto picture = std::make_unique<Picture>(look.size + QSize(20, 20));
    auto button = QvSkinToolkit::createWithCoder<QvTransparentButton>(
        buttonClass, {{"frame", QRectF(QPointF(10, 10), QSizeF(look.size))}, {"cellClass", cellClass},
                      {"identifier", QString::fromLatin1(look.identifier)}, {"tag", look.tag}});
    auto *holder = new DelegateHolder<ButtonPrinter>(button.get());
    holder->delegate.className = buttonClass;
    button->setTransparentButtonDelegate(&holder->delegate);
    look.set(*button);
    button.release()->setParent(picture.get());
    return picture;
}

class MaskPrinter final : public QvMaskViewDelegate
{
public:
    MaskPrinter()
        : QvMaskViewDelegate({"mouseEnteredWithIdentifier", "mouseEnteredWithSender", "mouseMovedWithSender",
                              "mouseExitedWithIdentifier", "mouseExitedWithSender", "mouseLeftClickWithSender"})
    {
    }
    void mouseEnteredWithIdentifier() override { log("QvMaskView", "mouseEnteredWithIdentifier"); }
    void mouseEnteredWithSender(QvMaskView *) override { log("QvMaskView", "mouseEnteredWithSender"); }
    void mouseMovedWithSender(QvMaskView *, const QString &hex) override { log("QvMaskView", "mouseMovedWithSender " + hex); }
    void mouseExitedWithIdentifier() override { log("QvMaskView", "mouseExitedWithIdentifier"); }
    void mouseExitedWithSender(QvMaskView *) override { log("QvMaskView", "mouseExitedWithSender"); }
    void mouseLeftClickWithSender(QvMaskView *, const QString &hex) override
    {
        log("QvMaskView", "mouseLeftClickWithSender " + hex);
    }
};

// Two hot spots, #00FF00 and #0000FF, drawn also on the picture so they show.
std::unique_ptr<QWidget> makeMask()
{
    auto picture = std::make_unique<Picture>(QSize(160, 60), false);
    QImage mask(80, 30, QImage::Format_RGB32);
    mask.fill(Qt::black);
    QPainter painter(&mask);
    painter.fillRect(5, 5, 30, 20, QColor(0, 255, 0));
    painter.fillRect(45, 5, 30, 20, QColor(0, 0, 255));
    painter.end();
    auto view = QvSkinToolkit::createWithCoder<QvMaskView>("QvMaskView", {{"frame", QRectF(0, 0, 160, 60)}});
    view->setBackgroundImage(mask);
    auto *holder = new DelegateHolder<MaskPrinter>(view.get());
    view->setMaskViewDelegate(&holder->delegate);
    // The picture shows the mask dimmed, so the hot spots can be found.
    auto *shown = new QWidget(picture.get());
    shown->setGeometry(0, 0, 160, 60);
    shown->setAutoFillBackground(true);
    QPalette palette;
    palette.setBrush(QPalette::Window, QBrush(mask.scaled(160, 60)));
    shown->setPalette(palette);
    view.release()->setParent(picture.get());
    return picture;
}

class EditPrinter final : public QvEditViewDelegate
{
public:
    EditPrinter()
        : QvEditViewDelegate({"selectionRectangle", "selectionRectangleEnded"})
    {
    }
    static QString text(const std::optional<QPainterPath> &path)
    {
        if (!path)
            return QStringLiteral("none");
        const QRectF r = path->boundingRect();
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    void selectionRectangle(const std::optional<QPainterPath> &path) override
    {
        log("QvEditView", "selectionRectangle " + text(path));
    }
    void selectionRectangleEnded(const std::optional<QPainterPath> &path) override
    {
        log("QvEditView", "selectionRectangleEnded " + text(path));
    }
};

std::unique_ptr<QWidget> makeEdit(bool dragging)
{
    auto view = QvSkinToolkit::createWithCoder<QvEditView>("QvEditView", {{"frame", QRectF(0, 0, 200, 100)}});
    auto *picture = new Picture(QSize(200, 100));
    for (int i = 0; i < 4; ++i) {
        auto *key = new QWidget(picture);
        key->setGeometry(10 + i * 46, 30, 40, 40);
    }
    picture->setParent(view.get());
    QImage cursor(16, 16, QImage::Format_ARGB32);
    cursor.fill(Qt::transparent);
    QPainter painter(&cursor);
    painter.setPen(Qt::white);
    painter.drawLine(5, 0, 5, 15);
    painter.drawLine(0, 15, 15, 15);
    painter.end();
    view->setCursorImage(cursor);
    auto *holder = new DelegateHolder<EditPrinter>(view.get());
    view->setEditViewDelegate(&holder->delegate);
    if (dragging) {
        view->mouseDown(QPointF(20, 20));
        view->mouseDragged(QPointF(120, 80));
    }
    return view;
}

std::unique_ptr<QWidget> makeHover(bool enabled, int button)
{
    auto picture = std::make_unique<Picture>(QSize(80, 80), false);
    auto view = QvSkinToolkit::createWithCoder<QvButtonMappingHoverView>(
        "QvButtonMappingHoverView", {{"frame", QRectF(0, 0, 80, 80)}});
    view->setEnabledForButton(enabled, button);
    view.release()->setParent(picture.get());
    return picture;
}

struct SwatchLook
{
    const char *look;
    const char *style;
    std::optional<QColor> first;
    std::optional<QColor> second;
};

const SwatchLook kSwatchLooks[] = {
    {"spectrum-wave", "SPECTRUM_WAVE", {}, {}},
    {"spectrum-ripple", "SPECTRUM_RIPPLE", {}, {}},
    {"banana", "BANANA", {}, {}},
    {"inward", "INWARD", {}, {}},
    {"sunset", "SUNSET", {}, {}},
    {"monochrome", "MONOCHROME", QColor(Qt::red), {}},
    {"static", "STATIC", QColor(30, 140, 255), {}},
    {"breathing", "BREATHING", QColor(Qt::red), QColor(Qt::blue)},
    {"breathing-random", "BREATHING", QColor(Qt::red), {}},
    {"spectrum-cycling", "SPECTRUM CYCLING", {}, {}},
    {"unknown", "monochrome", {}, {}},
};

std::unique_ptr<QWidget> makeSwatch(const SwatchLook &look)
{
    auto view = QvSkinToolkit::createWithCoder<QvPrismelHoverView>("QvPrismelHoverView", {{"frame", QRectF(0, 0, 120, 24)}});
    view->setViewStyleUsingName(QString::fromLatin1(look.style), look.first, look.second);
    return view;
}

std::unique_ptr<QWidget> makeCustomSwatch()
{
    auto view = QvSkinToolkit::createWithCoder<QvPrismelHoverView>("QvPrismelHoverView", {{"frame", QRectF(0, 0, 120, 24)}});
    view->setViewStyleWithCustomColors(QList<QColor> {QColor(255, 0, 128), QColor(255, 200, 0), QColor(0, 200, 255)},
                                       QList<double> {0.0, 0.4, 1.0});
    // The stops arrive through the main queue.
    QCoreApplication::processEvents();
    return view;
}

std::unique_ptr<QWidget> makeBalloon()
{
    auto picture = std::make_unique<Picture>(QSize(100, 60), false);
    auto view = QvSkinToolkit::createWithCoder<QvPrismelHoverPopupView>(
        "QvPrismelHoverPopupView", {{"frame", QRectF(10, 5, 80, 50)}});
    view.release()->setParent(picture.get());
    return picture;
}

class DialPrinter final : public QvCalibrationControlDelegate
{
public:
    DialPrinter()
        : QvCalibrationControlDelegate({"applyNewRadianAngle", "mouseLeftClickWithSender"})
    {
    }
    void applyNewRadianAngle(double angle, int channel) override
    {
        log("QvCalibrationControl", QStringLiteral("applyNewRadianAngle %1 %2").arg(angle).arg(channel));
    }
    void mouseLeftClickWithSender(QvCalibrationControl *, const QString &hex) override
    {
        log("QvCalibrationControl", "mouseLeftClickWithSender " + hex);
    }
};

// The listener at the centre and the circle of channel positions.
class DialPicture final : public QWidget
{
public:
    DialPicture() { resize(160, 160); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(35, 35, 38));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(90, 90, 95));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(80, 80), 60, 60);
        painter.setBrush(QColor(70, 70, 75));
        painter.drawEllipse(QPointF(80, 80), 12, 12);
    }
};

// Channel directions in degrees: front right, side right, rear right, rear
// left, side left, front left, centre (0 is straight ahead).
constexpr double kChannelDegrees[] = {-30, -90, -135, 135, 90, 30, 0};

std::unique_ptr<QWidget> makeDial(int current)
{
    auto dial = QvSkinToolkit::createWithCoder<QvCalibrationControl>("QvCalibrationControl",
                                                                     {{"frame", QRectF(0, 0, 160, 160)}});
    dial->awakeFromNib();
    QList<QvCalibrationControl::Channel> channels;
    QImage hotSpots(160, 160, QImage::Format_RGB32);
    hotSpots.fill(Qt::black);
    QVariantMap dict;
    const char *keys[] = {"FR_InnerColor", "SR_InnerColor", "RR_InnerColor", "RL_InnerColor",
                          "SL_InnerColor", "FL_InnerColor", "C_InnerColor"};
    for (int i = 0; i < 7; ++i) {
        auto channel = std::make_shared<QvChannelCalibration>();
        channel->mChannel = i;
        const double radians = QvCalibrationControl::degreesToRadians(kChannelDegrees[i]);
        channel->mAngle = static_cast<float>(radians + (i == current ? 0.2 : 0.0));
        channel->mAngleMinimum = static_cast<float>(radians - 0.5);
        channel->mAngleMaximum = static_cast<float>(radians + 0.5);
        channel->mPositionControlRect = QRectF(75, 75, 10, 10);
        channel->mRadiusControlRect = QRectF(0, 0, 120, 120);
        channel->mAngleControlRect = QRectF(0, 0, 6, 6);
        channel->mShouldDrawTick = true;
        channel->mCalibrated = i % 2 == 1;
        channels.append(channel);
        // Its region: a disc on the circle at its direction (image rows run up).
        const QColor color(40 + i * 30, 200 - i * 20, 60 + i * 25);
        const QPointF centre(80 + 60 * std::cos(radians), 80 + 60 * std::sin(radians));
        QPainter painter(&hotSpots);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QPointF(centre.x(), 159 - centre.y()), 18, 18);
        dict.insert(QString::fromLatin1(keys[i]), QVariantMap {{"value", color.name().toUpper()}});
    }
    dial->setChannelList(channels, 10, 120, 6, 0, QList<double>(std::begin(kChannelDegrees), std::end(kChannelDegrees)));
    dial->setHotSpotImage(hotSpots);
    dial->setHotSpotDict(dict);
    dial->setMCurrentChannelCalibrated(current);
    auto *holder = new DelegateHolder<DialPrinter>(dial.get());
    dial->setCalibrationControlDelegate(&holder->delegate);
    if (current >= 0) {
        // The pointer over the current channel's region.
        const double radians = QvCalibrationControl::degreesToRadians(kChannelDegrees[current]) + 0.1;
        dial->mouseMoved(dial->controlToView().map(QPointF(80 + 60 * std::cos(radians), 80 + 60 * std::sin(radians))));
    }
    auto picture = std::make_unique<DialPicture>();
    dial.release()->setParent(picture.get());
    return picture;
}

// A pattern pop-up filled as a plug-in fills it, its action printed.
QvPopUpPatternButton *makePatternButton(QWidget *parent, bool pullDown)
{
    auto button = QvSkinToolkit::createWithCoder<QvPopUpPatternButton>("QvPopUpPatternButton",
                                                                        {{"frame", QRectF(0, 0, 160, 28)}});
    button->setPullsDown(pullDown);
    for (const char *name : {"SPECTRUM_WAVE", "SPECTRUM_RIPPLE", "BANANA", "INWARD", "SUNSET", "MONOCHROME"})
        button->addItemWithTitle(QString::fromLatin1(name));
    button->addItemWithTitle("CUSTOM", {QColor(255, 0, 128), QColor(0, 200, 255)}, {0.0, 1.0}, true);
    button->setTarget(button.get());
    button->setAction([](QvPlainPopUpButton *sender) {
        log("QvPopUpPatternButton", "action " + sender->titleOfSelectedItem());
    });
    button->setParent(parent);
    return button.release();
}

std::unique_ptr<QWidget> makePatternFace(bool pullDown, int selected, bool disabled)
{
    auto holder = std::make_unique<Picture>(QSize(180, 40), false);
    QvPopUpPatternButton *button = makePatternButton(holder.get(), pullDown);
    button->move(10, 6);
    button->selectItemAtIndex(selected);
    button->setEnabled(!disabled);
    return holder;
}

// The button with its menu open below it, one row highlighted.
class PatternMenu final : public QWidget
{
public:
    explicit PatternMenu(int highlighted)
    {
        _button = makePatternButton(this, false);
        QvPlainMenu *menu = _button->menu();
        menu->ensurePolished();
        menu->resize(menu->sizeHint());
        menu->setActiveAction(_button->itemAtIndex(highlighted)->widgetAction());
        resize(sizeHint());
    }

    [[nodiscard]] QSize sizeHint() const override { return {160, 28 + _button->menu()->height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        _button->menu()->render(&painter, QPoint(0, 28), QRegion(), QWidget::DrawChildren);
    }

private:
    QvPopUpPatternButton *_button = nullptr; // a child
};

QvGalleryFamily deviceEditors()
{
    QvGalleryFamily family;
    family.order = 71;
    family.title = QStringLiteral("Device editors");
    for (const KeyLook &look : kKeyLooks) {
        family.entries.push_back({QStringLiteral("QvTransparentKeyButtonCell"), QString::fromLatin1(look.look), {},
                                  [&look] { return makeKey(QStringLiteral("QvTransparentButton"), look); }});
    }
    for (const char *name : {"QvTransparentQvKeyButton", "QvTransparentKeyButton"}) {
        const QString className = QString::fromLatin1(name);
        family.entries.push_back({className, QStringLiteral("hover"), {},
                                  [className] { return makeKey(className, kKeyLooks[1]); }});
    }
    family.entries.push_back({QStringLiteral("QvTransparentButtonCell"), QStringLiteral("normal"), {}, [] {
                                  auto picture = std::make_unique<Picture>(QSize(60, 50));
                                  auto button = QvSkinToolkit::createWithCoder<QvTransparentButton>(
                                      "QvTransparentButton", {{"frame", QRectF(10, 10, 40, 30)}, {"title", "HIDDEN"}});
                                  auto *holder = new DelegateHolder<ButtonPrinter>(button.get());
                                  holder->delegate.className = QStringLiteral("QvTransparentButton");
                                  button->setTransparentButtonDelegate(&holder->delegate);
                                  button->setSelectionKey(true);
                                  button.release()->setParent(picture.get());
                                  return picture;
                              }});
    family.entries.push_back({QStringLiteral("QvMaskView"), QStringLiteral("two-spots"), {}, makeMask});
    family.entries.push_back({QStringLiteral("QvEditView"), QStringLiteral("dragging"), {}, [] { return makeEdit(true); }});
    family.entries.push_back({QStringLiteral("QvEditView"), QStringLiteral("idle"), {}, [] { return makeEdit(false); }});
    const QString hover = QStringLiteral("QvButtonMappingHoverView");
    family.entries.push_back({hover, QStringLiteral("enabled"), {}, [] { return makeHover(true, 1); }});
    family.entries.push_back({hover, QStringLiteral("disabled-3"), {}, [] { return makeHover(false, 3); }});
    family.entries.push_back({hover, QStringLiteral("disabled-7"), {}, [] { return makeHover(false, 7); }});
    for (const SwatchLook &look : kSwatchLooks) {
        family.entries.push_back({QStringLiteral("QvPrismelHoverView"), QString::fromLatin1(look.look), {},
                                  [&look] { return makeSwatch(look); }});
    }
    family.entries.push_back({QStringLiteral("QvPrismelHoverView"), QStringLiteral("custom"), {}, makeCustomSwatch});
    family.entries.push_back({QStringLiteral("QvPrismelHoverPopupView"), QStringLiteral("normal"), {}, makeBalloon});
    const QString pattern = QStringLiteral("QvPopUpPatternButton");
    family.entries.push_back({pattern, QStringLiteral("sunset"), {}, [] { return makePatternFace(false, 4, false); }});
    family.entries.push_back({pattern, QStringLiteral("custom"), {}, [] { return makePatternFace(false, 6, false); }});
    family.entries.push_back({pattern, QStringLiteral("pulldown"), {}, [] { return makePatternFace(true, 0, false); }});
    family.entries.push_back({pattern, QStringLiteral("none-selected"), {}, [] { return makePatternFace(false, -1, false); }});
    family.entries.push_back({pattern, QStringLiteral("disabled"), {}, [] { return makePatternFace(false, 2, true); }});
    family.entries.push_back({QStringLiteral("QvPopUpPatternMenuItemView"), QStringLiteral("open-first"), {},
                              [] { return std::make_unique<PatternMenu>(0); }});
    family.entries.push_back({QStringLiteral("QvPopUpPatternMenuItemView"), QStringLiteral("open-last"), {},
                              [] { return std::make_unique<PatternMenu>(6); }});
    family.entries.push_back({QStringLiteral("QvCalibrationControl"), QStringLiteral("idle"), {}, [] { return makeDial(-1); }});
    family.entries.push_back({QStringLiteral("QvCalibrationControl"), QStringLiteral("calibrating"), {},
                              [] { return makeDial(5); }});
    return family;
}

QV_GALLERY_FAMILY(deviceEditors)

} // namespace
} // namespace QvGalleryDeviceEditors
