// The text field page: each skinned field cell in a field, normal, in
// error, being edited and disabled, and each field class as a nib makes it.
#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextField.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvSkinnedTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldWithIconCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "testing/skin-gallery/QvGalleryCatalog.h"

namespace QvGalleryTextFields {
namespace {

struct FieldCell
{
    const char *cellClass;
    const char *fieldClass;
    QSize size;
    const char *text;
};

const FieldCell kFieldCells[] = {
    {"QvEditableTextFieldCell", "QvEditableTextField", {200, 26}, "player@example.com"},
    {"QvEditableTextFieldWithRightPaddingCell", "QvEditableTextField", {200, 26}, "A long name that stops short of the right"},
    {"QvEditableDPITextFieldCell", "QvEditableTextField", {80, 18}, "1600"},
    {"QvEditableTextFieldCellHeatmap", "QvEditableTextField", {120, 34}, "42"},
    {"QvEditableCustomTextFieldCell", "QvEditableCustomTextField", {200, 40}, "Profile 1"},
    {"QvSmallEditableTextFieldCell", "QvSmallEditableTextField", {100, 26}, "250"},
    {"QvBigEditableTextFieldCell", "QvBigEditableTextField", {220, 30}, "Macro name"},
    {"QvSecureTextFieldCell", "QvSecureTextField", {200, 26}, "secret"},
    {"QvEditableWithHighlightTextFieldCell", "QvEditableWithHighlightTextField", {200, 26}, "Mouse button 4"},
    {"QvTextFieldWithIconCell", "QvPlainTextField", {200, 26}, "Search"},
    {"QvBorderedLabelTextFieldCell", "QvBorderedTextField", {190, 26}, "Bordered label"},
};

enum class Look { Normal, Error, Editing, Disabled };

QvSkinnedTextFieldCell *skinnedCell(QvPlainTextField &field)
{
    return dynamic_cast<QvSkinnedTextFieldCell *>(field.cell());
}

std::unique_ptr<QWidget> makeField(const FieldCell &row, Look look)
{
    auto field = QvSkinToolkit::create<QvPlainTextField>(QString::fromLatin1(row.fieldClass));
    field->setCell(QvSkinToolkit::create<QvCell>(QString::fromLatin1(row.cellClass)));
    field->setEditable(true);
    field->setStringValue(QString::fromLatin1(row.text));
    field->resize(row.size);
    if (auto *icon = dynamic_cast<QvTextFieldWithIconCell *>(field->cell()))
        icon->setTextFieldIcon(QvSkinImage::imageNamed(QStringLiteral("QvGalleryFieldIcon"), QvImageRole::Decoration));
    if (QvSkinnedTextFieldCell *cell = skinnedCell(*field); cell && look == Look::Error)
        cell->setIsError(true);
    if (look == Look::Disabled)
        field->setEnabled(false);
    if (look == Look::Editing)
        field->becomeFirstResponder();
    return field;
}

// Each field class as a nib makes it, with the cell it expects.
struct NibField
{
    const char *fieldClass;
    const char *cellClass;
    QSize size; // the frame a nib gives it
};

const NibField kNibFields[] = {
    {"QvEditableTextField", "QvEditableTextFieldCell", {200, 26}},
    {"QvBigEditableTextField", "QvEditableTextFieldCell", {200, 30}},
    {"QvSmallEditableTextField", "QvSmallEditableTextFieldCell", {100, 26}},
    {"QvEditableCustomTextField", "QvEditableCustomTextFieldCell", {200, 40}},
    {"QvEditableWithHighlightTextField", "QvEditableWithHighlightTextFieldCell", {200, 22}},
    {"QvSecureTextField", "QvSecureTextFieldCell", {200, 26}},
    {"QvBorderedTextField", "QvBorderedLabelTextFieldCell", {190, 30}},
};

std::unique_ptr<QWidget> makeNibField(const NibField &row)
{
    const QVariantMap values {
        {QvNibKey::frame, QRectF(0, 0, row.size.width(), 22)},
        {QvNibKey::cellClass, QString::fromLatin1(row.cellClass)},
        {QvNibKey::title, QStringLiteral("as a nib makes it")},
        {QvNibKey::editable, true},
    };
    return QvSkinToolkit::createWithCoder<QvPlainTextField>(QString::fromLatin1(row.fieldClass), values);
}

QvGalleryFamily fields()
{
    QvGalleryFamily family;
    family.order = 41;
    family.title = QStringLiteral("Text fields");
    static const std::pair<const char *, Look> looks[] = {
        {"normal", Look::Normal}, {"error", Look::Error}, {"editing", Look::Editing}, {"disabled", Look::Disabled}};
    for (const FieldCell &row : kFieldCells) {
        for (const auto &[name, look] : looks) {
            family.entries.push_back({QString::fromLatin1(row.cellClass), QString::fromLatin1(name), row.size,
                                      [&row, look = look] { return makeField(row, look); }});
        }
    }
    for (const NibField &row : kNibFields)
        family.entries.push_back({QString::fromLatin1(row.fieldClass), QStringLiteral("nib"), row.size, [&row] { return makeNibField(row); }});
    return family;
}

QV_GALLERY_FAMILY(fields)

} // namespace
} // namespace QvGalleryTextFields
