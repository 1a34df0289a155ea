#pragma once
// The face of the account pull-down: a right-aligned title set from outside
// (regular 12, light grey) and the small account arrow for a pull-down; no
// background and no disabled shade. Keeps the user's logged-in flag, which
// no drawing reads. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainPopUpButtonCell.h"

class QvLoginPopUpButtonCell : public QvPlainPopUpButtonCell
{
public:
    QvLoginPopUpButtonCell();

    void initWithCoder(const QVariantMap &values) override;

    [[nodiscard]] const QString &popupButtonTitle() const { return _popupButtonTitle; }
    void setPopupButtonTitle(const QString &title) { _popupButtonTitle = title; }
    [[nodiscard]] bool userIsLogin() const { return _userIsLogin; }
    void setUserIsLogin(bool login) { _userIsLogin = login; }

    void drawBorderAndBackgroundWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    // Draws popupButtonTitle (the given title is not used).
    QRectF drawTitle(QPainter &painter, const QString &title, const QRectF &frame, QWidget *view) override;
    void drawArrowInFrame(QPainter &painter, const QRectF &frame) override;

    void selectItemAtIndex(int index) override;
    [[nodiscard]] QvTextAttributes textAttributes() const override;
    [[nodiscard]] QRectF titleRectForBounds(const QRectF &bounds) const override;
    [[nodiscard]] QPointF menuLocationForEvent(QPointF eventPosition, const QRectF &cellFrame, QWidget *view) const override;

private:
    QString _popupButtonTitle;
    bool _userIsLogin = false;
};
