#include "apps/configurator/app/QvProductSelectorView.h"

#include "apps/configurator/QvPluginInterface.h"
#include "apps/configurator/app/QvProductItem.h"
#include "apps/configurator/app/QvProductSelectorKeys.h"
#include "apps/configurator/app/QvProductSelectorLayout.h"
#include "apps/configurator/app/QvTileAnimation.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "platform/foundation/MainQueueTimer.h"

#include <QMouseEvent>
#include <QScrollArea>

#include <chrono>

using namespace QvProductSelectorKeys;

namespace {

bool flag(const QVariantMap &info, const char *key)
{
    return info.value(QLatin1String(key)).toBool();
}

QString text(const QVariantMap &info, const char *key)
{
    return info.value(QLatin1String(key)).toString();
}

QString picture(const QVariantMap &info, bool on)
{
    return text(info, on ? kImageOn : kImageOff);
}

auto byName(const QString &name)
{
    return [name](const QVariantMap &info) { return text(info, kItemName) == name; };
}

auto byPidValue(const QString &pid)
{
    const quint32 value = QvProductSelectorView::getIntOfHexStr(pid);
    return [value](const QVariantMap &info) {
        return QvProductSelectorView::getIntOfHexStr(text(info, kPid)) == value;
    };
}

} // namespace

QvProductSelectorView::QvProductSelectorView(QWidget *parent)
    : QWidget(parent)
    , _dragLock(std::make_unique<std::mutex>())
{
}

QvProductSelectorView::~QvProductSelectorView() = default;

quint32 QvProductSelectorView::getIntOfHexStr(const QString &text)
{
    return QvPluginInterface::getIntOfHexStr(text);
}

void QvProductSelectorView::initialize()
{
    if (!_gridLayer) {
        _gridLayer = new QWidget(this);
        _gridLayer->setAttribute(Qt::WA_TransparentForMouseEvents);
        _gridLayer->setGeometry(rect());
        _gridLayer->show();
    }
    {
        std::lock_guard lock(*_dragLock);
        _lockDragging = false;
    }
    _hasLayoutContents = false;
    _dragMoved = false;
}

void QvProductSelectorView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (_gridLayer) {
        _gridLayer->setGeometry(rect());
        setNeedsLayout();
    }
}

QList<QvProductItemHolder *> QvProductSelectorView::holders() const
{
    QList<QvProductItemHolder *> result;
    for (const auto &holder : _holders) {
        if (holder)
            result.append(holder);
    }
    return result;
}

void QvProductSelectorView::setNeedsLayout()
{
    if (_layoutQueued)
        return;
    _layoutQueued = true;
    QPointer<QvProductSelectorView> self(this);
    QMetaObject::invokeMethod(this, [self] {
        if (self)
            self->layoutIfNeeded();
    }, Qt::QueuedConnection);
}

void QvProductSelectorView::layoutIfNeeded()
{
    if (!_layoutQueued)
        return;
    _layoutQueued = false;
    layoutSublayersOfLayer();
}

void QvProductSelectorView::layoutSublayersOfLayer()
{
    if (!_gridLayer)
        return;
    const QList<QvProductItemHolder *> list = holders();
    QList<QSizeF> sizes;
    for (QvProductItemHolder *holder : list)
        sizes.append(holder->size());
    const QList<QPointF> origins = QvProductSelectorLayout::flow(sizes, _gridLayer->width());
    for (int i = 0; i < list.size(); ++i) {
        QvProductItemHolder &holder = *list[i];
        const QPoint origin = origins[i].toPoint();
        QvTileAnimation::animate(&holder, "pos", origin, kMoveMs);
        if (QvTileProgressIndicator *bar = holder.updateProgressIndicator())
            QvTileAnimation::animate(bar, "pos", QPointF(origin.x() + kProgressInset, origin.y() + QvProductItemHolder::progressBarY()).toPoint(), kMoveMs);
        if (holder.updateButtonIsInView()) {
            QvPlainButton *button = holder.updateButton();
            QvTileAnimation::animate(button, "pos", origin + QvProductItemHolder::updateButtonOffset(), kMoveMs);
        }
        _hasLayoutContents = true;
    }
}

