#pragma once
// The drawing shared by the skinned text field cells: a box image behind the
// text (background, error, or the focus ring while the field is edited),
// the styling of the window's field editor, then the string. Each cell class
// differs only in its QvTextFieldLook; the editable ones hold the error
// state and the fill colours that callers set. Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldLook.h"

#include <optional>

class QvSkinnedTextFieldCell : public QvPlainTextFieldCell
{
public:
    QvSkinnedTextFieldCell();

    // Set when the cell is created; no drawing reads it.
    [[nodiscard]] bool fillsBackground() const { return _fillsBackground; }
    // Kept for callers; the drawing does not use it.
    [[nodiscard]] const QColor &backgroundFillColor() const { return _backgroundFillColor; }
    void setBackgroundFillColor(const QColor &color) { _backgroundFillColor = color; }
    [[nodiscard]] const QColor &borderFillColor() const { return _borderFillColor; }
    [[nodiscard]] bool isError() const { return _isError; }
    void setIsError(bool error) { _isError = error; }

    // The focus test: the window's focused widget is a field editor (one the
    // window already has) that edits this control view.
    [[nodiscard]] bool hasFocus(QWidget *controlView) const;

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    [[nodiscard]] QvTextAttributes textAttributes() const override;
    [[nodiscard]] QColor interiorColor() const override;
    [[nodiscard]] QRectF drawingRectForBounds(const QRectF &bounds) const override;
    [[nodiscard]] bool isSecure() const override { return _secure; }

    [[nodiscard]] bool windowIsJustSetToActive() const { return _windowIsJustSetToActive; }

protected:
    [[nodiscard]] virtual const QvTextFieldLook &look() const = 0;
    // The icon cell's icon, drawn after the box.
    virtual void drawIcon(QPainter &painter, QWidget *view) { (void)painter, (void)view; }
    void setFillColors(const QColor &background, const QColor &border);
    // The common set-up: editable or not, focus ring none, no background
    // drawn, the background colour when given, DINPro-Regular at the size
    // when one is given (0: the font stays).
    void setUp(bool editable, std::optional<QColor> background, float regularFontSize);
    void setSecure(bool secure) { _secure = secure; }
    // The focus flag that the field sets (the focus-flag drawing only).
    [[nodiscard]] virtual bool focusFlag() const { return false; }

private:
    void drawBox(QPainter &painter, const QvSkinImage &image, const QRectF &frame) const;
    [[nodiscard]] const QvSkinImage &errorOrBackground() const;
    // Caret (not settable in Qt), the inactive-window recolouring where the
    // look has it, and the selection background.
    void styleFieldEditor(QWidget *view, bool recolour);

    bool _fillsBackground = true;
    QColor _backgroundFillColor;
    QColor _borderFillColor;
    bool _isError = false;
    bool _windowIsJustSetToActive = false;
    bool _secure = false;
};
