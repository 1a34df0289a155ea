#pragma once
// The row of a skinned menu item: a black row with a grey label, a green
// highlight under the pointer, dark grey lines down both sides and across
// the top of the first and the bottom of the last row, so that the open
// menu reads as one framed panel. The first row's view reaches 4 points
// above its row and the last row's 8 points below it. A click, or Return
// while the row has the focus, chooses the item. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"
#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QvPlainMenuItem;

// The row's label: a borderless, non-editable text field drawn by the row.
struct QvPopupMenuItemLabel
{
    QString stringValue;
    QRectF frame; // y-up in the row, as the row's band measures it
    QColor textColor;
    QColor backgroundColor;
    bool drawsBackground = true;
    QFont font;
};

class QvPopupMenuItemView : public QvView
{
    Q_OBJECT

public:
    explicit QvPopupMenuItemView(QWidget *parent = nullptr);
    ~QvPopupMenuItemView() override;

    void initWithFrame(const QRectF &frame);
    void initWithFrameAndTitle(const QRectF &frame, const QString &title);

    [[nodiscard]] QvPopupMenuItemLabel &popupMenuItemLabel() { return _label; }
    void setPopupMenuItemLabel(const QvPopupMenuItemLabel &label) { _label = label; }
    [[nodiscard]] int boundsTrackingTag() const { return _boundsTrackingTag; }

    // The item whose row this is (not owned).
    void setItem(QvPlainMenuItem *item) { _item = item; }
    [[nodiscard]] QvPlainMenuItem *item() const { return _item; }
    void setWidth(double width);
    // The row itself inside the view (the view is larger for the first and last rows).
    [[nodiscard]] QRectF band() const;

    // Gives the row the focus when the pointer is over it.
    void updateBoundsTrackingTag();

    [[nodiscard]] bool acceptsFirstResponder() const override { return true; }
    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;

private:
    void setUpWithFrame(const QRectF &frame, const QString &title);
    void choose();
    [[nodiscard]] int topExtension() const;
    [[nodiscard]] int bottomExtension() const;

    QvPopupMenuItemLabel _label;
    QvPlainMenuItem *_item = nullptr;
    qreal _width = 0;
    int _boundsTrackingTag = 0;
};
