#pragma once
// The platform's text field cell: a string or an attributed string (a
// QTextDocument, links as anchors), the text colour, editable and
// selectable, the vertical-centring flag and the focus ring type. It draws
// its string in titleRectForBounds() of the frame, at the top of that
// rectangle unless it centres vertically; while its field is being edited the
// field editor shows the text instead. A secure cell draws one mask
// character per character. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvCell.h"

#include <QTextDocument>

#include <memory>

enum class QvFocusRingType : int { Default = 0, None = 1, Exterior = 2 };

class QvPlainTextFieldCell : public QvCell
{
public:
    QvPlainTextFieldCell();
    ~QvPlainTextFieldCell() override;

    void initWithCoder(const QVariantMap &values) override;

    // The string is the cell's title; setting it drops an attributed string.
    [[nodiscard]] const QString &stringValue() const { return title(); }
    void setStringValue(const QString &value);
    // An attributed string: the cell keeps a copy; its plain text becomes the
    // string. Null when the cell holds a plain string.
    void setAttributedStringValue(const QTextDocument &document);
    [[nodiscard]] const QTextDocument *attributedStringValue() const { return _attributed.get(); }

    [[nodiscard]] const QColor &textColor() const { return _textColor; }
    void setTextColor(const QColor &color) { _textColor = color; }
    [[nodiscard]] const QColor &backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(const QColor &color) { _backgroundColor = color; }
    [[nodiscard]] bool drawsBackground() const { return _drawsBackground; }
    void setDrawsBackground(bool draws) { _drawsBackground = draws; }

    [[nodiscard]] bool isEditable() const { return _editable; }
    void setEditable(bool editable);
    [[nodiscard]] bool isSelectable() const { return _selectable || _editable; }
    void setSelectable(bool selectable) { _selectable = selectable; }
    [[nodiscard]] QvFocusRingType focusRingType() const { return _focusRingType; }
    void setFocusRingType(QvFocusRingType type) { _focusRingType = type; }
    [[nodiscard]] bool centersVertically() const { return _verticallyCentered; }

    // Secure cells draw masked text (the secure text field cell).
    [[nodiscard]] virtual bool isSecure() const { return false; }

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    // The string (or attributed string) in titleRectForBounds(frame).
    void drawInteriorWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;

    // The cell's own text colour while enabled, a dimmed one while not.
    [[nodiscard]] QColor interiorColor() const override;
    [[nodiscard]] QvTextAttributes textAttributes() const override;
    // The bounds less the platform's line padding of 2 at either side.
    [[nodiscard]] QRectF drawingRectForBounds(const QRectF &bounds) const override;
    // The text rectangle: drawingRectForBounds() of the bounds.
    [[nodiscard]] QRectF titleRectForBounds(const QRectF &bounds) const override;

protected:
    // The platform's vertical-centring flag; subclasses decide who sets it.
    void setVerticallyCentered(bool centered) { _verticallyCentered = centered; }

private:
    [[nodiscard]] QString shownText(QWidget *view) const;

    std::unique_ptr<QTextDocument> _attributed;
    QColor _textColor;
    QColor _backgroundColor;
    bool _drawsBackground = false;
    bool _editable = false;
    bool _selectable = false;
    bool _verticallyCentered = false;
    QvFocusRingType _focusRingType = QvFocusRingType::Default;
};
