#include "apps/configurator/app/QvProductSelectorViewController.h"

#include "apps/configurator/QvUpdaterChannelPoster.h"
#include "apps/configurator/app/QvConfiguratorResources.h"
#include "apps/configurator/app/QvProductSelectorKeys.h"
#include "apps/configurator/app/QvProductSelectorLayout.h"
#include "apps/configurator/app/QvProductSelectorView.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "platform/foundation/NotificationCenter.h"

#include <QLabel>

using namespace QvProductSelectorKeys;

namespace {

// Without the image set an arrow button draws the skin's flat panel under
// its glyph.
QvSkinImage arrowImage(const char *name)
{
    return QvSkinImage(QvConfiguratorResources::imageNamed(QLatin1String(name)), QvImageRole::Panel,
                       QLatin1String(name));
}

// A scroll button: the arrow image alone, or the skin's push button with an
// arrow glyph while the image set is missing.
QvPlainButton *scrollButton(QWidget *parent, const QvSkinImage &image, const QString &glyph)
{
    auto *button = new QvPlainButton(parent);
    if (image.isNull()) {
        auto cell = std::make_unique<QvButtonCell>();
        cell->initTextCell(glyph);
        button->setCell(std::move(cell));
    } else if (QvCell *cell = button->cell()) {
        cell->setBordered(false);
    }
    return button;
}

QvPlainButton *textButton(QWidget *parent, const QString &title, const QRect &frame)
{
    auto *button = new QvPlainButton(parent);
    auto cell = std::make_unique<QvButtonCell>();
    cell->initTextCell(title);
    button->setCell(std::move(cell));
    button->setGeometry(frame);
    return button;
}

QFont regularFont(double size)
{
    if (auto font = QvFont::getDefaultRegularFont(size))
        return *font;
    return QvFont::systemFontOfSize(size);
}

} // namespace

QvProductSelectorViewController::QvProductSelectorViewController(std::shared_ptr<QvUpdaterChannelPoster> poster)
    : QvProductSelectorViewDelegate({QStringLiteral("productSelected")})
    , QvAlertWindowDelegate({QStringLiteral("qvAlertWindowDidDismiss")})
    , _poster(std::move(poster))
{
    initWithNibName();
    awakeFromNib();
}

QvProductSelectorViewController::~QvProductSelectorViewController()
{
    qv::NotificationCenter::defaultCenter().removeObservers(this);
    _updateDeviceAlertWindow.reset();
    delete _updateDeviceAlertView.data();
    delete _view.data();
}

quint32 QvProductSelectorViewController::getIntOfHexStr(const QString &text)
{
    return QvProductSelectorView::getIntOfHexStr(text);
}

void QvProductSelectorViewController::initWithNibName()
{
    _leftScrollerImageOn = arrowImage(kArrowLeftOn);
    _leftScrollerImageOff = arrowImage(kArrowLeft);
    _rightScrollerImageOn = arrowImage(kArrowRightOn);
    _rightScrollerImageOff = arrowImage(kArrowRight);
    _deviceInfoToUpdate.reset();
    qv::NotificationCenter::defaultCenter().addObserver(
        QLatin1String(kUpdateDeviceNotification),
        [this](const qv::Notification &notification) { updateDevice(notification.userInfo); }, {}, this);

    // The nib: [left] [the strip in its scroll view] [right].
    _view = new QWidget;
    _view->resize(kViewWidth, kViewHeight);
    const int stripX = kButtonWidth + 4;
    const int stripWidth = kViewWidth - 2 * stripX;
    _leftScrollButton = scrollButton(_view, _leftScrollerImageOff, QStringLiteral("\u276E"));
    _leftScrollButton->setGeometry(0, (kViewHeight - 40) / 2, kButtonWidth, 40);
    _rightScrollButton = scrollButton(_view, _rightScrollerImageOff, QStringLiteral("\u276F"));
    _rightScrollButton->setGeometry(kViewWidth - kButtonWidth, (kViewHeight - 40) / 2, kButtonWidth, 40);
    _productScrollView = new QScrollArea(_view);
    _productScrollView->setGeometry(stripX, 0, stripWidth, kViewHeight);
    _productScrollView->setFrameShape(QFrame::NoFrame);
    _productScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _productScrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _productScrollView->setWidgetResizable(false);
    _productScrollView->setAutoFillBackground(false);
    _productScrollView->viewport()->setAutoFillBackground(false);
    _productScroller = _productScrollView->horizontalScrollBar();
    _productScroller->setSingleStep(int(kItemStride));
    _productSelectorView = new QvProductSelectorView;
    _productSelectorView->resize(int(kStripWidth), int(kStripHeight));
    _productScrollView->setWidget(_productSelectorView);
    // The tiles lie on the window's own background.
    _productSelectorView->setAutoFillBackground(false);
    connect(_leftScrollButton, &QvControl::action, this, &QvProductSelectorViewController::leftScrollClicked);
    connect(_rightScrollButton, &QvControl::action, this, &QvProductSelectorViewController::rightScrollClicked);
    buildUpdateDeviceAlertView();
}

