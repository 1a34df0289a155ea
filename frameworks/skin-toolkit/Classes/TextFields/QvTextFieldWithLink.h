#pragma once
// A label whose attributed string carries links (character formats with an
// anchor href). Over a link the pointer is a pointing hand; every click is
// reported to the delegate with the link under the pointer, or none. The
// text is laid out anew for every cursor update and click (textView());
// nothing is cached. Never editable or selectable. Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextField.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldTextView.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvTextRange.h"
#include "frameworks/skin-toolkit/Classes/TextFields/TextFieldWithLinkDelegate.h"

#include <QVariantMap>

#include <memory>
#include <optional>

class QvTextFieldWithLink : public QvPlainTextField
{
    Q_OBJECT

public:
    // The keys of a link entry: "range" (QvTextRange), "url" (QString),
    // "rect" (QRectF, in the field's coordinates).
    static constexpr char kRangeKey[] = "range";
    static constexpr char kUrlKey[] = "url";
    static constexpr char kRectKey[] = "rect";

    explicit QvTextFieldWithLink(QWidget *parent = nullptr);

    void initWithCoder(const QVariantMap &values) override;

    // The delegate (not owned).
    [[nodiscard]] TextFieldWithLinkDelegate *textFieldWithLinkDelegate() const { return _textFieldWithLinkDelegate; }
    void setTextFieldWithLinkDelegate(TextFieldWithLinkDelegate *delegate) { _textFieldWithLinkDelegate = delegate; }

    // The field's text laid out in the cell's title rectangle (the empty
    // rectangle without a cell).
    [[nodiscard]] std::unique_ptr<QvTextFieldTextView> textView() const;
    // One entry per rectangle of each link, in string order; none without links.
    [[nodiscard]] std::optional<QList<QVariantMap>> hyperlinkInfos() const;
    // The link the character under the point belongs to, if any.
    [[nodiscard]] std::optional<QString> linkAt(QPointF point) const;

    // The pointer for the position: a pointing hand over a link's rectangle.
    void resetCursorRects(QPointF position);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;

private:
    void makeStatic();

    TextFieldWithLinkDelegate *_textFieldWithLinkDelegate = nullptr;
};
