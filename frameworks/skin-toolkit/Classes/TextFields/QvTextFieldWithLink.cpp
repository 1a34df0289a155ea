#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldWithLink.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QTextBlock>

QV_SKIN_TOOLKIT_CLASS(QvTextFieldWithLink)

namespace {

struct LinkRun
{
    QvTextRange range;
    QString url;
};

// The runs of the link attribute, in string order.
QList<LinkRun> linkRuns(const QTextDocument &document)
{
    QList<LinkRun> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!fragment.isValid() || !format.isAnchor() || format.anchorHref().isEmpty())
                continue;
            const QvTextRange range {fragment.position(), fragment.length()};
            if (!runs.isEmpty() && runs.last().url == format.anchorHref()
                && runs.last().range.location + runs.last().range.length == range.location) {
                runs.last().range.length += range.length;
                continue;
            }
            runs.append({range, format.anchorHref()});
        }
    }
    return runs;
}

} // namespace

QvTextFieldWithLink::QvTextFieldWithLink(QWidget *parent)
    : QvPlainTextField(parent)
{
    makeStatic();
    setMouseTracking(true);
}

void QvTextFieldWithLink::initWithCoder(const QVariantMap &values)
{
    QvPlainTextField::initWithCoder(values);
    makeStatic();
}

void QvTextFieldWithLink::makeStatic()
{
    setEditable(false);
    setSelectable(false);
}

std::unique_ptr<QvTextFieldTextView> QvTextFieldWithLink::textView() const
{
    const QRectF frame = cell() ? cell()->titleRectForBounds(QRectF(rect())) : QRectF();
    return std::make_unique<QvTextFieldTextView>(attributedStringValue(), stringValue(), font(), frame);
}

std::optional<QList<QVariantMap>> QvTextFieldWithLink::hyperlinkInfos() const
{
    const std::unique_ptr<QvTextFieldTextView> view = textView();
    QList<QVariantMap> infos;
    for (const LinkRun &run : linkRuns(view->document())) {
        for (const QRectF &rect : view->rectsForRange(run.range.location, run.range.length)) {
            infos.append({{QString::fromLatin1(kRangeKey), QVariant::fromValue(run.range)},
                          {QString::fromLatin1(kUrlKey), run.url},
                          {QString::fromLatin1(kRectKey), rect}});
        }
    }
    if (infos.isEmpty())
        return std::nullopt;
    return infos;
}

std::optional<QString> QvTextFieldWithLink::linkAt(QPointF point) const
{
    const std::optional<qsizetype> index = textView()->characterIndexAt(point);
    if (!index)
        return std::nullopt;
    const auto infos = hyperlinkInfos();
    if (!infos)
        return std::nullopt;
    for (const QVariantMap &info : *infos) {
        if (info.value(QString::fromLatin1(kRangeKey)).value<QvTextRange>().contains(*index))
            return info.value(QString::fromLatin1(kUrlKey)).toString();
    }
    return std::nullopt;
}

void QvTextFieldWithLink::resetCursorRects(QPointF position)
{
    if (const auto infos = hyperlinkInfos()) {
        for (const QVariantMap &info : *infos) {
            if (info.value(QString::fromLatin1(kRectKey)).toRectF().contains(position)) {
                setCursor(Qt::PointingHandCursor);
                return;
            }
        }
    }
    unsetCursor();
}

void QvTextFieldWithLink::mousePressEvent(QMouseEvent *event)
{
    event->accept(); // the release comes here
}

void QvTextFieldWithLink::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (TextFieldWithLinkDelegate *delegate = _textFieldWithLinkDelegate)
        delegate->didClickTextFieldWithLink(linkAt(event->position()));
}

void QvTextFieldWithLink::mouseMoveEvent(QMouseEvent *event)
{
    resetCursorRects(event->position());
    QvPlainTextField::mouseMoveEvent(event);
}

void QvTextFieldWithLink::enterEvent(QEnterEvent *event)
{
    resetCursorRects(event->position());
    QvPlainTextField::enterEvent(event);
}
