#pragma once
// The place of one tile in the strip: it holds the tile, the tile
// dictionary (shared with the strip controller's list), the update button
// and, while its device is updated, the progress bar. The button and the bar
// live in the strip view once placed there and go with the holder. Main
// thread.

#include "apps/configurator/app/QvShellStandIns.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

#include "apps/configurator/app/QvProductItem.h"

// A tile dictionary, one object shared by its holder and the controller.
using QvTileInfo = std::shared_ptr<QVariantMap>;

class QvProductItemHolder : public QWidget
{
    Q_OBJECT

public:
    explicit QvProductItemHolder(QWidget *parent = nullptr);
    ~QvProductItemHolder() override;

    // The tile; none once it has been taken out of the holder and is not
    // picked up.
    [[nodiscard]] QvProductItem *item();
    // A new tile replaces (and destroys) the previous one and takes the
    // holder's bounds.
    void setItem(QvProductItem *item);

    void showUpdateProgress();
    void updateProgressWithValue(double value, double minValue, double maxValue);
    void hideUpdateProgress();
    // Posts "UPDATE_DEVICE" with the tile dictionary.
    void updateButtonClicked();

    [[nodiscard]] const QvTileInfo &itemInfo() const { return _itemInfo; }
    void setItemInfo(QvTileInfo info) { _itemInfo = std::move(info); }
    [[nodiscard]] QvTileProgressIndicator *updateProgressIndicator() const { return _updateProgressIndicator; }
    [[nodiscard]] QWidget *viewHolder() const { return _viewHolder; }
    void setViewHolder(QWidget *view) { _viewHolder = view; }
    [[nodiscard]] QvPlainButton *updateButton() const { return _updateButton; }
    // Whether the update button has been placed in a view.
    [[nodiscard]] bool updateButtonIsInView() const;
    // Where the update button and the progress bar lie from the holder's
    // origin (the bar also moves in by its inset).
    [[nodiscard]] static QPoint updateButtonOffset();
    [[nodiscard]] static double progressBarY();
    // Places the update button in the view (which then holds it).
    void placeUpdateButton(QWidget *view, QPoint position);

private:
    QPointer<QvProductItem> _item;
    bool _highlighted = false;
    QvTileInfo _itemInfo;
    QPointer<QvTileProgressIndicator> _updateProgressIndicator;
    QPointer<QWidget> _viewHolder;
    QPointer<QvPlainButton> _updateButton;
    std::unique_ptr<QvPlainButton> _unplacedButton; // until placed
};
