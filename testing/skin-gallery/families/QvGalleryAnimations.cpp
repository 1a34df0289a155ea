// The panels and animations page: the decorative views, the colour well in
// its looks, a running spinner, both turn tables with a button for each
// direction, a breathing button, a flashing view and a cycling text. Each
// animation starts as it is made and is grabbed once its first frame shows;
// live, the buttons start the turns and the breathing button's click
// starts or stops its pulse.
#include "frameworks/skin-toolkit/Classes/Progress/QvCircularProgressView.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinResources.h"
#include "frameworks/skin-toolkit/Classes/View/QvAnimatingTextView.h"
#include "frameworks/skin-toolkit/Classes/View/QvBackgroundView.h"
#include "frameworks/skin-toolkit/Classes/View/QvBlackWithWhiteBorderView.h"
#include "frameworks/skin-toolkit/Classes/View/QvBorderView.h"
#include "frameworks/skin-toolkit/Classes/View/QvBreathingButton.h"
#include "frameworks/skin-toolkit/Classes/View/QvColorWell.h"
#include "frameworks/skin-toolkit/Classes/View/QvColoredView.h"
#include "frameworks/skin-toolkit/Classes/View/QvFlashingView.h"
#include "frameworks/skin-toolkit/Classes/View/QvMicNotificationView.h"
#include "frameworks/skin-toolkit/Classes/View/QvPictureLayer.h"
#include "frameworks/skin-toolkit/Classes/View/QvToolbarView.h"
#include "frameworks/skin-toolkit/Classes/View/QvTurnTableView.h"
#include "frameworks/skin-toolkit/Classes/View/QvTurnTableWithThreeView.h"
#include "frameworks/skin-toolkit/Classes/View/QvViewWithBackgroundImage.h"
#include "frameworks/skin-toolkit/Classes/View/QvVolumentOSDView.h"
#include "testing/skin-gallery/QvGalleryCatalog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QThread>

#include <functional>

namespace QvGalleryAnimations {
namespace {

const QSize kPanelSize(120, 60);
const QSize kWellSize(44, 24);
const QSize kFrameViewSize(64, 64);
constexpr int kButtonHeight = 24;
constexpr int kFirstFrameWaitMs = 1500;

// The frame folder the toolkit ships, as the configurator names it.
QString frameFolder()
{
    return QvSkinResources::resourceFolder() + QStringLiteral("/CircularProgressIndicator");
}

QString galleryPicture(const QString &name)
{
    return QvSkinResources::pathForResource(name, QStringLiteral("png"));
}

// Runs the event loop until the condition holds (at most a while), so that
// a grab shows an animation's first frame.
void waitUntil(const std::function<bool()> &condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < kFirstFrameWaitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    }
}

template <typename View>
std::unique_ptr<QWidget> panel(const std::function<void(View &)> &setUp = {})
{
    auto view = std::make_unique<View>();
    view->resize(kPanelSize);
    if (setUp)
        setUp(*view);
    return view;
}

// A sample image of stripes for the picture view.
QImage stripes()
{
    QImage image(60, 30, QImage::Format_ARGB32);
    image.fill(QColor(200, 60, 40));
    QPainter painter(&image);
    for (int x = 0; x < 60; x += 12)
        painter.fillRect(x, 0, 6, 30, QColor(40, 90, 200));
    return image;
}

std::unique_ptr<QWidget> colorWell(const QColor &color, bool enabled)
{
    auto well = std::make_unique<QvColorWell>();
    well->resize(kWellSize);
    well->setColor(color);
    well->setEnabled(enabled);
    QObject::connect(well.get(), &QvPlainColorWell::colorChanged,
                     [](const QColor &chosen) { QvGalleryCatalog::log("QvColorWell: " + chosen.name(QColor::HexArgb)); });
    return well;
}

// A holder for an animated view (which shows and hides itself) and the
// buttons under it.
struct Holder
{
    std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
    int buttons = 0;

    void addButton(const QString &title, const std::function<void()> &pressed)
    {
        auto *button = new QPushButton(title, widget.get());
        button->setGeometry(buttons * 62, kFrameViewSize.height() + 4, 60, kButtonHeight);
        QObject::connect(button, &QPushButton::clicked, pressed);
        ++buttons;
    }

