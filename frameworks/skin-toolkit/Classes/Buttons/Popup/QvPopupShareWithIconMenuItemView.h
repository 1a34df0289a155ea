#pragma once
// The row of a share menu item, 32 points tall: a grey row (darker under the
// pointer, with a black label), the save, Facebook or Twitter icon of its
// mapping type, and grey frame lines; no green anywhere. The label is laid
// out once, in the middle of the row beside the icon. A click, or Return
// while the row has the focus, chooses the item, also a disabled one.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvIconRowView.h"

class QvPopupShareWithIconMenuItemView : public QvIconRowView
{
    Q_OBJECT

public:
    explicit QvPopupShareWithIconMenuItemView(QWidget *parent = nullptr);
    ~QvPopupShareWithIconMenuItemView() override;

    [[nodiscard]] static int rowHeightOfClass();
    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
    void drawMappingImage(QPainter &painter, const QRectF &rect) override;
};