void QvProductSelectorViewController::buildUpdateDeviceAlertView()
{
    auto *view = new QWidget;
    view->resize(380, 150);
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, QvSkinColors::panelFill());
    palette.setColor(QPalette::WindowText, QvSkinColors::lightText());
    view->setPalette(palette);
    auto *message = new QLabel(
        QStringLiteral("An update is ready for this device. Quorvik Velmora closes while it is installed."), view);
    message->setFont(regularFont(12));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setGeometry(30, 30, 320, 50);
    auto *restart = textButton(view, QStringLiteral("RESTART NOW"), QRect(60, 100, 120, 26));
    auto *later = textButton(view, QStringLiteral("LATER"), QRect(200, 100, 120, 26));
    auto *close = textButton(view, QStringLiteral("\u00D7"), QRect(348, 8, 24, 22));
    connect(restart, &QvControl::action, this, &QvProductSelectorViewController::restartNowClicked);
    connect(later, &QvControl::action, this, &QvProductSelectorViewController::laterClicked);
    connect(close, &QvControl::action, this, &QvProductSelectorViewController::closeBtnClicked);
    _updateDeviceAlertView = view;
}

void QvProductSelectorViewController::awakeFromNib()
{
    _productSelectorView->initialize();
    _productSelectorView->setProductSelectorViewDelegate(this);
    if (_productSelectorItems.isEmpty()) {
        _leftScrollButton->hide();
        _rightScrollButton->hide();
    }
}

void QvProductSelectorViewController::setScrollButtons()
{
    if (_productSelectorItems.isEmpty()) {
        _leftScrollButton->hide();
        _rightScrollButton->hide();
        return;
    }
    const bool scrolls = _productSelectorItems.size() > kScrolledTiles;
    _leftScrollButton->setEnabled(scrolls);
    _rightScrollButton->setEnabled(scrolls);
    _leftScrollButton->setImage(scrolls ? _leftScrollerImageOn : _leftScrollerImageOff);
    _leftScrollButton->setAlternateImage(scrolls ? _leftScrollerImageOff : _leftScrollerImageOn);
    _rightScrollButton->setImage(scrolls ? _rightScrollerImageOn : _rightScrollerImageOff);
    _rightScrollButton->setAlternateImage(scrolls ? _rightScrollerImageOff : _rightScrollerImageOn);
}

void QvProductSelectorViewController::addProduct(const QvTileInfo &info)
{
    if (!info)
        return;
    const QString pid = info->value(QLatin1String(kPid)).toString();
    if (_productSelectorView->isDevicePIDAlreadyAdded(pid))
        return;
    _productSelectorView->addItem(info->value(QLatin1String(kItemName)).toString(), info);
    _productSelectorItems.append(info);
    _leftScrollButton->show();
    _rightScrollButton->show();
    setScrollButtons();
}

