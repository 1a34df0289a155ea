#pragma once
// What the two three-label button cells share: a heading, a middle line and
// a small bottom note drawn left-aligned and wrapped over the "button"
// bezel at fixed places of the control view, in the class's fonts and
// colours (the pressed ones while pressed), and a black shade inset by 5
// while disabled. Each class gives its QvThreeLabelLook. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvSkinnedButtonCell.h"

#include <array>

struct QvThreeLabelLook
{
    enum Label { Top, Center, Bottom };
    struct Font
    {
        QString face;
        double enabledSize = 10.0;
        double highlightedSize = 10.0;
    };

    QvPushButtonLook push;
    std::array<Font, 3> fonts;
    QColor labelColor;
    QColor highlightedLabelColor;
    // The labels start this far right of the frame's left edge, at these
    // heights of the control view, and are this much narrower than the frame.
    qreal left = 0;
    std::array<qreal, 3> tops {};
    qreal narrower = 0;
};

class QvThreeLabelButtonCell : public QvSkinnedButtonCell
{
public:
    [[nodiscard]] const QString &mainTopLabel() const { return _mainTopLabel; }
    [[nodiscard]] const QString &centerLabel() const { return _centerLabel; }
    [[nodiscard]] const QString &bottomLabel() const { return _bottomLabel; }
    // Each setter keeps a copy and redraws the control view; an empty
    // string leaves that line empty.
    void setMainTopLabel(const QString &label);
    void setCenterLabel(const QString &label);
    void setBottomLabel(const QString &label);

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;

    // The attributes a label is drawn with, enabled or pressed.
    [[nodiscard]] QvTextAttributes labelAttributes(QvThreeLabelLook::Label label, bool highlighted) const;
    [[nodiscard]] QRectF labelRect(QvThreeLabelLook::Label label, const QRectF &frame) const;

protected:
    [[nodiscard]] const QvPushButtonLook &look() const override { return threeLabelLook().push; }
    [[nodiscard]] virtual const QvThreeLabelLook &threeLabelLook() const = 0;

private:
    void setLabel(QString &label, const QString &value);

    QString _mainTopLabel;
    QString _centerLabel;
    QString _bottomLabel;
};
