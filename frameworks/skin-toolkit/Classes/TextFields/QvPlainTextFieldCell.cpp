#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextField.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldTextView.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QFontMetricsF>
#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvPlainTextFieldCell)

namespace {

constexpr qreal kLinePadding = 2;

// The platform's disabled control text.
QColor disabledVersionOf(QColor color)
{
    color.setAlphaF(color.alphaF() * 0.5f);
    return color;
}

} // namespace

QvPlainTextFieldCell::QvPlainTextFieldCell()
    : _textColor(QvSkinColors::blackColor())
    , _backgroundColor(QvSkinColors::whiteColor())
{
    setAlignment(Qt::AlignLeft);
}

QvPlainTextFieldCell::~QvPlainTextFieldCell() = default;

void QvPlainTextFieldCell::initWithCoder(const QVariantMap &values)
{
    QvCell::initWithCoder(values);
    using QvNibKey::nibValue;
    if (const auto editable = nibValue(values, QvNibKey::editable))
        setEditable(editable->toBool());
    if (const auto selectable = nibValue(values, QvNibKey::selectable))
        setSelectable(selectable->toBool());
}

void QvPlainTextFieldCell::setStringValue(const QString &value)
{
    _attributed.reset();
    setTitle(value);
}

void QvPlainTextFieldCell::setAttributedStringValue(const QTextDocument &document)
{
    _attributed.reset(document.clone());
    setTitle(document.toPlainText());
}

void QvPlainTextFieldCell::setEditable(bool editable)
{
    _editable = editable;
    if (auto *field = qobject_cast<QvPlainTextField *>(controlView()))
        field->updateFocusPolicyFromCell();
}

void QvPlainTextFieldCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    if (_drawsBackground)
        painter.fillRect(frame, _backgroundColor);
    drawInteriorWithFrame(painter, frame, view);
}

QString QvPlainTextFieldCell::shownText(QWidget *view) const
{
    auto *field = qobject_cast<QvPlainTextField *>(view);
    if (isSecure() || (field && field->isSecure())) {
        const QChar mask = field ? field->maskCharacter() : QChar(0x2022);
        return QString(title().size(), mask);
    }
    return title();
}

void QvPlainTextFieldCell::drawInteriorWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    auto *field = qobject_cast<QvPlainTextField *>(view);
    if (field && field->currentEditor())
        return; // the field editor shows the text
    const QRectF rect = titleRectForBounds(frame);
    const QvTextAttributes attributes = textAttributes();
    const bool secure = isSecure() || (field && field->isSecure());
    if (_attributed && !secure) {
        QvTextFieldTextView(_attributed.get(), title(), attributes.font, rect).draw(painter, attributes.foreground);
        return;
    }
    QRectF line = rect;
    if (!_verticallyCentered && !attributes.wraps)
        line.setHeight(std::min(rect.height(), QFontMetricsF(attributes.font).height()));
    attributes.draw(painter, shownText(view), line);
}

QColor QvPlainTextFieldCell::interiorColor() const
{
    return isEnabled() ? _textColor : disabledVersionOf(_textColor);
}

QvTextAttributes QvPlainTextFieldCell::textAttributes() const
{
    QvTextAttributes attributes = QvCell::textAttributes();
    attributes.alignment = alignment();
    // The platform's text in a selected table row.
    if (backgroundStyle() == QvBackgroundStyle::Dark)
        attributes.foreground = QvSkinColors::whiteColor();
    return attributes;
}

QRectF QvPlainTextFieldCell::drawingRectForBounds(const QRectF &bounds) const
{
    return bounds.adjusted(kLinePadding, 0, -kLinePadding, 0);
}

QRectF QvPlainTextFieldCell::titleRectForBounds(const QRectF &bounds) const
{
    return drawingRectForBounds(bounds);
}
