#include "apps/configurator/app/QvProductItemHolder.h"

#include "apps/configurator/app/QvProductItem.h"
#include "apps/configurator/app/QvProductSelectorKeys.h"
#include "apps/configurator/app/QvProductSelectorView.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvDeviceUpdateButtonCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "platform/foundation/NotificationCenter.h"

using namespace QvProductSelectorKeys;

QvProductItemHolder::QvProductItemHolder(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(int(kItemWidth), int(kItemHeight));
    _unplacedButton = std::make_unique<QvPlainButton>();
    _updateButton = _unplacedButton.get();
    auto cell = std::make_unique<QvDeviceUpdateButtonCell>();
    cell->initTextCell(QLatin1String(kUpdateButtonTitle));
    cell->setBezelStyle(1);
    cell->setGradientType(2);
    _updateButton->setCell(std::move(cell));
    _updateButton->setGeometry(QRect(updateButtonOffset(), QSize(int(kUpdateButtonWidth), int(kUpdateButtonHeight))));
    connect(_updateButton, &QvControl::action, this, &QvProductItemHolder::updateButtonClicked);
}

QvProductItemHolder::~QvProductItemHolder()
{
    // A placed button or bar belongs to a tile that no longer exists.
    if (!_unplacedButton && _updateButton)
        delete _updateButton.data();
    if (_updateProgressIndicator)
        delete _updateProgressIndicator.data();
}

QPoint QvProductItemHolder::updateButtonOffset()
{
    // (w / 2 - 33, h / 2 - 8) from the bottom left, here from the top left.
    return QPointF(kItemWidth / 2 - kUpdateButtonWidth / 2, kItemHeight - (kItemHeight / 2 - 8) - kUpdateButtonHeight)
        .toPoint();
}

double QvProductItemHolder::progressBarY()
{
    // The bar's bottom edge at h / 2 - 5 from the holder's bottom.
    return kItemHeight - (kItemHeight / 2 - 5) - QvTileProgressIndicator::kHeight;
}

QvProductItem *QvProductItemHolder::item()
{
    if (_item && _item->parentWidget() != this && !_item->pickedUp())
        _item = nullptr;
    return _item;
}

void QvProductItemHolder::setItem(QvProductItem *item)
{
    if (item == _item)
        return;
    if (_item)
        _item->destroy();
    _item = item;
    if (!item)
        return;
    item->setParent(this);
    item->setGeometry(rect());
    item->show();
}

void QvProductItemHolder::showUpdateProgress()
{
    if (_updateProgressIndicator)
        return;
    double inset = 0;
    if (auto *strip = qobject_cast<QvProductSelectorView *>(_viewHolder.data()))
        inset = strip->hasLayoutContents() ? kProgressInset : kProgressInsetBeforeLayout;
    const QRectF frame(x() + inset, y() + progressBarY(), kItemWidth - 2 * kProgressInset, kProgressHeight);
    _updateProgressIndicator = QvShellStandIns::makeProgressIndicator(frame, _viewHolder);
    _updateProgressIndicator->show();
    _updateProgressIndicator->raise();
}

void QvProductItemHolder::updateProgressWithValue(double value, double minValue, double maxValue)
{
    if (!_updateProgressIndicator)
        return;
    _updateProgressIndicator->setDoubleValue(value);
    _updateProgressIndicator->setMinValue(minValue);
    _updateProgressIndicator->setMaxValue(maxValue);
}

void QvProductItemHolder::hideUpdateProgress()
{
    if (_updateProgressIndicator)
        delete _updateProgressIndicator.data();
}

void QvProductItemHolder::updateButtonClicked()
{
    qv::NotificationCenter::defaultCenter().post(QLatin1String(kUpdateDeviceNotification), {},
                                                 _itemInfo ? *_itemInfo : QVariantMap());
}

bool QvProductItemHolder::updateButtonIsInView() const
{
    return !_unplacedButton && _updateButton && _updateButton->parentWidget();
}

void QvProductItemHolder::placeUpdateButton(QWidget *view, QPoint position)
{
    if (!_updateButton || !view)
        return;
    _updateButton->setParent(view);
    (void)_unplacedButton.release(); // the view holds it now
    _updateButton->move(position);
    _updateButton->show();
    _updateButton->raise();
}
