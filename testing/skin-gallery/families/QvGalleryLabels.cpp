// The label page: the thirteen label cells in a text field, enabled and
// disabled, the size-keeping ones at a nib font of 14 points, and the
// vertically centred looks.
#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelWithBoldFontTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelWithFontTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelWithMediumFontTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelWithRegularFontTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextField.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "testing/skin-gallery/QvGalleryCatalog.h"

namespace QvGalleryLabels {
namespace {

struct Label
{
    const char *className;
    bool keepsSize;
    bool centres; // a caller can centre its text vertically
};

const Label kLabels[] = {
    {"QvLabelTextFieldCell", false, false},
    {"QvBigLabelTextFieldCell", false, false},
    {"QvBigLabelTitilliumTextFieldCell", false, false},
    {"QvBigLabelTitilliumRegularTextFieldCell", false, false},
    {"QvBigSizedLabelTitilliumTextFieldCell", false, false},
    {"QvBigLabelGreenTitilliumTextFieldCell", false, false},
    {"QvBigLabelStatsTextFieldCell", false, false},
    {"QvBigCustomSizedLabelTitilliumTextFieldCell", false, false},
    {"QvLabelWithFontTextFieldCell", true, true},
    {"QvLabelWithRegularFontTextFieldCell", true, true},
    {"QvLabelWithMediumFontTextFieldCell", true, true},
    {"QvLabelWithBoldFontTextFieldCell", true, true},
    {"QvLabelWithVCenteredFontTextFieldCell", true, false}, // centred from a nib
};

const QSize kLabelSize(240, 34);
constexpr double kNibFontSize = 14;
const QColor kOwnTextColor(200, 200, 200);

// The four classes that let a caller centre their text.
void setVerticalCentering(QvCell *cell)
{
    if (auto *light = dynamic_cast<QvLabelWithFontTextFieldCell *>(cell))
        light->setVerticalCentering(true);
    if (auto *regular = dynamic_cast<QvLabelWithRegularFontTextFieldCell *>(cell))
        regular->setVerticalCentering(true);
    if (auto *medium = dynamic_cast<QvLabelWithMediumFontTextFieldCell *>(cell))
        medium->setVerticalCentering(true);
    if (auto *bold = dynamic_cast<QvLabelWithBoldFontTextFieldCell *>(cell))
        bold->setVerticalCentering(true);
}

std::unique_ptr<QWidget> makeLabel(const Label &label, bool enabled, bool centred)
{
    QVariantMap values {
        {QvNibKey::cellClass, QString::fromLatin1(label.className)},
        {QvNibKey::title, QStringLiteral("Statistics 1234")},
        {QvNibKey::editable, false},
        {QvNibKey::selectable, false},
        {QvNibKey::enabled, enabled},
    };
    if (label.keepsSize)
        values.insert(QvNibKey::fontSize, kNibFontSize);
    auto field = QvSkinToolkit::createWithCoder<QvPlainTextField>(QStringLiteral("QvPlainTextField"), values);
    if (label.keepsSize)
        field->setTextColor(kOwnTextColor); // these draw in the cell's own colour
    if (centred)
        setVerticalCentering(field->cell());
    return field;
}

QvGalleryFamily labels()
{
    QvGalleryFamily family;
    family.order = 40;
    family.title = QStringLiteral("Labels");
    for (const Label &label : kLabels) {
        const QString name = QString::fromLatin1(label.className);
        family.entries.push_back({name, QStringLiteral("normal"), kLabelSize, [&label] { return makeLabel(label, true, false); }});
        family.entries.push_back({name, QStringLiteral("disabled"), kLabelSize, [&label] { return makeLabel(label, false, false); }});
        if (label.centres)
            family.entries.push_back({name, QStringLiteral("centred"), kLabelSize, [&label] { return makeLabel(label, true, true); }});
    }
    return family;
}

QV_GALLERY_FAMILY(labels)

} // namespace
} // namespace QvGalleryLabels
