#pragma once
// The separator row of the skinned menus: a light middle band between black
// margins, with faint lines where the rows' side lines run. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvView.h"

class QvMenuItemSeparatorView : public QvView
{
    Q_OBJECT

public:
    explicit QvMenuItemSeparatorView(QWidget *parent = nullptr);

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
    [[nodiscard]] QSize sizeHint() const override;
};