void QvProductSelectorView::addItem(const QString &name, const QvTileInfo &info)
{
    _hasLayoutContents = false;
    addItem(name, quint32(_holders.size()), info);
    QvProductItemHolder *holder = _holders.last();
    if (QvProductItem *item = holder->item())
        item->setSublayerTransformIdentity();
    const int count = int(holders().size());
    const double width = QvProductSelectorLayout::widthAfterAdding(count, this->width());
    resize(int(width), count < kScrolledTiles + 1 ? int(kStripHeight) : height());
    if (info && flag(*info, kNeedsUpdate)) {
        QPointer<QvProductItemHolder> placed(holder);
        QPointer<QvProductSelectorView> self(this);
        qv::MainQueueTimer::after(std::chrono::milliseconds(kUpdateButtonDelayMs), [self, placed] {
            // The button lies over its tile in the strip itself, so that it
            // scrolls with it.
            if (self && placed && placed->updateButton())
                placed->placeUpdateButton(self, placed->updateButton()->pos() + placed->pos());
        });
    }
}

void QvProductSelectorView::addItem(const QString &name, quint32 index, const QvTileInfo &info)
{
    if (!_gridLayer)
        initialize();
    auto *holder = new QvProductItemHolder(_gridLayer);
    holder->setObjectName(name + QLatin1String(kHolderSuffix));
    holder->setItemInfo(info ? info : std::make_shared<QVariantMap>());
    _holders.insert(std::min<qsizetype>(index, _holders.size()), holder);
    holder->show();

    auto *item = new QvProductItem;
    item->setObjectName(name);
    const bool selected = info && flag(*info, kItemState);
    item->drawProductImage(info ? picture(*info, selected) : QString());
    item->drawLabel(name, selected);
    holder->setItem(item);
    holder->setViewHolder(this);
    setNeedsLayout();
}

void QvProductSelectorView::removeHolder(QvProductItemHolder *holder)
{
    _holders.removeAll(holder);
    if (_oldSuperlayer == holder) {
        delete _draggedItem.data();
        _oldLayerIndex = -1;
    }
    delete holder; // with its update button and progress bar
    setNeedsLayout();
}

void QvProductSelectorView::removeItemWithPID(const QString &pid)
{
    QvProductItemHolder *holder = firstHolder(byPidValue(pid));
    if (!holder)
        return;
    removeHolder(holder);
    if (holders().size() <= kScrolledTiles)
        resize(int(kStripWidthAfterRemoval), int(kStripHeight));
}

void QvProductSelectorView::removeItem(const QString &name)
{
    if (QvProductItemHolder *holder = firstHolder(byName(name)))
        removeHolder(holder);
}

void QvProductSelectorView::removeAllProducts()
{
    for (QvProductItemHolder *holder : holders())
        removeHolder(holder);
    _holders.clear();
}

QvProductItemHolder *QvProductSelectorView::firstHolder(const std::function<bool(const QVariantMap &)> &matches) const
{
    for (QvProductItemHolder *holder : holders()) {
        if (holder->itemInfo() && matches(*holder->itemInfo()))
            return holder;
    }
    return nullptr;
}

void QvProductSelectorView::forEachHolder(const std::function<void(QvProductItemHolder &, QVariantMap &)> &work) const
{
    for (QvProductItemHolder *holder : holders()) {
        if (holder->itemInfo())
            work(*holder, *holder->itemInfo());
    }
}

bool QvProductSelectorView::isDevicePIDAlreadyAdded(const QString &pid) const
{
    return firstHolder(byPidValue(pid)) != nullptr;
}

bool QvProductSelectorView::isProductAdded(const QString &name) const
{
    return firstHolder(byName(name)) != nullptr;
}

void QvProductSelectorView::select(const std::function<bool(const QVariantMap &)> &matches)
{
    forEachHolder([&](QvProductItemHolder &holder, QVariantMap &info) {
        const bool selected = matches(info);
        info.insert(QLatin1String(kItemState), selected);
        if (QvProductItem *item = holder.item()) {
            item->drawProductImage(picture(info, selected));
            item->drawLabel(text(info, kItemName), selected);
        }
    });
}

void QvProductSelectorView::selectProductWithName(const QString &name)
{
    select(byName(name));
}

void QvProductSelectorView::selectProductWithPID(const QString &pid)
{
    select(byPidValue(pid));
}

void QvProductSelectorView::deselectAllProducts()
{
    select([](const QVariantMap &) { return false; });
    _dragMoved = false;
}

void QvProductSelectorView::disableAllProduct()
{
    storeEnabled([](const QVariantMap &) { return true; }, false);
}

void QvProductSelectorView::storeEnabled(const std::function<bool(const QVariantMap &)> &matches, bool enabled)
{
    forEachHolder([&](QvProductItemHolder &, QVariantMap &info) {
        if (matches(info))
            info.insert(QLatin1String(kIsEnabled), enabled);
    });
}

void QvProductSelectorView::setProductEnabledState(bool enabled, const QString &name)
{
    storeEnabled(byName(name), enabled);
}

void QvProductSelectorView::setProductEnabledStateWithPID(bool enabled, const QString &pid)
{
    storeEnabled(byPidValue(pid), enabled);
}

