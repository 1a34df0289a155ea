#pragma once
// The view side of the large and the statistics menu rows: the label of the
// flavour's look, its drawing by QvLargeRowPainter, the focus taken under the
// pointer in a pop-up of the flavour's own cell (so that Return reaches the
// row) and the choice with the flavour's rebuilding owners. Each flavour's
// row class gives its look and its owner tests. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLargeRowPainter.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpRowView.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpRows.h"

struct QvLargeRowFlavour
{
    const QvPopUpFlavourLook::QvLargeRowLook &look;
    const QvSkinImage &arrow;
    const QvSkinImage &checkmark;
    // Whether the owner is the flavour's own cell.
    bool (*ownsAsFlavour)(const QvPlainPopUpButtonCell *owner);
    QvPopUpRows::QvRebuildRule rebuilds;
};

class QvLargeRowView : public QvPopUpRowView
{
    Q_OBJECT

public:
    QvLargeRowView(const QvLargeRowFlavour &flavour, QWidget *parent);
    ~QvLargeRowView() override;

    void initWithFrame(const QRectF &frame);
    void initWithFrameAndTitle(const QRectF &frame, const QString &title);
    // The view's and the label's width.
    void setWidth(double width) override;
    [[nodiscard]] int boundsTrackingTag() const { return _boundsTrackingTag; }
    // Gives the row the focus when the pointer is over it.
    void updateBoundsTrackingTag();

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

protected:
    void choose() override;
    void enterEvent(QEnterEvent *event) override;

private:
    const QvLargeRowFlavour &_flavour;
    int _boundsTrackingTag = 0;
};
