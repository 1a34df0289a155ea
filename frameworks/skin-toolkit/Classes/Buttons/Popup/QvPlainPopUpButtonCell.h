#pragma once
// The platform's pop-up button cell: the face of a pop-up or pull-down
// button and its selection in the button's menu (the menu is the button's;
// the cell only points at it). The face is drawBorderAndBackgroundWithFrame,
// which by default draws the flat panel, the selected title and a chevron.
// Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvCell.h"

#include <QPointF>
#include <QPointer>

class QvPlainMenu;
class QvPlainMenuItem;

class QvPlainPopUpButtonCell : public QvCell
{
public:
    QvPlainPopUpButtonCell();
    ~QvPlainPopUpButtonCell() override;

    [[nodiscard]] QvPlainMenu *menu() const;
    void setMenu(QvPlainMenu *menu);

    [[nodiscard]] bool pullsDown() const { return _pullsDown; }
    void setPullsDown(bool pullsDown) { _pullsDown = pullsDown; }
    // Whether the face shows the selected item (else the cell's own title).
    [[nodiscard]] bool usesItemFromMenu() const { return _usesItemFromMenu; }
    void setUsesItemFromMenu(bool uses) { _usesItemFromMenu = uses; }

    // Selection: -1 selects nothing.
    virtual void selectItemAtIndex(int index);
    [[nodiscard]] int indexOfSelectedItem() const;
    [[nodiscard]] QvPlainMenuItem *selectedItem() const;
    // Null when no item is selected.
    [[nodiscard]] QString titleOfSelectedItem() const;

    // The menu has closed.
    virtual void dismissPopUp() {}

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    virtual void drawBorderAndBackgroundWithFrame(QPainter &painter, const QRectF &frame, QWidget *view);
    virtual void drawArrowInFrame(QPainter &painter, const QRectF &frame);
    [[nodiscard]] virtual QColor textColor() const;

    // Where the menu opens, in the view's coordinates: below the face for a
    // pull-down, for a pop-up where the selected row lies over the face.
    [[nodiscard]] virtual QPointF menuLocationForEvent(QPointF eventPosition, const QRectF &cellFrame, QWidget *view) const;

private:
    QPointer<QvPlainMenu> _menu;
    bool _pullsDown = false;
    bool _usesItemFromMenu = true;
    int _selectedIndex = -1;
};
