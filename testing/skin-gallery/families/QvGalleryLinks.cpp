// The page of clickable text: the link label (on one line and wrapped), the
// clickable label and the clickable field; the live gallery prints their
// delegate calls.
#include "frameworks/skin-toolkit/Classes/TextFields/QvClickableLabelTextField.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvClickableTextField.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldWithLink.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "testing/skin-gallery/QvGalleryCatalog.h"

#include <QMouseEvent>
#include <QTextCursor>

namespace QvGalleryLinks {
namespace {

// The live gallery's delegates print what they hear.
class LinkLogger final : public TextFieldWithLinkDelegate
{
public:
    void didClickTextFieldWithLink(const std::optional<QString> &link) override
    {
        QvGalleryCatalog::log(QStringLiteral("QvTextFieldWithLink: didClickTextFieldWithLink ") + link.value_or(QStringLiteral("(none)")));
    }
};

class LabelLogger final : public QvClickableLabelTextFieldDelegate
{
public:
    LabelLogger()
        : QvClickableLabelTextFieldDelegate({QStringLiteral("mouseDownEvent"), QStringLiteral("mouseUpEvent")})
    {
    }
    void mouseDownEvent(QMouseEvent *) override { QvGalleryCatalog::log(QStringLiteral("QvClickableLabelTextField: mouseDownEvent")); }
    void mouseUpEvent(QMouseEvent *) override { QvGalleryCatalog::log(QStringLiteral("QvClickableLabelTextField: mouseUpEvent")); }
};

class ClickLogger final : public QvClickableTextFieldDelegate
{
public:
    ClickLogger()
        : QvClickableTextFieldDelegate({QStringLiteral("textFieldClicked")})
    {
    }
    void textFieldClicked() override { QvGalleryCatalog::log(QStringLiteral("QvClickableTextField: textFieldClicked")); }
};

LinkLogger &linkLogger()
{
    static LinkLogger logger; // for the life of the process, like the controls' pages
    return logger;
}

// "Read the terms and the policy" with its two links, in grey 150 on the dark window.
std::unique_ptr<QTextDocument> termsText()
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    QTextCharFormat plain;
    plain.setForeground(QColor(150, 150, 150));
    QTextCharFormat link = plain;
    link.setAnchor(true);
    link.setForeground(QColor(0, 255, 0));
    link.setFontUnderline(true);
    cursor.insertText(QStringLiteral("Read the "), plain);
    link.setAnchorHref(QStringLiteral("https://example.com/terms"));
    cursor.insertText(QStringLiteral("terms of use"), link);
    cursor.insertText(QStringLiteral(" and the "), plain);
    link.setAnchorHref(QStringLiteral("https://example.com/privacy"));
    cursor.insertText(QStringLiteral("privacy policy"), link);
    return document;
}

std::unique_ptr<QWidget> makeLinkLabel(int width)
{
    auto label = std::make_unique<QvTextFieldWithLink>();
    label->setFont(QFont(label->font().family(), 12));
    label->setAttributedStringValue(*termsText());
    label->setTextFieldWithLinkDelegate(&linkLogger());
    label->resize(width, 40);
    return label;
}

std::unique_ptr<QWidget> makeClickableLabel(bool enabled)
{
    static LabelLogger logger;
    const QVariantMap values {
        {QvNibKey::cellClass, QStringLiteral("QvLabelWithRegularFontTextFieldCell")},
        {QvNibKey::title, QStringLiteral("Player One")},
        {QvNibKey::fontSize, 13.0},
        {QvNibKey::editable, false},
        {QvNibKey::enabled, enabled},
    };
    auto label = QvSkinToolkit::createWithCoder<QvClickableLabelTextField>(QStringLiteral("QvClickableLabelTextField"), values);
    label->setTextColor(QColor(200, 200, 200));
    label->setClickableLabelTextFieldDelegate(&logger);
    label->resize(160, 22);
    return label;
}

std::unique_ptr<QWidget> makeClickableField(bool error)
{
    static ClickLogger logger;
    const QVariantMap values {
        {QvNibKey::frame, QRectF(0, 0, 200, 22)},
        {QvNibKey::cellClass, QStringLiteral("QvEditableTextFieldCell")},
        {QvNibKey::title, QStringLiteral("Click to choose")},
    };
    auto field = QvSkinToolkit::createWithCoder<QvClickableTextField>(QStringLiteral("QvClickableTextField"), values);
    field->setToErrorBackground(error);
    field->setClickableTextFieldDelegate(&logger);
    return field;
}

QvGalleryFamily clickables()
{
    QvGalleryFamily family;
    family.order = 42;
    family.title = QStringLiteral("Links and clickable fields");
    family.entries.push_back({QStringLiteral("QvTextFieldWithLink"), QStringLiteral("normal"), QSize(400, 40), [] { return makeLinkLabel(400); }});
    family.entries.push_back({QStringLiteral("QvTextFieldWithLink"), QStringLiteral("wrapped"), QSize(200, 40), [] { return makeLinkLabel(200); }});
    family.entries.push_back({QStringLiteral("QvClickableLabelTextField"), QStringLiteral("normal"), QSize(160, 22), [] { return makeClickableLabel(true); }});
    family.entries.push_back({QStringLiteral("QvClickableLabelTextField"), QStringLiteral("disabled"), QSize(160, 22), [] { return makeClickableLabel(false); }});
    family.entries.push_back({QStringLiteral("QvClickableTextField"), QStringLiteral("normal"), QSize(200, 26), [] { return makeClickableField(false); }});
    family.entries.push_back({QStringLiteral("QvClickableTextField"), QStringLiteral("error"), QSize(200, 26), [] { return makeClickableField(true); }});
    return family;
}

QV_GALLERY_FAMILY(clickables)

} // namespace
} // namespace QvGalleryLinks
