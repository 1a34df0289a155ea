// The checkboxes and radio buttons page: the six checkbox cells and five
// radio cells in a button, each off, on (and mixed), and disabled; three
// radio cells in a radio-mode matrix; and the big-label checkbox beside a
// text field.
#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvBigLabelCheckbox.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainMatrix.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "testing/skin-gallery/QvGalleryCatalog.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace QvGalleryCheckboxes {
namespace {

struct Toggle
{
    const char *className;
    const char *title;
    QSize size;
    double fontSize = 0; // the nib's font size, where the class keeps it
};

const Toggle kCheckboxes[] = {
    {"QvCheckboxCell", "Remember me", {160, 20}},
    {"QvMouseHoverCheckboxCell", "Show tips", {160, 20}},
    {"QvBigLabelCheckboxCell", "I agree to the terms", {200, 22}},
    {"QvSmallLabelCheckboxCell", "Small print", {160, 18}},
    {"QvCheckboxFlexibleCell", "Flexible 14", {160, 22}, 14.0},
    {"QvCheckboxFlexibleWithMediumFontCell", "Medium 14", {160, 22}, 14.0},
};

const Toggle kRadios[] = {
    {"QvRadioButtonCell", "Mouse", {140, 20}},
    {"QvHorizontalRadioButtonCell", "Left", {140, 22}},
    {"QvCustomSIzeRadioButtonCell", "Custom size", {140, 44}},
    {"QvRadioButtonCellWithRegularFont", "Regular 12", {200, 50}, 12.0},
    {"QvCustomFontRadioButtonCell", "Custom font", {200, 24}},
};

struct Look
{
    const char *name;
    int state;
    bool disabled;
};

const Look kCheckboxLooks[] = {
    {"off", QvOffState, false}, {"on", QvOnState, false}, {"mixed", QvMixedState, false},
    {"disabled", QvOffState, true}, {"disabled-on", QvOnState, true},
};
const Look kRadioLooks[] = {
    {"off", QvOffState, false}, {"on", QvOnState, false},
    {"disabled", QvOffState, true}, {"disabled-on", QvOnState, true},
};

std::unique_ptr<QvPlainButton> makeToggle(const Toggle &toggle, int state, bool disabled, const QString &title)
{
    auto button = std::make_unique<QvPlainButton>();
    if (auto cell = QvSkinToolkit::create<QvCell>(QString::fromLatin1(toggle.className))) {
        cell->initTextCell(title);
        cell->setAllowsMixedState(true);
        cell->setState(state);
        if (toggle.fontSize > 0)
            cell->setFont(QvFont::withSize(cell->font(), toggle.fontSize));
        button->setCell(std::move(cell));
    }
    button->setEnabled(!disabled);
    return button;
}

std::unique_ptr<QWidget> makeMatrix()
{
    auto matrix = std::make_unique<QvPlainMatrix>();
    matrix->setCellClass(QStringLiteral("QvRadioButtonCell"));
    matrix->setMode(QvPlainMatrix::Mode::Radio);
    matrix->setCellSize(QSizeF(140, 20));
    matrix->setIntercellSpacing(QSizeF(0, 4));
    matrix->renewRows(3, 1);
    const char *titles[] = {"Mouse", "Keyboard", "Headset"};
    for (int row = 0; row < 3; ++row)
        matrix->cellAtRow(row, 0)->setTitle(QString::fromLatin1(titles[row]));
    matrix->selectCellAtRow(0, 0);
    matrix->sizeToCells();
    return matrix;
}

std::unique_ptr<QWidget> makeAgreement()
{
    auto row = std::make_unique<QWidget>();
    auto *layout = new QHBoxLayout(row.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *field = new QLineEdit(QStringLiteral("name@example.com"));
    field->setFixedWidth(150);
    QObject::connect(field, &QLineEdit::editingFinished,
                     [] { QvGalleryCatalog::log(QStringLiteral("QLineEdit: editingFinished")); });
    auto *checkbox = new QvBigLabelCheckbox;
    checkbox->setTitle(QStringLiteral("I agree to the terms"));
    checkbox->setFixedSize(200, 22);
    QObject::connect(checkbox, &QvControl::action,
                     [checkbox] { QvGalleryCatalog::log(QStringLiteral("QvBigLabelCheckbox: action, state %1").arg(checkbox->state())); });
    layout->addWidget(field);
    layout->addWidget(checkbox);
    row->resize(360, 24);
    return row;
}

QvGalleryFamily checkboxes()
{
    QvGalleryFamily family;
    family.order = 30;
    family.title = QStringLiteral("Checkboxes and radio buttons");
    for (const Toggle &toggle : kCheckboxes) {
        for (const Look &look : kCheckboxLooks)
            family.entries.push_back({QString::fromLatin1(toggle.className), QString::fromLatin1(look.name), toggle.size,
                                      [&toggle, &look] {
                                          return makeToggle(toggle, look.state, look.disabled, QString::fromLatin1(toggle.title));
                                      }});
    }
    for (const Toggle &toggle : kRadios) {
        for (const Look &look : kRadioLooks)
            family.entries.push_back({QString::fromLatin1(toggle.className), QString::fromLatin1(look.name), toggle.size,
                                      [&toggle, &look] {
                                          return makeToggle(toggle, look.state, look.disabled, QString::fromLatin1(toggle.title));
                                      }});
    }
    // The two titles that the disabled radio button draws lower, and one
    // that differs only in case.
    const Toggle &radio = kRadios[0];
    for (const char *title : {"OTHERS", "Others"}) {
        family.entries.push_back({QString::fromLatin1(radio.className), QStringLiteral("disabled-") + QString::fromLatin1(title),
                                  radio.size, [title] {
                                      return makeToggle(radio, QvOffState, true, QString::fromLatin1(title));
                                  }});
    }
    family.entries.push_back({QStringLiteral("QvPlainMatrix"), QStringLiteral("radio"), {}, makeMatrix});
    family.entries.push_back({QStringLiteral("QvBigLabelCheckbox"), QStringLiteral("normal"), {360, 24}, makeAgreement});
    return family;
}

QV_GALLERY_FAMILY(checkboxes)

} // namespace
} // namespace QvGalleryCheckboxes
