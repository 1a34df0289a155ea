#pragma once
// The platform's push button cell: a bezel over the whole frame, then the
// cell's image stretched over the frame and its title centred over it. The
// skinned button cells derive from it. As a switch (checkbox) or radio
// button it has no bezel: the state image in a square at the left, the title
// beside it, and a click toggles the state. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvCell.h"

class QvPlainButtonCell : public QvCell
{
public:
    enum class ButtonType { MomentaryPush, Switch, Radio };

    QvPlainButtonCell();

    void initWithCoder(const QVariantMap &values) override;

    [[nodiscard]] int bezelStyle() const { return _bezelStyle; }
    void setBezelStyle(int style) { _bezelStyle = style; }
    [[nodiscard]] int gradientType() const { return _gradientType; }
    void setGradientType(int type) { _gradientType = type; }
    [[nodiscard]] ButtonType buttonType() const { return _buttonType; }
    void setButtonType(ButtonType type);
    [[nodiscard]] bool isToggle() const { return _buttonType != ButtonType::MomentaryPush; }
    // What a click does to the state: a switch turns over, a radio button
    // turns on; a push button keeps its state.
    void performClickToggle();

    // The switch and radio layout: the state image in a square of this side
    // (or the bounds' height, when lower) at the left, the title after it.
    static constexpr qreal kToggleImageSide = 18.0;
    static constexpr qreal kToggleImageMargin = 1.0;
    static constexpr qreal kToggleTitleGap = 2.0;
    [[nodiscard]] QRectF titleRectForBounds(const QRectF &bounds) const override;
    [[nodiscard]] QRectF imageRectForBounds(const QRectF &bounds) const override;
    void drawInteriorWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    // The platform's own bezel: the flat panel, outlined green while pressed.
    void drawBezelWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;

private:
    int _bezelStyle = 1;
    int _gradientType = 0;
    ButtonType _buttonType = ButtonType::MomentaryPush;
};