void QvProductSelectorViewController::removeProduct(const QString &name)
{
    _productSelectorView->removeItem(name);
    const int index = indexOfItemFromItemList(name);
    if (index < 0)
        return;
    _productSelectorItems.removeAt(index);
    setScrollButtons();
}

void QvProductSelectorViewController::removeProductWithPID(const QString &pid)
{
    _productSelectorView->removeItemWithPID(pid);
    const int index = indexOfItemFromItemListWithPID(pid);
    if (index < 0)
        return;
    _productSelectorItems.removeAt(index);
    setScrollButtons();
}

void QvProductSelectorViewController::removeAllProducts()
{
    _productSelectorView->removeAllProducts();
    _productSelectorItems.clear();
    for (QvPlainButton *button : {_leftScrollButton.data(), _rightScrollButton.data()}) {
        button->hide();
        button->setEnabled(false);
    }
    _leftScrollButton->setImage(_leftScrollerImageOff);
    _leftScrollButton->setAlternateImage(_leftScrollerImageOn);
    _rightScrollButton->setImage(_rightScrollerImageOff);
    _rightScrollButton->setAlternateImage(_rightScrollerImageOn);
}

void QvProductSelectorViewController::productSelected(const QvTileInfo &info)
{
    if (auto *delegate = _productSelectorViewControllerDelegate.implementing(QStringLiteral("productIsSelected")))
        delegate->productIsSelected(info);
}

void QvProductSelectorViewController::deselectAllProducts()
{
    _productSelectorView->disableAllProduct();
    _productSelectorView->deselectAllProducts();
}

void QvProductSelectorViewController::leftScrollClicked()
{
    _productScroller->setValue(int(QvProductSelectorLayout::leftScrollTarget(_productScroller->value())));
}

void QvProductSelectorViewController::rightScrollClicked()
{
    _productScroller->setValue(_productScroller->value() + _productScroller->singleStep());
}

void QvProductSelectorViewController::updateDevice(const QVariantMap &userInfo)
{
    if (userInfo.isEmpty())
        return;
    _deviceInfoToUpdate = userInfo;
    if (!_updateDeviceAlertWindow) {
        _updateDeviceAlertWindow = QvAlertWindow::initWithAlertView(_updateDeviceAlertView, _productSelectorView->window());
        if (_updateDeviceAlertWindow)
            _updateDeviceAlertWindow->setAlertWindowDelegate(this);
    }
    if (userInfo.value(QLatin1String(kNewDeviceType)).toString() == QLatin1String(kHeadsetType)) {
        restartNowClicked();
        return;
    }
    if (_updateDeviceAlertWindow) {
        _updateDeviceAlertWindow->show();
        _updateDeviceAlertWindow->activateWindow();
    }
}

void QvProductSelectorViewController::restartNowClicked()
{
    // Hiding the prompt drops the device to update, so it is read first.
    const QVariantMap tile = _deviceInfoToUpdate.value_or(QVariantMap());
    const QVariantMap device {
        {QLatin1String(kNewDeviceProductName), tile.value(QLatin1String(kItemName))},
        {QLatin1String(kDeviceNeedsUpdate), true},
        {QLatin1String(kNewDevicePid), QString::number(getIntOfHexStr(tile.value(QLatin1String(kPid)).toString()))},
    };
    if (_poster)
        _poster->post(QvUpdaterChannelPoster::withOperation({{QLatin1String(kDeviceToUpdateDict), device}},
                                                            kOpUpdateDevice));
    if (_updateDeviceAlertWindow)
        _updateDeviceAlertWindow->hide();
    if (QWidget *window = _productSelectorView->window(); window && window != _productSelectorView)
        window->close();
}

void QvProductSelectorViewController::laterClicked()
{
    if (_updateDeviceAlertWindow)
        _updateDeviceAlertWindow->hide();
}

