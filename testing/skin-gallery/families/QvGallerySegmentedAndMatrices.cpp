// The segmented controls and hover matrices page: the five segmented
// controls with each segment selected (and a third, unimaged segment), the
// keypad tabs, the plain role; the hover matrices with hovered, selected,
// disabled and not-valid rows; the customizable matrix with its images.
#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvCustomizableMatrix.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvCustomizableRadioButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvMatrixAdvanced.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvRadioButtonAdvancedCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainSegmentedControl.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"
#include "testing/skin-gallery/QvGalleryCatalog.h"

namespace QvGallerySegmentedAndMatrices {
namespace {

struct Segmented
{
    const char *className;
    const char *labels[3];
    int width;
    int height; // 0: the control's own
};

const Segmented kSegmented[] = {
    {"QvSegmentedControl", {"ON", "OFF", "AUTO"}, 80, 0},
    {"QvPrismelSegmentedControl", {"OFF", "ON", "AUTO"}, 90, 0},
    {"QvSettingsSegmentedControl", {"Device", "Profiles", "More"}, 120, 0},
    {"QvToggleSegmentedControl", {"Left", "Right", "Both"}, 70, 0},
    {"QvKeypadSegmentedControl", {"Keys", "Lights", "Macros"}, 80, 0},
    {"QvPlainSegmentedControl", {"Day", "Week", "Month"}, 70, 24},
};

std::unique_ptr<QWidget> makeSegmented(const Segmented &kind, int segments, int selected)
{
    auto control = QvSkinToolkit::create<QvPlainSegmentedControl>(QString::fromLatin1(kind.className));
    const QString name = QString::fromLatin1(kind.className);
    QObject::connect(control.get(), &QvControl::action, [name, raw = control.get()] {
        QvGalleryCatalog::log(QStringLiteral("%1: action, segment %2").arg(name).arg(raw->selectedSegment()));
    });
    control->resize(kind.width * segments, kind.height > 0 ? kind.height : control->height());
    control->setSegmentCount(segments);
    for (int segment = 0; segment < segments; ++segment)
        control->setLabel(QString::fromLatin1(kind.labels[segment]), segment);
    control->setSelectedSegment(selected);
    return control;
}

std::unique_ptr<QWidget> makeKeypad()
{
    auto control = QvSkinToolkit::create<QvPlainSegmentedControl>(QStringLiteral("QvKeypadSegmentedControl"));
    control->resize(240, control->height());
    control->setSegmentCount(4);
    const char *labels[] = {"G1", "G2", "G3", "G4"};
    for (int segment = 0; segment < 4; ++segment)
        control->setLabel(QString::fromLatin1(labels[segment]), segment);
    control->setSelectedSegment(1);
    return control;
}

class HoverLog final : public QvMatrixAdvancedDelegate
{
public:
    HoverLog()
        : QvMatrixAdvancedDelegate({QStringLiteral("mouseHoveredOnCellWithIdentifier")})
    {
    }
    void mouseHoveredOnCellWithIdentifier(int identifier) override
    {
        QvGalleryCatalog::log(QStringLiteral("QvMatrixAdvanced: mouseHoveredOnCellWithIdentifier %1").arg(identifier));
    }
};

HoverLog &hoverLog()
{
    static HoverLog log;
    return log;
}

enum class Row { Normal, On, Hovered, Disabled, Invalid };

// A hover matrix made as a nib makes it, one row per look, tagged from 1.
std::unique_ptr<QWidget> makeHoverMatrix(const char *className, std::initializer_list<Row> rows, int firstTag = 1)
{
    auto matrix = QvSkinToolkit::createWithCoder<QvMatrixAdvanced>(QString::fromLatin1(className), {});
    matrix->setCellClass(QStringLiteral("QvRadioButtonAdvancedCell"));
    matrix->renewRows(int(rows.size()), 1);
    matrix->setMatrixAdvancedDelegate(&hoverLog());
    int index = 0;
    for (Row row : rows) {
        auto *cell = dynamic_cast<QvRadioButtonAdvancedCell *>(matrix->cellAtRow(index, 0));
        cell->setTag(firstTag + index);
        cell->setTitle(QStringLiteral("Profile %1").arg(firstTag + index));
        if (row == Row::On)
            matrix->selectCellAtRow(index, 0);
        if (row == Row::Hovered)
            matrix->setMouseOverRow(index + 1);
        if (row == Row::Disabled)
            cell->setEnabled(false);
        if (row == Row::Invalid)
            cell->setIsValid(false);
        ++index;
    }
    // Room for the composite of the first row, which is drawn 15 points up.
    matrix->sizeToCells();
    return matrix;
}

std::unique_ptr<QWidget> makeCustomizable(std::initializer_list<Row> rows)
{
    auto matrix = std::make_unique<QvCustomizableMatrix>();
    matrix->setCellClass(QStringLiteral("QvCustomizableRadioButtonCell"));
    matrix->setCellSize(QSizeF(220, 40));
    matrix->renewRows(int(rows.size()), 1);
    matrix->initWithCoder({});
    // The plug-in's own images, made here, so they show with or without the
    // toolkit's resource files (in the fixtures' colours).
    auto image = [](const char *name) {
        const QString imageName = QString::fromLatin1(name);
        const bool wide = imageName.startsWith(QStringLiteral("QvGalleryWide"));
        QImage pixels(wide ? QSize(150, 30) : QSize(12, 12), QImage::Format_ARGB32);
        pixels.fill(QvSkinFixtures::colorOf(imageName));
        return QvSkinImage(pixels, QvImageRole::Decoration, imageName);
    };
    int index = 0;
    for (Row row : rows) {
        auto *cell = dynamic_cast<QvCustomizableRadioButtonCell *>(matrix->cellAtRow(index, 0));
        cell->setTitle(QStringLiteral("Layout %1").arg(index + 1));
        cell->setRadioOn(image("QvGalleryWideOn"));
        cell->setRadioOff(image("QvGalleryWideOff"));
        cell->setRadioDisabled(image("QvGalleryWideDisabled"));
        cell->setActiveImage(image("QvGalleryMarkerActive"));
        cell->setInActiveImage(image("QvGalleryMarkerInactive"));
        cell->setDisableImage(image("QvGalleryMarkerDisabled"));
        if (row == Row::On)
            matrix->selectCellAtRow(index, 0);
        if (row == Row::Disabled)
            cell->setEnabled(false);
        if (row == Row::Invalid)
            cell->setIsValid(false);
        ++index;
    }
    matrix->sizeToCells();
    return matrix;
}

QvGalleryFamily segmentedAndMatrices()
{
    QvGalleryFamily family;
    family.order = 32;
    family.title = QStringLiteral("Segmented controls and hover matrices");
    for (const Segmented &kind : kSegmented) {
        const QString name = QString::fromLatin1(kind.className);
        family.entries.push_back({name, QStringLiteral("first"), {}, [&kind] { return makeSegmented(kind, 2, 0); }});
        family.entries.push_back({name, QStringLiteral("second"), {}, [&kind] { return makeSegmented(kind, 2, 1); }});
        family.entries.push_back({name, QStringLiteral("third"), {}, [&kind] { return makeSegmented(kind, 3, 2); }});
        family.entries.push_back({name, QStringLiteral("none"), {}, [&kind] { return makeSegmented(kind, 2, -1); }});
    }
    family.entries.push_back({QStringLiteral("QvKeypadSegmentedControl"), QStringLiteral("four"), {}, makeKeypad});

    family.entries.push_back({QStringLiteral("QvMatrixAdvanced"), QStringLiteral("rows"), {}, [] {
                                  return makeHoverMatrix("QvMatrixAdvanced", {Row::Normal, Row::On, Row::Hovered, Row::Disabled, Row::Invalid});
                              }});
    family.entries.push_back({QStringLiteral("QvKeypadMatrixAdvanced"), QStringLiteral("rows"), {}, [] {
                                  return makeHoverMatrix("QvKeypadMatrixAdvanced", {Row::Normal, Row::Hovered, Row::Normal});
                              }});
    struct CellLook
    {
        const char *name;
        Row row;
        int tag;
    };
    for (const CellLook &look : {CellLook {"normal", Row::Normal, 7}, CellLook {"on", Row::On, 7},
                                 CellLook {"hovered", Row::Hovered, 12}, CellLook {"disabled", Row::Disabled, 3},
                                 CellLook {"invalid", Row::Invalid, 4}}) {
        family.entries.push_back({QStringLiteral("QvRadioButtonAdvancedCell"), QString::fromLatin1(look.name), {},
                                  [look] { return makeHoverMatrix("QvMatrixAdvanced", {look.row}, look.tag); }});
    }
    family.entries.push_back({QStringLiteral("QvCustomizableMatrix"), QStringLiteral("rows"), {},
                              [] { return makeCustomizable({Row::On, Row::Normal, Row::Disabled}); }});
    for (const CellLook &look : {CellLook {"off", Row::Normal, 0}, CellLook {"on", Row::On, 0},
                                 CellLook {"disabled", Row::Disabled, 0}, CellLook {"invalid", Row::Invalid, 0}}) {
        family.entries.push_back({QStringLiteral("QvCustomizableRadioButtonCell"), QString::fromLatin1(look.name), {},
                                  [look] { return makeCustomizable({look.row}); }});
    }
    return family;
}

QV_GALLERY_FAMILY(segmentedAndMatrices)

} // namespace
} // namespace QvGallerySegmentedAndMatrices
