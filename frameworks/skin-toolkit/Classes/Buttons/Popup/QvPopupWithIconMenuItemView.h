#pragma once
// The row of an icon menu item, 42 points tall: the icon of the mapping type
// the row was created with (the "_OFF" variant for a disabled profile switch
// or inter-device key) left of the label, drawn as the icon pop-ups' rows
// are. A click, or Return while the row has the focus, chooses the item.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvIconRowView.h"

class QvPopupWithIconMenuItemView : public QvIconRowView
{
    Q_OBJECT

public:
    explicit QvPopupWithIconMenuItemView(QWidget *parent = nullptr);
    ~QvPopupWithIconMenuItemView() override;

    [[nodiscard]] static int rowHeightOfClass();
    void drawMappingImage(QPainter &painter, const QRectF &rect) override;
};
