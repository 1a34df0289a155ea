#pragma once
// The text cell of the macro list: an event-type icon in front of the text
// (key up, key down, delay, mouse event, unknown; no icon for another
// type), the fill green while selected, dark green for a search hit (a
// matched row), else black; grey DINPro-Regular 10 text, white while
// selected unless its table has the focus in the key window. Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextFieldCell.h"

class QvMacroTextFieldCell : public QvPlainTextFieldCell
{
public:
    QvMacroTextFieldCell();

    [[nodiscard]] int macroType() const { return _macroType; }
    void setMacroType(int type) { _macroType = type; }
    [[nodiscard]] bool isMatched() const { return _isMatched; }
    void setIsMatched(bool matched) { _isMatched = matched; }

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    // The icon of the macro type; where it goes (table in the source).
    void drawMacroImage(QPainter &painter, const QRectF &frame) const;
    [[nodiscard]] QRectF macroImageRect(const QRectF &frame) const;
    [[nodiscard]] QRectF titleRectForBounds(const QRectF &bounds) const override;
    [[nodiscard]] QvTextAttributes textAttributes() const override;

    // The icons' place in the frame.
    static constexpr qreal kIconInsetX = 13;
    static constexpr qreal kIconInsetY = 8;

private:
    int _macroType = 0;
    bool _isMatched = false;
};
