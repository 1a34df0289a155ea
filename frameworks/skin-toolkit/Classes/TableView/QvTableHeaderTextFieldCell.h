#pragma once
// A header text cell of the dark tables (for nibs): grey fill, white
// DINPro-Bold 12, black while highlighted unless its table shows first
// responder in the key window; editable, with a light grey selection in the
// field editor. Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextFieldCell.h"

class QvTableHeaderTextFieldCell : public QvPlainTextFieldCell
{
public:
    QvTableHeaderTextFieldCell();

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    [[nodiscard]] std::optional<QColor> highlightColorWithFrame(const QRectF &frame, QWidget *view) const override;
    [[nodiscard]] QvTextAttributes textAttributes() const override;
};
