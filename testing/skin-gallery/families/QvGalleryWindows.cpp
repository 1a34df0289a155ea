// The windows page: each overlay and balloon shown over a sample parent,
// the macro overlay with a visible frame, and each top-level window. Live,
// a click on an overlay's backdrop dismisses it where its class does so, the
// hosted view's "Hide" button hides it, and the parent's "Show" button
// shows it again; delegates print their calls.
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"
#include "frameworks/skin-toolkit/Classes/Window/QvAddOnWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvAdvancedBindKeyPopUpWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvAlertWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigAlertWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigPopUpWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBindKeyPopUpWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBindKeyWithBackgroundPopupWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvFlatMainWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvMacroPopUpView.h"
#include "frameworks/skin-toolkit/Classes/Window/QvMacroPopUpWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvManualCalibrationWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvMouseMatWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvNotificationChangeLogWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvNotificationWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvOTFSwitchProfileWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvOTFWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopUpWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowBackgroundView.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"
#include "frameworks/skin-toolkit/Classes/Window/QvSensitivityStagesWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvSmallWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvUpdatingRestartWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvVolumeWindow.h"
#include "testing/skin-gallery/QvGalleryCatalog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace QvGalleryWindows {
namespace {

const QSize kParentSize(360, 240);
const QSize kHostedSize(240, 100);
const QSize kBalloonSize(250, 64);
const QSize kTopLevelSize(320, 200);
const QColor kParentFill(70, 90, 110);
const QColor kHostedFill(35, 35, 35);

void fill(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::WindowText, QvSkinColors::lightText());
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QvSkinColors::lightText());
    label->setPalette(palette);
    return label;
}

// The parent of a sample: a few lines of content, a field and a button that
// shows its window again. It owns what it shows (deleted before its base).
class SampleParent final : public QWidget
{
public:
    SampleParent()
    {
        resize(kParentSize);
        fill(this, kParentFill);
        auto *text = caption(QStringLiteral("Parent window content\nThe quick brown fox jumps over the lazy dog"), this);
        text->setGeometry(10, 8, kParentSize.width() - 20, 52);
        auto *field = new QLineEdit(QStringLiteral("text being edited"), this);
        field->setGeometry(100, kParentSize.height() - 34, 160, 24);
        showButton = new QPushButton(QStringLiteral("Show"), this);
        showButton->setGeometry(10, kParentSize.height() - 34, 80, 24);
    }
    QPushButton *showButton = nullptr;
    std::unique_ptr<QvDelegate> delegate;
    std::unique_ptr<QvWindow> window;
};

// A hosted view: its class named and a button that hides its window.
QWidget *hostedView(const QString &name, QPushButton **hide)
{
    auto *view = new QvPopupWindowBackgroundView;
    view->resize(kHostedSize);
    fill(view, kHostedFill);
    auto *label = caption(name, view);
    label->setGeometry(8, 8, kHostedSize.width() - 16, 50);
    *hide = new QPushButton(QStringLiteral("Hide"), view);
    (*hide)->setGeometry(kHostedSize.width() / 2 - 40, kHostedSize.height() - 34, 80, 24);
    return view;
}

