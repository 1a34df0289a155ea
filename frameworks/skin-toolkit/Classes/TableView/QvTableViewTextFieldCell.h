#pragma once
// The data cell of the plain dark table: black fill, grey (150) DINPro-Regular
// 12, editable, black as its highlight colour. Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextFieldCell.h"

class QvTableViewTextFieldCell : public QvPlainTextFieldCell
{
public:
    QvTableViewTextFieldCell();

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    [[nodiscard]] std::optional<QColor> highlightColorWithFrame(const QRectF &frame, QWidget *view) const override;
    [[nodiscard]] QvTextAttributes textAttributes() const override;
};
