#pragma once
// The face of the skinned pop-up and pull-down button: "popup_longbox"
// stretched over the frame, the title (set from outside for one drawing,
// else the selected item's) in light 11 grey, and the drop-down arrows: one
// for a pull-down, an upright and a mirrored one for a pop-up. Disabled, the
// face is shaded. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainPopUpButtonCell.h"

class QvPopUpButtonCell : public QvPlainPopUpButtonCell
{
public:
    QvPopUpButtonCell();

    void initWithCoder(const QVariantMap &values) override;

    [[nodiscard]] const QString &popupButtonTitle() const { return _popupButtonTitle; }
    void setPopupButtonTitle(const QString &title) { _popupButtonTitle = title; }
    [[nodiscard]] bool drawTempTitle() const { return _drawTempTitle; }
    void setDrawTempTitle(bool draw) { _drawTempTitle = draw; }

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    void drawBorderAndBackgroundWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    // Draws popupButtonTitle (the given title is not used).
    QRectF drawTitle(QPainter &painter, const QString &title, const QRectF &frame, QWidget *view) override;
    void drawArrowInFrame(QPainter &painter, const QRectF &frame) override;

    void selectItemAtIndex(int index) override;
    void dismissPopUp() override;
    [[nodiscard]] QvTextAttributes textAttributes() const override;
    [[nodiscard]] QRectF titleRectForBounds(const QRectF &bounds) const override;
    [[nodiscard]] QPointF menuLocationForEvent(QPointF eventPosition, const QRectF &cellFrame, QWidget *view) const override;

private:
    QString _popupButtonTitle;
    bool _drawTempTitle = false;
};