    std::unique_ptr<QWidget> finish()
    {
        widget->resize(std::max(kFrameViewSize.width(), buttons * 62), kFrameViewSize.height() + 4 + kButtonHeight);
        return std::move(widget);
    }
};

std::unique_ptr<QWidget> spinner()
{
    Holder holder;
    auto *view = new QvCircularProgressView(holder.widget.get());
    view->setGeometry(QRect(QPoint(), kFrameViewSize));
    view->initializeViewWithImagePath(frameFolder(), QStringLiteral("load"), 0.07f);
    view->startAnimation();
    const int before = view->fallbackStep();
    waitUntil([view, before] { return !view->currentPicture().isNull() || view->fallbackStep() > before; });
    holder.addButton(QStringLiteral("Start"), [view] { view->startAnimation(); });
    holder.addButton(QStringLiteral("Stop"), [view] { view->stopAnimation(); });
    return holder.finish();
}

std::unique_ptr<QWidget> turnTable()
{
    Holder holder;
    auto *view = new QvTurnTableView(holder.widget.get());
    view->setGeometry(QRect(QPoint(), kFrameViewSize));
    view->initializeViewWithImagePath(frameFolder(), QStringLiteral("load"), 0.1f);
    view->animateForward();
    waitUntil([view] { return !view->currentPicture().isNull() || !view->isAnimating(); });
    holder.addButton(QStringLiteral("Forward"), [view] { view->animateForward(); });
    holder.addButton(QStringLiteral("Back"), [view] { view->animateBackward(); });
    return holder.finish();
}

std::unique_ptr<QWidget> threeViewTurnTable()
{
    Holder holder;
    auto *view = new QvTurnTableWithThreeView(holder.widget.get());
    view->setGeometry(QRect(QPoint(), kFrameViewSize));
    view->initializeViewWithImagePath(frameFolder(), 5, QStringLiteral("load"), 0.1f);
    view->animateToRightView();
    waitUntil([view] { return !view->currentPicture().isNull() || !view->isAnimating(); });
    holder.addButton(QStringLiteral("Left"), [view] { view->animateToLeftView(); });
    holder.addButton(QStringLiteral("Centre"), [view] { view->animateToCenterView(); });
    holder.addButton(QStringLiteral("Right"), [view] { view->animateToRightView(); });
    return holder.finish();
}

std::unique_ptr<QWidget> breathingButton()
{
    Holder holder;
    auto *button = new QvBreathingButton(holder.widget.get());
    button->setGeometry(0, 20, 66, 17);
    button->setTitle(QStringLiteral("UPDATE"));
    button->initializeBreathing(galleryPicture(QStringLiteral("QvGalleryBreathing")));
    button->startBreathing();
    QObject::connect(button, &QvControl::action, [button] {
        if (button->isBreathing())
            button->stopBreathing();
        else
            button->startBreathing();
    });
    // The first frame with the image on the way in.
    waitUntil([button] { return button->breathingLayer()->presentedOpacity() >= 0.3; });
    return holder.finish();
}

std::unique_ptr<QWidget> flashingView()
{
    Holder holder;
    auto *view = new QvFlashingView(holder.widget.get());
    view->setGeometry(24, 24, 16, 16);
    view->initializeFlashing(galleryPicture(QStringLiteral("QvGalleryFlashing")), 0.6f);
    view->startFlashing();
    waitUntil([view] { return view->flashingLayer()->presentedOpacity() >= 0.3; });
    holder.addButton(QStringLiteral("Flash"), [view] { view->startFlashing(); });
    holder.addButton(QStringLiteral("Stop"), [view] { view->stopFlashing(); });
    return holder.finish();
}

std::unique_ptr<QWidget> cyclingText()
{
    auto holder = std::make_unique<QWidget>();
    holder->resize(180, 30);
    auto *view = new QvAnimatingTextView(holder.get());
    view->setGeometry(4, 4, 172, 22);
    view->initializeViewWithTextArray({QStringLiteral("Connecting"), QStringLiteral("Connecting."),
                                       QStringLiteral("Connecting..")},
                                      1.0f, 14);
    view->startAnimation();
    waitUntil([view] { return !view->string().isEmpty(); });
    return holder;
}

QvGalleryFamily animations()
{
    QvGalleryFamily family;
    family.order = 90;
    family.title = QStringLiteral("Panels and animations");
    auto add = [&family](const char *className, const char *look, std::function<std::unique_ptr<QWidget>()> make) {
        family.entries.push_back({QString::fromLatin1(className), QString::fromLatin1(look), QSize(), std::move(make)});
    };
    add("QvColoredView", "normal", [] {
        return panel<QvColoredView>([](QvColoredView &v) { v.initWithFrameAndColor(QRectF(QPointF(), kPanelSize), QColor(40, 110, 190)); });
    });
    add("QvColoredView", "bordered", [] {
        return panel<QvColoredView>([](QvColoredView &v) {
            v.initWithFrameAndColor(QRectF(QPointF(), kPanelSize), QColor(40, 110, 190));
            v.setHasBorder(true);
        });
    });
    add("QvToolbarView", "normal", [] { return panel<QvToolbarView>(); });
    add("QvBackgroundView", "normal", [] {
        return panel<QvBackgroundView>([](QvBackgroundView &v) { v.setBackground(QColor(120, 40, 160, 160)); });
    });
    add("QvBorderView", "normal", [] { return panel<QvBorderView>(); });
    add("QvBlackWithWhiteBorderView", "normal", [] { return panel<QvBlackWithWhiteBorderView>(); });
    add("QvViewWithBackgroundImage", "normal", [] {
        return panel<QvViewWithBackgroundImage>([](QvViewWithBackgroundImage &v) { v.setBackgroundImage(stripes()); });
    });
    add("QvVolumentOSDView", "normal", [] { return panel<QvVolumentOSDView>(); });
    add("QvMicNotificationView", "normal", [] { return panel<QvMicNotificationView>(); });
    add("QvColorWell", "normal", [] { return colorWell(QColor(230, 120, 20), true); });
    add("QvColorWell", "no-colour", [] { return colorWell(QColor(0, 0, 0), true); });
    add("QvColorWell", "disabled", [] { return colorWell(QColor(255, 255, 255), false); });
    add("QvCircularProgressView", "running", spinner);
    add("QvTurnTableView", "forward", turnTable);
    add("QvTurnTableWithThreeView", "right", threeViewTurnTable);
    add("QvBreathingButton", "breathing", breathingButton);
    add("QvFlashingView", "flashing", flashingView);
    add("QvAnimatingTextView", "cycling", cyclingText);
    return family;
}

QV_GALLERY_FAMILY(animations)

} // namespace
} // namespace QvGalleryAnimations
