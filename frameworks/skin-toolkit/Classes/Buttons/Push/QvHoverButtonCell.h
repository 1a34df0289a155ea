#pragma once
// What the hover-aware button cells share: the values they take from their
// control at a draw (the label, the hover look, the selection), the one-
// rectangle label drawing, and an optional background colour. Each class
// gives its QvPushButtonLook and its drawing. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvHoverControl.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvSkinnedButtonCell.h"

#include <optional>

class QvHoverButtonCell : public QvSkinnedButtonCell
{
public:
    QvHoverButtonCell();

    void initWithCoder(const QVariantMap &values) override;

    [[nodiscard]] const std::optional<QColor> &backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(const std::optional<QColor> &color) { _backgroundColor = color; }

    // The label as the control's identifier at the last draw that took it.
    [[nodiscard]] const QString &buttonLabel() const { return _buttonLabel; }
    // Draws the label from the rectangle's top, in the cell's attributes.
    void drawTitle(QPainter &painter, const QRectF &rect);
    using QvSkinnedButtonCell::drawTitle;

protected:
    [[nodiscard]] QvHoverControl::Reading readControl() const { return QvHoverControl::read(*this); }
    // The base drawing, then, while disabled, the dark panel over it; true
    // when the cell is enabled and draws on.
    bool drawUnlessCoveredByDarkPanel(QPainter &painter, const QRectF &frame, QWidget *view);

    QString _buttonLabel;
    bool _isHovered = false;
    bool _isSelected = false;

private:
    void clearDrawValues();

    std::optional<QColor> _backgroundColor;
};