std::optional<QVariantMap> QvProductSelectorView::productSelectedDict() const
{
    if (QvProductItemHolder *holder = firstHolder([](const QVariantMap &info) { return flag(info, kItemState); }))
        return *holder->itemInfo();
    return std::nullopt;
}

void QvProductSelectorView::showUpdate(QvProductItemHolder *holder)
{
    if (!holder)
        return;
    lockDragging();
    QVariantMap &info = *holder->itemInfo();
    info.insert(QLatin1String(kIsUpdating), true);
    if (QvProductItem *item = holder->item()) {
        item->drawProductImage(picture(info, false));
        item->drawLabel(text(info, kItemName), false);
    }
    holder->showUpdateProgress();
}

void QvProductSelectorView::showUpdateWithItemName(const QString &name)
{
    showUpdate(firstHolder(byName(name)));
}

void QvProductSelectorView::showUpdateWithItemPID(const QString &pid)
{
    showUpdate(firstHolder([pid](const QVariantMap &info) { return text(info, kPid) == pid; }));
}

void QvProductSelectorView::hideUpdate(const std::function<bool(const QVariantMap &)> &matches)
{
    forEachHolder([&](QvProductItemHolder &holder, QVariantMap &info) {
        if (!matches(info) || !flag(info, kIsUpdating))
            return;
        holder.hideUpdateProgress();
        const bool selected = flag(info, kItemState);
        info.insert(QLatin1String(kIsUpdating), false);
        if (QvProductItem *item = holder.item()) {
            item->drawProductImage(picture(info, selected));
            item->drawLabel(text(info, kItemName), selected);
        }
        (void)unlockDragging();
    });
}

void QvProductSelectorView::hideUpdateWithItemName(const QString &name)
{
    hideUpdate(byName(name));
}

void QvProductSelectorView::hideUpdateWithProductID(const QString &pid)
{
    hideUpdate(byPidValue(pid));
}

void QvProductSelectorView::updateProgress(QvProductItemHolder *holder, double value, double minValue,
                                           double maxValue, const QString &status)
{
    if (!holder)
        return;
    holder->updateProgressWithValue(value, minValue, maxValue);
    if (QvProductItem *item = holder->item())
        item->drawProgressLabel(status);
}

void QvProductSelectorView::updateProductProgressWithName(const QString &name, double value, double minValue,
                                                          double maxValue, const QString &status)
{
    updateProgress(firstHolder(byName(name)), value, minValue, maxValue, status);
}

void QvProductSelectorView::updateProductProgressWithName(const QString &, const QString &pid, double value,
                                                          double minValue, double maxValue, const QString &status)
{
    updateProgress(firstHolder(byPidValue(pid)), value, minValue, maxValue, status);
}

void QvProductSelectorView::setPictures(const std::function<bool(const QVariantMap &)> &matches,
                                        const QString &imageOn, const QString &imageOff)
{
    forEachHolder([&](QvProductItemHolder &holder, QVariantMap &info) {
        if (!matches(info))
            return;
        info.insert(QLatin1String(kImageOn), imageOn);
        info.insert(QLatin1String(kImageOff), imageOff);
        if (QvProductItem *item = holder.item())
            item->drawProductImage(imageOff);
    });
}

void QvProductSelectorView::setProduct(const QString &name, const QString &imageOn, const QString &imageOff)
{
    setPictures(byName(name), imageOn, imageOff);
}

void QvProductSelectorView::setProduct(const QString &, const QString &pid, const QString &imageOn,
                                       const QString &imageOff)
{
    setPictures(byPidValue(pid), imageOn, imageOff);
}

void QvProductSelectorView::setNewProduct(const QString &name, const QString &imageOn, const QString &imageOff,
                                          const QString &pid)
{
    QvProductItemHolder *holder = firstHolder(
        [pid](const QVariantMap &info) { return text(info, kPid).toUpper() == pid.toUpper(); });
    if (!holder)
        return;
    QVariantMap &info = *holder->itemInfo();
    info.insert(QLatin1String(kItemName), name);
    info.insert(QLatin1String(kImageOn), imageOn);
    info.insert(QLatin1String(kImageOff), imageOff);
    if (QvProductItem *item = holder->item()) {
        item->drawProductImage(item->isSelected() ? imageOn : imageOff);
        item->drawLabel(name, item->isSelected());
    }
}

void QvProductSelectorView::setProductPID(const QString &pid, const QString &newPid)
{
    if (QvProductItemHolder *holder = firstHolder([pid](const QVariantMap &info) { return text(info, kPid) == pid; }))
        holder->itemInfo()->insert(QLatin1String(kPid), newPid);
}