// A delegate per protocol that prints its one message.
#define QV_GALLERY_PRINTER(Protocol, message, className)                                                 \
    class Protocol##Printer final : public Protocol                                                       \
    {                                                                                                     \
    public:                                                                                               \
        Protocol##Printer()                                                                               \
            : Protocol({QStringLiteral(#message)})                                                        \
        {                                                                                                 \
        }                                                                                                 \
        void message() override { QvGalleryCatalog::log(QStringLiteral(className ": " #message)); }      \
    };

QV_GALLERY_PRINTER(QvPopUpWindowDelegate, qvPopUpWindowDidDismiss, "QvPopUpWindow")
QV_GALLERY_PRINTER(QvBigPopUpWindowDelegate, qvPopUpWindowDidDismiss, "QvBigPopUpWindow")
QV_GALLERY_PRINTER(QvAlertWindowDelegate, qvAlertWindowDidDismiss, "QvAlertWindow")
QV_GALLERY_PRINTER(QvBigAlertWindowDelegate, qvBigAlertWindowDidDismiss, "QvBigAlertWindow")
QV_GALLERY_PRINTER(QvNotificationWindowDelegate, qvNotificationWindowDidDismiss, "QvNotificationWindow")
QV_GALLERY_PRINTER(QvAddOnWindowwDelegate, qvAddOnWindowDidDismiss, "QvAddOnWindow")
QV_GALLERY_PRINTER(QvSensitivityStagesWindowDelegate, qvQvSensitivityStagesWindowDidDismiss, "QvSensitivityStagesWindow")
QV_GALLERY_PRINTER(QvMouseMatWindowDelegate, qvMouseMatWindowDidDismiss, "QvMouseMatWindow")
QV_GALLERY_PRINTER(QvManualCalibrationWindowDelegate, qvManualCalibrationWindowDidDismiss, "QvManualCalibrationWindow")
QV_GALLERY_PRINTER(QvPopupWindowWithTBGDelegate, qvPopupWindowWithTBGDidDismiss, "QvPopupWindowWithTBG")
#undef QV_GALLERY_PRINTER

template<class Window, class Printer, auto init, auto setDelegate>
std::unique_ptr<QWidget> overlaySample(const QString &name, const std::function<void(Window &)> &prepare = {})
{
    auto parent = std::make_unique<SampleParent>();
    QPushButton *hide = nullptr;
    std::unique_ptr<Window> window = init(hostedView(name, &hide), parent.get());
    auto printer = std::make_unique<Printer>();
    ((*window).*setDelegate)(printer.get());
    if (prepare)
        prepare(*window);
    Window *shown = window.get();
    QObject::connect(hide, &QPushButton::clicked, shown, [shown] { shown->hide(); });
    QObject::connect(parent->showButton, &QPushButton::clicked, shown, [shown] {
        shown->show();
        shown->makeKeyWindow();
    });
    window->show();
    parent->delegate = std::move(printer);
    parent->window = std::move(window);
    return parent;
}

template<class Window>
std::unique_ptr<QWidget> balloonSample(const QString &name,
                                       const std::function<std::unique_ptr<Window>(QWidget *, QWidget *)> &make)
{
    auto parent = std::make_unique<SampleParent>();
    QPushButton *hide = nullptr;
    // Transparent, so the balloon's backdrop shows around its text.
    auto *view = new QWidget;
    view->resize(kBalloonSize);
    QLabel *label = caption(name, view);
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);
    label->setGeometry(4, 4, kBalloonSize.width() - 8, 24);
    hide = new QPushButton(QStringLiteral("Hide"), view);
    hide->setGeometry(kBalloonSize.width() / 2 - 40, kBalloonSize.height() - 30, 80, 24);
    std::unique_ptr<Window> window = make(view, parent.get());
    Window *shown = window.get();
    SampleParent *host = parent.get();
    QObject::connect(hide, &QPushButton::clicked, shown, [shown] { shown->hide(); });
    QObject::connect(parent->showButton, &QPushButton::clicked, shown,
                     [shown, host] { shown->show(host->mapToGlobal(QPoint(100, 100))); });
    window->show(parent->mapToGlobal(QPoint(100, 100)));
    parent->window = std::move(window);
    return parent;
}

std::unique_ptr<QWidget> macroSample()
{
    auto parent = std::make_unique<SampleParent>();
    auto *view = new QvMacroPopUpView;
    view->setGeometry(105, 80, 150, 70);
    fill(view, kHostedFill);
    caption(QStringLiteral("QvMacroPopUpView\n(click, then type)"), view)->setGeometry(4, 4, 142, 62);
    // The visible frame over the parent's field (y down (94, 200, 172, 36)),
    // given y up.
    const QRectF visible(94, kParentSize.height() - 200 - 36, 172, 36);
    auto window = QvMacroPopUpWindow::initWithRect({}, visible, parent.get(), view);
    QvMacroPopUpWindow *shown = window.get();
    QObject::connect(parent->showButton, &QPushButton::clicked, shown, [shown] { shown->show(); });
    window->show();
    parent->window = std::move(window);
    return parent;
}

// A top-level window in the gallery, with a field and its name.
template<class Window>
std::unique_ptr<QWidget> topLevelSample(const QString &name, const std::function<void(Window &)> &prepare = {})
{
    auto window = std::make_unique<Window>();
    window->initWithContentRect(QRect(QPoint(0, 0), kTopLevelSize));
    if (prepare)
        prepare(*window);
    auto *label = caption(name, window.get());
    label->setGeometry(10, 20, 300, 40);
    auto *field = new QLineEdit(window.get());
    field->setPlaceholderText(QStringLiteral("click outside to end editing"));
    field->setGeometry(60, 90, 200, 24);
    return window;
}

class BigWindowPrinter final : public QvBigWindowDelegate
{
public:
    BigWindowPrinter()
        : QvBigWindowDelegate({QStringLiteral("bigWindowKeyDown"), QStringLiteral("bigWindowKeyUp"),
                               QStringLiteral("bigWindowScrollWheel")})
    {
    }
    void bigWindowKeyDown(QKeyEvent *) override { QvGalleryCatalog::log(QStringLiteral("QvBigWindow: bigWindowKeyDown")); }
    void bigWindowKeyUp(QKeyEvent *) override { QvGalleryCatalog::log(QStringLiteral("QvBigWindow: bigWindowKeyUp")); }
    void bigWindowScrollWheel(QWheelEvent *) override
    {
        QvGalleryCatalog::log(QStringLiteral("QvBigWindow: bigWindowScrollWheel"));
    }
};

// The big window keeps its printer for its life.
class GalleryBigWindow final : public QvBigWindow
{
public:
    GalleryBigWindow() { setBigWindowDelegate(&printer); }
    BigWindowPrinter printer;
};

QImage sampleImage(const QString &name)
{
    return QvSkinImage::imageNamed(name, QvImageRole::Decoration).image();
}

QvGalleryFamily windows()
{
    QvGalleryFamily family;
    family.order = 80;
    family.title = QStringLiteral("Windows");
    const QString shown = QStringLiteral("shown");
    const QString visibleFrame = QStringLiteral("visible-frame");
    // Every entry keeps the size it was made at (its backdrop's size): the
    // sample parent's, or a top-level window's.
    auto add = [&](const QString &className, const QString &look, std::function<std::unique_ptr<QWidget>()> make) {
        const bool sample = look == shown || look == visibleFrame;
        family.entries.push_back({className, look, sample ? kParentSize : kTopLevelSize, std::move(make)});
    };
    add("QvPopUpWindow", shown, [] {
        return overlaySample<QvPopUpWindow, QvPopUpWindowDelegatePrinter, &QvPopUpWindow::initWithCustomView,
                             &QvPopUpWindow::setPopupWindowDelegate>("QvPopUpWindow");
    });
    add("QvBigPopUpWindow", shown, [] {
        return overlaySample<QvBigPopUpWindow, QvBigPopUpWindowDelegatePrinter, &QvBigPopUpWindow::initWithCustomView,
                             &QvBigPopUpWindow::setPopupWindowDelegate>("QvBigPopUpWindow");
    });
    add("QvAlertWindow", shown, [] {
        return overlaySample<QvAlertWindow, QvAlertWindowDelegatePrinter, &QvAlertWindow::initWithAlertView,
                             &QvAlertWindow::setAlertWindowDelegate>("QvAlertWindow");
    });
    add("QvBigAlertWindow", shown, [] {
        return overlaySample<QvBigAlertWindow, QvBigAlertWindowDelegatePrinter, &QvBigAlertWindow::initWithBigAlertView,
                             &QvBigAlertWindow::setAlertWindowDelegate>("QvBigAlertWindow");
    });
    add("QvNotificationWindow", shown, [] {
        return overlaySample<QvNotificationWindow, QvNotificationWindowDelegatePrinter,
                             &QvNotificationWindow::initWithNotificationView,
                             &QvNotificationWindow::setNotificationWindowDelegate>("QvNotificationWindow");
    });
    add("QvAddOnWindow", shown, [] {
        return overlaySample<QvAddOnWindow, QvAddOnWindowwDelegatePrinter, &QvAddOnWindow::initWithAddOnView,
                             &QvAddOnWindow::setAddOnWindowDelegate>("QvAddOnWindow");
    });
    add("QvSensitivityStagesWindow", shown, [] {
        return overlaySample<QvSensitivityStagesWindow, QvSensitivityStagesWindowDelegatePrinter,
                             &QvSensitivityStagesWindow::initWithSensitivityStagesView,
                             &QvSensitivityStagesWindow::setSensitivityStagesWindowDelegate>("QvSensitivityStagesWindow");
    });
    add("QvMouseMatWindow", shown, [] {
        return overlaySample<QvMouseMatWindow, QvMouseMatWindowDelegatePrinter, &QvMouseMatWindow::initWithMouseMatView,
                             &QvMouseMatWindow::setMouseMatWindowDelegate>("QvMouseMatWindow");
    });
    add("QvManualCalibrationWindow", shown, [] {
        return overlaySample<QvManualCalibrationWindow, QvManualCalibrationWindowDelegatePrinter,
                             &QvManualCalibrationWindow::initWithManualCalibrationView,
                             &QvManualCalibrationWindow::setManualCalibrationWindowDelegate>("QvManualCalibrationWindow");
    });
    add("QvPopupWindowWithTBG", shown, [] {
        return overlaySample<QvPopupWindowWithTBG, QvPopupWindowWithTBGDelegatePrinter,
                             &QvPopupWindowWithTBG::initWithPopupTBGView,
                             &QvPopupWindowWithTBG::setPoupWindowWithTBGDelegate>(
            "QvPopupWindowWithTBG", [](QvPopupWindowWithTBG &window) {
                window.setWindowBackgroundImage(sampleImage(QStringLiteral("QvGalleryPromptBackground")));
            });
    });
    add("QvNotificationChangeLogWindow", shown, [] {
        return balloonSample<QvNotificationChangeLogWindow>("QvNotificationChangeLogWindow", &QvNotificationChangeLogWindow::initWithNotificationChangeLogView);
    });
    add("QvBindKeyPopUpWindow", shown, [] {
        return balloonSample<QvBindKeyPopUpWindow>("QvBindKeyPopUpWindow", &QvBindKeyPopUpWindow::initWithBindKeyPopUpView);
    });
    add("QvAdvancedBindKeyPopUpWindow", shown, [] {
        return balloonSample<QvAdvancedBindKeyPopUpWindow>("QvAdvancedBindKeyPopUpWindow", &QvAdvancedBindKeyPopUpWindow::initWithBindKeyPopUpView);
    });
    add("QvBindKeyWithBackgroundPopupWindow", shown, [] {
        return balloonSample<QvBindKeyWithBackgroundPopupWindow>(
            "QvBindKeyWithBackgroundPopupWindow", [](QWidget *view, QWidget *parent) {
                return QvBindKeyWithBackgroundPopupWindow::initWithBindKeyPopUpView(
                    view, parent, sampleImage(QStringLiteral("QvGalleryPromptBackground")));
            });
    });
    add("QvMacroPopUpWindow", visibleFrame, macroSample);
    add("QvBigWindow", QStringLiteral("normal"), [] { return topLevelSample<GalleryBigWindow>("QvBigWindow"); });
    add("QvBigWindow", QStringLiteral("plug-in-image"), [] {
        return topLevelSample<GalleryBigWindow>("QvBigWindow with a plug-in image", [](GalleryBigWindow &window) {
            window.setBackgroundImage(sampleImage(QStringLiteral("QvGalleryPluginBackground")));
        });
    });
    add("QvFlatMainWindow", QStringLiteral("normal"), [] { return topLevelSample<QvFlatMainWindow>("QvFlatMainWindow"); });
    add("QvSmallWindow", QStringLiteral("normal"), [] { return topLevelSample<QvSmallWindow>("QvSmallWindow"); });
    add("QvUpdatingRestartWindow", QStringLiteral("normal"),
        [] { return topLevelSample<QvUpdatingRestartWindow>("QvUpdatingRestartWindow"); });
    add("QvVolumeWindow", QStringLiteral("normal"), [] { return topLevelSample<QvVolumeWindow>("QvVolumeWindow"); });
    add("QvOTFWindow", QStringLiteral("normal"), [] { return topLevelSample<QvOTFWindow>("QvOTFWindow"); });
    add("QvOTFSwitchProfileWindow", QStringLiteral("normal"),
        [] { return topLevelSample<QvOTFSwitchProfileWindow>("QvOTFSwitchProfileWindow"); });
    return family;
}

QV_GALLERY_FAMILY(windows)

} // namespace
} // namespace QvGalleryWindows
