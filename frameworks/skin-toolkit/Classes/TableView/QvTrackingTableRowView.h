#pragma once
// What the two hover row views share: the mouse-inside flag (a redraw only
// when it changes), a tracking area of their own that follows the visible
// part (0x281), a fresh look at the pointer whenever the areas are updated
// (after a scroll or a resize, without a mouse movement), the rounded light
// selection and a light interior, and a redraw during a live resize while
// selected or hovered. Each hover row differs only in its background.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvPlainTableRowView.h"

#include <optional>

class QvTrackingTableRowView : public QvPlainTableRowView
{
    Q_OBJECT

public:
    // The row's tracking area: where, with which options.
    struct TrackingArea
    {
        QRectF rect;
        int options = 0;
    };

    explicit QvTrackingTableRowView(QWidget *parent = nullptr);

    [[nodiscard]] bool mouseInside() const { return _mouseInside; }
    void setMouseInside(bool inside);

    void mouseEntered(QPointF position) override;
    void mouseExited(QPointF position) override;
    // Makes a tracking area when the row has none (not added to the row).
    void ensureTrackingArea();
    [[nodiscard]] const std::optional<TrackingArea> &trackingArea() const { return _trackingArea; }
    void updateTrackingAreas() override;

    void drawSelectionInRect(QPainter &painter, const QRectF &dirtyRect) override;
    [[nodiscard]] QvBackgroundStyle interiorBackgroundStyle() const override { return QvBackgroundStyle::Light; }
    void setFrame(const QRectF &frame) override;

    static constexpr int kTrackingOptions = QvTrackingOption::mouseEnteredAndExited | QvTrackingOption::activeAlways
        | QvTrackingOption::inVisibleRect; // 0x281

private:
    bool _mouseInside = false;
    std::optional<TrackingArea> _trackingArea;
    bool _updatingTracking = false;
};
