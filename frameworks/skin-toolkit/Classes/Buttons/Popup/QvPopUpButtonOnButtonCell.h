#pragma once
// The cell of a pop-up laid over another control: it draws nothing (the
// control beneath gives the look) and keeps the title set from outside or
// taken from the chosen item. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainPopUpButtonCell.h"

class QvPopUpButtonOnButtonCell : public QvPlainPopUpButtonCell
{
public:
    QvPopUpButtonOnButtonCell();

    void initWithCoder(const QVariantMap &values) override;

    [[nodiscard]] const QString &popupButtonTitle() const { return _popupButtonTitle; }
    void setPopupButtonTitle(const QString &title) { _popupButtonTitle = title; }

    void drawBorderAndBackgroundWithFrame(QPainter &, const QRectF &, QWidget *) override {}
    QRectF drawTitle(QPainter &, const QString &, const QRectF &frame, QWidget *) override { return frame; }
    void drawArrowInFrame(QPainter &, const QRectF &) override {}

    void selectItemAtIndex(int index) override;
    void dismissPopUp() override;
    [[nodiscard]] QvTextAttributes textAttributes() const override;
    [[nodiscard]] QRectF titleRectForBounds(const QRectF &bounds) const override;
    [[nodiscard]] QPointF menuLocationForEvent(QPointF eventPosition, const QRectF &cellFrame, QWidget *view) const override;

private:
    QString _popupButtonTitle;
};