void QvProductSelectorView::lockDragging()
{
    std::lock_guard lock(*_dragLock);
    _lockDragging = true;
}

bool QvProductSelectorView::unlockDragging()
{
    std::lock_guard lock(*_dragLock);
    for (QvProductItemHolder *holder : holders()) {
        if (holder->itemInfo() && flag(*holder->itemInfo(), kIsUpdating))
            return false;
    }
    _lockDragging = false;
    return true;
}

bool QvProductSelectorView::isDraggingLocked() const
{
    std::lock_guard lock(*_dragLock);
    return _lockDragging;
}

QvProductItemHolder *QvProductSelectorView::holderAt(QPointF point) const
{
    const QList<QvProductItemHolder *> list = holders();
    QList<QRectF> frames;
    for (QvProductItemHolder *holder : list)
        frames.append(holder->geometry());
    const auto index = QvProductSelectorLayout::holderAt(frames, point);
    return index ? list[*index] : nullptr;
}

void QvProductSelectorView::changeSuperlayer(QWidget *layer, QWidget *newParent)
{
    const QPoint global = layer->mapToGlobal(QPoint(0, 0));
    layer->setParent(newParent);
    layer->move(newParent->mapFromGlobal(global));
    layer->show();
    layer->raise();
}

void QvProductSelectorView::autoscroll(QPointF point)
{
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(ancestor)) {
            if (area->widget() == this)
                area->ensureVisible(int(point.x()), int(point.y()), 0, 0);
            return;
        }
    }
}

void QvProductSelectorView::mousePressEvent(QMouseEvent *event)
{
    if (_dragMoved)
        return;
    _dragStartPos = event->scenePosition();
    QvProductItemHolder *holder = holderAt(event->position());
    QvProductItem *item = holder ? holder->item() : nullptr;
    if (!item || item->parentWidget() != holder || (holder->itemInfo() && flag(*holder->itemInfo(), kIsUpdating)))
        return;
    _draggedItem = item;
    _oldSuperlayer = holder;
    _oldLayerIndex = 0;
    _oldPos = item->pos();
    _dragOffset = QPointF(item->mapTo(this, QPoint(0, 0))) - event->position();
    changeSuperlayer(item, this);
    item->setPickedUp(true);
    item->drawProductImage(picture(*holder->itemInfo(), true));
    item->drawLabel(text(*holder->itemInfo(), kItemName), true);
}

void QvProductSelectorView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    autoscroll(event->position());
    if (QvProductSelectorLayout::isDrag(_dragStartPos, event->scenePosition()))
        _dragMoved = true;
    if (isDraggingLocked()) {
        _dragMoved = false;
        return;
    }
    if (!_draggedItem || !_oldSuperlayer)
        return;
    _draggedItem->move((event->position() + _dragOffset).toPoint());
    QvProductItemHolder *over = holderAt(QRectF(_draggedItem->geometry()).center());
    if (!over || over == _oldSuperlayer)
        return;
    const int own = int(_holders.indexOf(_oldSuperlayer));
    const int target = int(_holders.indexOf(over));
    _holders.move(own, QvProductSelectorLayout::reorderedIndex(own, target));
    setNeedsLayout();
}

void QvProductSelectorView::mouseReleaseEvent(QMouseEvent *)
{
    QPointer<QvProductItem> item = _draggedItem;
    QPointer<QvProductItemHolder> holder = _oldSuperlayer;
    if (item && holder && item->parentWidget() == this) {
        changeSuperlayer(item, holder);
        item->setPickedUp(false);
        QvTileAnimation::animate(item, "pos", _oldPos.toPoint(), kFlyBackMs);
        QVariantMap &info = *holder->itemInfo();
        if (_dragMoved) {
            _dragMoved = false;
            const bool selected = flag(info, kItemState);
            item->drawProductImage(picture(info, selected));
            item->drawLabel(text(info, kItemName), selected);
        } else {
            if (flag(info, kIsEnabled)) {
                deselectAllProducts();
                item->drawProductImage(picture(info, true));
                info.insert(QLatin1String(kItemState), true);
                item->drawLabel(text(info, kItemName), true);
            } else {
                item->drawProductImage(picture(info, false));
                item->drawLabel(text(info, kItemName), false);
            }
            if (QvProductSelectorViewDelegate *delegate =
                    _productSelectorViewDelegate.implementing(QStringLiteral("productSelected")))
                delegate->productSelected(holder->itemInfo());
        }
    }
    _draggedItem = nullptr;
    _oldSuperlayer = nullptr;
    _oldPos = QPointF();
    _oldLayerIndex = -1;
    _dragMoved = false;
}
