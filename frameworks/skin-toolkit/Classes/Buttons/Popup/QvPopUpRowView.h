#pragma once
// The view side that the menu rows of the large, statistics and icon
// flavours share: the label, the item whose row it is, the row's width and
// height, the band of the row inside the view (the view of a row whose
// drawing reaches above the first or below the last row is taller by that
// much), and a click or Return turned into choose(). Each flavour's row
// class draws and chooses in its own way. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupMenuItemView.h"
#include "frameworks/skin-toolkit/Classes/View/QvView.h"

class QvPlainMenuItem;

class QvPopUpRowView : public QvView
{
    Q_OBJECT

public:
    // extendsOutside: the first row's view reaches 4 points above its row
    // and the last row's 8 points below it.
    QvPopUpRowView(int rowHeight, bool extendsOutside, QWidget *parent = nullptr);
    ~QvPopUpRowView() override;

    [[nodiscard]] QvPopupMenuItemLabel &popupMenuItemLabel() { return _label; }
    [[nodiscard]] const QvPopupMenuItemLabel &popupMenuItemLabel() const { return _label; }
    void setPopupMenuItemLabel(const QvPopupMenuItemLabel &label);

    // The item whose row this is (not owned).
    void setItem(QvPlainMenuItem *item) { _item = item; }
    [[nodiscard]] QvPlainMenuItem *item() const { return _item; }
    // The view's width; the label keeps its own.
    virtual void setWidth(double width);
    // The row itself inside the view.
    [[nodiscard]] QRectF band() const;

    [[nodiscard]] bool acceptsFirstResponder() const override { return true; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // Sets the frame (its width is the row's), the label's title and frame.
    void setUpRow(const QRectF &frame);
    [[nodiscard]] int rowHeight() const { return _rowHeight; }
    virtual void choose() = 0;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    QvPopupMenuItemLabel _label;
    QvPlainMenuItem *_item = nullptr;

private:
    [[nodiscard]] int topExtension() const;
    [[nodiscard]] int bottomExtension() const;

    int _rowHeight;
    bool _extendsOutside;
    qreal _width = 0;
};