void QvProductSelectorViewController::closeBtnClicked()
{
    laterClicked();
}

void QvProductSelectorViewController::qvAlertWindowDidDismiss()
{
    _deviceInfoToUpdate.reset();
}

int QvProductSelectorViewController::indexOfItemFromItemList(const QString &name) const
{
    for (int i = 0; i < _productSelectorItems.size(); ++i) {
        if (_productSelectorItems[i]->value(QLatin1String(kItemName)).toString() == name)
            return i;
    }
    return -1;
}

int QvProductSelectorViewController::indexOfItemFromItemListWithPID(const QString &pid) const
{
    const quint32 value = getIntOfHexStr(pid);
    for (int i = 0; i < _productSelectorItems.size(); ++i) {
        if (getIntOfHexStr(_productSelectorItems[i]->value(QLatin1String(kPid)).toString()) == value)
            return i;
    }
    return -1;
}

bool QvProductSelectorViewController::checkIfProductHasBeenAdded(const QString &name) const
{
    return _productSelectorView->isProductAdded(name);
}

bool QvProductSelectorViewController::checkIfProductPIDHasBeenAdded(const QString &pid) const
{
    return _productSelectorView->isProductPIDAdded(pid);
}

void QvProductSelectorViewController::selectProduct(const QString &name)
{
    _productSelectorView->selectProductWithName(name);
}

void QvProductSelectorViewController::selectProductWithPID(const QString &pid)
{
    _productSelectorView->selectProductWithPID(pid);
}

void QvProductSelectorViewController::showProgressOfProduct(const QString &name)
{
    _productSelectorView->showUpdateWithItemName(name);
}

void QvProductSelectorViewController::showProgressOfProductWithPID(const QString &pid)
{
    _productSelectorView->showUpdateWithItemPID(pid);
}

void QvProductSelectorViewController::hideProgressOfProduct(const QString &name)
{
    _productSelectorView->hideUpdateWithItemName(name);
}

void QvProductSelectorViewController::hideProgressOfProductWithPID(const QString &pid)
{
    _productSelectorView->hideUpdateWithProductID(pid);
}

void QvProductSelectorViewController::updateProgressWithName(const QString &name, double value, double minValue,
                                                             double maxValue, const QString &status)
{
    _productSelectorView->updateProductProgressWithName(name, value, minValue, maxValue, status);
}

void QvProductSelectorViewController::updateProgressWithName(const QString &name, const QString &pid, double value,
                                                             double minValue, double maxValue, const QString &status)
{
    _productSelectorView->updateProductProgressWithName(name, pid, value, minValue, maxValue, status);
}

void QvProductSelectorViewController::setProduct(const QString &name, const QString &imageOn, const QString &imageOff)
{
    _productSelectorView->setProduct(name, imageOn, imageOff);
}

void QvProductSelectorViewController::setProduct(const QString &name, const QString &pid, const QString &imageOn,
                                                 const QString &imageOff)
{
    _productSelectorView->setProduct(name, pid, imageOn, imageOff);
}

void QvProductSelectorViewController::setNewProductName(const QString &name, const QString &imageOn,
                                                        const QString &imageOff, const QString &pid)
{
    _productSelectorView->setNewProduct(name, imageOn, imageOff, pid);
}

void QvProductSelectorViewController::setProductPID(const QString &pid, const QString &newPid)
{
    _productSelectorView->setProductPID(pid, newPid);
}

void QvProductSelectorViewController::setProductEnabled(bool enabled, const QString &name)
{
    _productSelectorView->setProductEnabledState(enabled, name);
}

void QvProductSelectorViewController::setProductEnabledWithPID(bool enabled, const QString &pid)
{
    _productSelectorView->setProductEnabledStateWithPID(enabled, pid);
}

bool QvProductSelectorViewController::hasLayoutProducts() const
{
    return _productSelectorView->hasLayoutContents();
}
