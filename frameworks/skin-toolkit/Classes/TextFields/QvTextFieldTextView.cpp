#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldTextView.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>

namespace {

bool hasFont(const QTextCharFormat &format)
{
    return format.hasProperty(QTextFormat::FontFamilies) || format.hasProperty(QTextFormat::FontPointSize)
        || format.hasProperty(QTextFormat::FontPixelSize);
}

} // namespace

QvTextFieldTextView::QvTextFieldTextView(const QTextDocument *attributed, const QString &plain, const QFont &font,
                                         const QRectF &frame)
    : _frame(frame)
{
    if (attributed) {
        _document.reset(attributed->clone());
    } else {
        _document = std::make_unique<QTextDocument>();
        _document->setPlainText(plain);
    }
    _document->setDocumentMargin(0);
    _document->setDefaultFont(font);
    if (!_document->isEmpty()) {
        QTextCursor first(_document.get());
        first.setPosition(1);
        if (!hasFont(first.charFormat())) {
            QTextCursor all(_document.get());
            all.select(QTextCursor::Document);
            QTextCharFormat format;
            format.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly); // the face, not the underline
            all.mergeCharFormat(format);
        }
    }
    _document->setTextWidth(std::max<qreal>(0, frame.width()));
}

QvTextFieldTextView::~QvTextFieldTextView() = default;

qsizetype QvTextFieldTextView::length() const
{
    return _document->characterCount() - 1; // without the closing paragraph separator
}

QList<QRectF> QvTextFieldTextView::rectsForRange(qsizetype location, qsizetype length) const
{
    QList<QRectF> rects;
    const qsizetype end = location + length;
    QAbstractTextDocumentLayout *layout = _document->documentLayout();
    for (QTextBlock block = _document->begin(); block.isValid(); block = block.next()) {
        const qsizetype blockStart = block.position();
        if (blockStart >= end || blockStart + block.length() <= location)
            continue;
        const QTextLayout *text = block.layout();
        const QPointF origin = layout->blockBoundingRect(block).topLeft() + _frame.topLeft();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            const qsizetype lineStart = blockStart + line.textStart();
            const qsizetype from = std::max(location, lineStart);
            const qsizetype to = std::min(end, lineStart + line.textLength());
            if (from >= to)
                continue;
            const qreal x1 = line.cursorToX(int(from - blockStart));
            const qreal x2 = line.cursorToX(int(to - blockStart));
            rects.append(QRectF(origin.x() + std::min(x1, x2), origin.y() + line.y(), std::abs(x2 - x1), line.height()));
        }
    }
    return rects;
}

std::optional<qsizetype> QvTextFieldTextView::characterIndexAt(QPointF point) const
{
    const QPointF local = point - _frame.topLeft();
    QAbstractTextDocumentLayout *layout = _document->documentLayout();
    for (QTextBlock block = _document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *text = block.layout();
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            const qreal top = origin.y() + line.y();
            if (local.y() < top || local.y() >= top + line.height())
                continue;
            for (int k = line.textStart(); k < line.textStart() + line.textLength(); ++k) {
                const qreal x1 = origin.x() + line.cursorToX(k);
                const qreal x2 = origin.x() + line.cursorToX(k + 1);
                if (local.x() >= std::min(x1, x2) && local.x() < std::max(x1, x2))
                    return block.position() + k;
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void QvTextFieldTextView::draw(QPainter &painter, const QColor &textColor) const
{
    painter.save();
    painter.translate(_frame.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, textColor);
    context.clip = QRectF(QPointF(0, 0), _frame.size());
    painter.setClipRect(context.clip);
    _document->documentLayout()->draw(&painter, context);
    painter.restore();
}
