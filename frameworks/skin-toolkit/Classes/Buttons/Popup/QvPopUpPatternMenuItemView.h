#pragma once
// The row of a lighting-pattern menu: the swatch of its item's pattern (the
// stops of "CUSTOM" taken from the owning pattern cell at every draw), grey
// side lines, a top line on the first row and a bottom line on the last,
// and a white frame while highlighted. No text. A click, or Return while
// the row has the focus, chooses the item. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include <QColor>
#include <QList>

class QvPlainMenuItem;

class QvPopUpPatternMenuItemView : public QvView
{
    Q_OBJECT

public:
    explicit QvPopUpPatternMenuItemView(QWidget *parent = nullptr);
    ~QvPopUpPatternMenuItemView() override;

    void initWithFrame(const QRectF &frame);
    // The title is not shown.
    void initWithFrameAndTitle(const QRectF &frame, const QString &title);

    [[nodiscard]] const QList<QColor> &colorsArray() const { return _colorsArray; }
    [[nodiscard]] const QList<double> &locationsArray() const { return _locationsArray; }
    [[nodiscard]] int boundsTrackingTag() const { return _boundsTrackingTag; }
    // A label slot for the plug-in; the toolkit never fills it.
    [[nodiscard]] QWidget *popupMenuItemLabel() const { return _popupMenuItemLabel; }
    void setPopupMenuItemLabel(QWidget *label) { _popupMenuItemLabel = label; }

    // The item whose row this is (not owned).
    void setItem(QvPlainMenuItem *item) { _item = item; }
    [[nodiscard]] QvPlainMenuItem *item() const { return _item; }
    void setWidth(double width);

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
    void choose();

    QList<QColor> _colorsArray;
    QList<double> _locationsArray;
    QWidget *_popupMenuItemLabel = nullptr;
    QvPlainMenuItem *_item = nullptr;
    int _boundsTrackingTag = 0;
};
