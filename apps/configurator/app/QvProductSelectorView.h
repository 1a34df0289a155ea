#pragma once
// The device tile strip: a grid of tile holders laid out in rows from the
// left, a click that selects a tile and reports it, a drag that moves a tile
// to another place, and each tile's update button, progress bar and status
// text. Names are compared as strings, ids by their hexadecimal value unless
// an operation says otherwise. Main thread; the drag lock also guards the
// lock flag against other threads.

#include "apps/configurator/app/QvProductItemHolder.h"
#include "apps/configurator/app/QvProductSelectorViewDelegate.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvDelegatePointer.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <mutex>
#include <optional>

#include "apps/configurator/app/QvProductItem.h"

class QvProductSelectorView : public QWidget
{
    Q_OBJECT

public:
    explicit QvProductSelectorView(QWidget *parent = nullptr);
    ~QvProductSelectorView() override;

    // Sent once by the controller when it has built the strip.
    void initialize();
    [[nodiscard]] bool acceptsFirstResponder() const { return true; }

    void addItem(const QString &name, const QvTileInfo &info);
    void addItem(const QString &name, quint32 index, const QvTileInfo &info);
    void removeItemWithPID(const QString &pid);
    void removeItem(const QString &name);
    void removeAllProducts();
    [[nodiscard]] bool isDevicePIDAlreadyAdded(const QString &pid) const;
    [[nodiscard]] bool isProductPIDAdded(const QString &pid) const { return isDevicePIDAlreadyAdded(pid); }
    [[nodiscard]] bool isProductAdded(const QString &name) const;

    void selectProductWithName(const QString &name);
    void selectProductWithPID(const QString &pid);
    void deselectAllProducts();
    void disableAllProduct();
    void setProductEnabledState(bool enabled, const QString &name);
    void setProductEnabledStateWithPID(bool enabled, const QString &pid);
    [[nodiscard]] std::optional<QVariantMap> productSelectedDict() const;

    void showUpdateWithItemName(const QString &name);
    void showUpdateWithItemPID(const QString &pid);
    void hideUpdateWithItemName(const QString &name);
    void hideUpdateWithProductID(const QString &pid);
    void updateProductProgressWithName(const QString &name, double value, double minValue, double maxValue,
                                       const QString &status);
    void updateProductProgressWithName(const QString &name, const QString &pid, double value, double minValue,
                                       double maxValue, const QString &status);
    void setProduct(const QString &name, const QString &imageOn, const QString &imageOff);
    void setProduct(const QString &name, const QString &pid, const QString &imageOn, const QString &imageOff);
    void setNewProduct(const QString &name, const QString &imageOn, const QString &imageOff, const QString &pid);
    void setProductPID(const QString &pid, const QString &newPid);

    void lockDragging();
    [[nodiscard]] bool unlockDragging();
    [[nodiscard]] bool isDraggingLocked() const;

    [[nodiscard]] static quint32 getIntOfHexStr(const QString &text);

    [[nodiscard]] QvProductSelectorViewDelegate *productSelectorViewDelegate() const { return _productSelectorViewDelegate.get(); }
    void setProductSelectorViewDelegate(QvProductSelectorViewDelegate *delegate) { _productSelectorViewDelegate = delegate; }
    [[nodiscard]] bool hasLayoutContents() const { return _hasLayoutContents; }
    void setHasLayoutContents(bool has) { _hasLayoutContents = has; }

    // The holders in the grid's order, and the laying out of the grid
    // (queued after each change, as the platform does, or run now).
    [[nodiscard]] QList<QvProductItemHolder *> holders() const;
    void layoutSublayersOfLayer();
    void layoutIfNeeded();
    [[nodiscard]] QWidget *gridLayer() const { return _gridLayer; }
    [[nodiscard]] QvProductItem *draggedItem() const { return _draggedItem; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setNeedsLayout();
    [[nodiscard]] QvProductItemHolder *holderAt(QPointF point) const;
    [[nodiscard]] QvProductItemHolder *firstHolder(const std::function<bool(const QVariantMap &)> &matches) const;
    void forEachHolder(const std::function<void(QvProductItemHolder &, QVariantMap &)> &work) const;
    void removeHolder(QvProductItemHolder *holder);
    void showUpdate(QvProductItemHolder *holder);
    void hideUpdate(const std::function<bool(const QVariantMap &)> &matches);
    void updateProgress(QvProductItemHolder *holder, double value, double minValue, double maxValue,
                        const QString &status);
    void select(const std::function<bool(const QVariantMap &)> &matches);
    void setPictures(const std::function<bool(const QVariantMap &)> &matches, const QString &imageOn,
                     const QString &imageOff);
    void storeEnabled(const std::function<bool(const QVariantMap &)> &matches, bool enabled);
    void autoscroll(QPointF point);
    // Moves a tile to another parent at the given index (-1: on top),
    // keeping its place on the screen.
    static void changeSuperlayer(QWidget *layer, QWidget *newParent);

    QPointer<QWidget> _gridLayer;
    QList<QPointer<QvProductItemHolder>> _holders; // the grid's sublayers in order
    QPointer<QvProductItem> _draggedItem;
    QPointer<QvProductItemHolder> _oldSuperlayer;
    qint64 _oldLayerIndex = -1;
    QPointF _oldPos;
    QPointF _dragStartPos;
    QPointF _dragOffset;
    bool _dragMoved = false;
    bool _lockDragging = false;
    QvDelegatePointer<QvProductSelectorViewDelegate> _productSelectorViewDelegate;
    std::unique_ptr<std::mutex> _dragLock;
    bool _hasLayoutContents = false;
    bool _layoutQueued = false;
};
