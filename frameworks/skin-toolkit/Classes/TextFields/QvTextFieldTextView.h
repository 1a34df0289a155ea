#pragma once
// A field's text laid out for hit-testing: a copy of its attributed string
// (the field's font over the whole text when the first character has none),
// wrapped in the frame the cell draws it in. Positions are the string's
// character indexes; rectangles and points are in the field's coordinates.
// Built anew for every use; nothing of it is shown. Main thread.

#include <QFont>
#include <QList>
#include <QRectF>
#include <QTextDocument>

#include <memory>
#include <optional>

class QvTextFieldTextView
{
public:
    // From an attributed string, or from a plain one when attributed is null.
    QvTextFieldTextView(const QTextDocument *attributed, const QString &plain, const QFont &font, const QRectF &frame);
    ~QvTextFieldTextView();
    QvTextFieldTextView(const QvTextFieldTextView &) = delete;
    QvTextFieldTextView &operator=(const QvTextFieldTextView &) = delete;

    [[nodiscard]] const QTextDocument &document() const { return *_document; }
    [[nodiscard]] const QRectF &frame() const { return _frame; }
    [[nodiscard]] qsizetype length() const;

    // One rectangle per line the characters [location, location + length) occupy.
    [[nodiscard]] QList<QRectF> rectsForRange(qsizetype location, qsizetype length) const;
    // The character whose box holds the point; none beside, above, below or
    // past the text.
    [[nodiscard]] std::optional<qsizetype> characterIndexAt(QPointF point) const;

    // Draws the text at the frame's top left.
    void draw(QPainter &painter, const QColor &textColor) const;

private:
    std::unique_ptr<QTextDocument> _document;
    QRectF _frame;
};
