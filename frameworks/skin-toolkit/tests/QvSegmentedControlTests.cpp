// Segmented controls: the heights the controls set, each cell's state
// images, boxes and label colours, the side images, and selection by click.
#include "frameworks/skin-toolkit/Classes/Segmented/QvKeypadSegmentedCell.h"
#include "frameworks/skin-toolkit/Classes/Segmented/QvKeypadSegmentedControl.h"
#include "frameworks/skin-toolkit/Classes/Segmented/QvPrismelSegmentedCell.h"
#include "frameworks/skin-toolkit/Classes/Segmented/QvPrismelSegmentedControl.h"
#include "frameworks/skin-toolkit/Classes/Segmented/QvSegmentedCell.h"
#include "frameworks/skin-toolkit/Classes/Segmented/QvSegmentedControl.h"
#include "frameworks/skin-toolkit/Classes/Segmented/QvSettingsSegmentedControl.h"
#include "frameworks/skin-toolkit/Classes/Segmented/QvToggleSegmentedControl.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace QvSegmentedControlTests {
namespace {

using namespace QvSkinPixels;

using QvSegmentedControlTest = QvSkinTest;

QColor fixture(const char *name)
{
    return QvSkinFixtures::colorOf(QString::fromLatin1(name));
}

const QColor kGreen(0, 255, 0);
const QColor kGrey = QvSkinColors::grayColor();

template<class Control>
std::unique_ptr<Control> control(const QStringList &labels, int width, int selected)
{
    auto made = std::make_unique<Control>();
    made->resize(width, made->height());
    made->setSegmentCount(int(labels.size()));
    for (int segment = 0; segment < int(labels.size()); ++segment)
        made->setLabel(labels[segment], segment);
    made->setSelectedSegment(selected);
    return made;
}

struct Member
{
    const char *control;
    const char *cell;
    int height;
    double boxHeight; // 0: the frame's
};

const Member kMembers[] = {
    {"QvSegmentedControl", "QvSegmentedCell", 20, 0},
    {"QvPrismelSegmentedControl", "QvPrismelSegmentedCell", 35, 25},
    {"QvSettingsSegmentedControl", "QvSettingsSegmentedCell", 45, 45},
    {"QvToggleSegmentedControl", "QvToggleSegmentedCell", 20, 0},
    {"QvKeypadSegmentedControl", "QvKeypadSegmentedCell", 20, 0},
};

TEST_F(QvSegmentedControlTest, ControlsTakeTheirHeightAndCellAndEveryBoxIsThreePointsLower)
{
    for (const Member &member : kMembers) {
        SCOPED_TRACE(member.control);
        auto inCode = QvSkinToolkit::create<QvPlainSegmentedControl>(QString::fromLatin1(member.control));
        ASSERT_TRUE(inCode);
        EXPECT_EQ(inCode->height(), member.height);
        EXPECT_EQ(inCode->cell()->controlView(), inCode.get());
        auto *cell = dynamic_cast<QvSkinnedSegmentedCell *>(inCode->cell());
        ASSERT_TRUE(cell);
        EXPECT_TRUE(QvSkinToolkit::create<QvSkinnedSegmentedCell>(QString::fromLatin1(member.cell)));

        auto fromNib = QvSkinToolkit::createWithCoder<QvPlainSegmentedControl>(
            QString::fromLatin1(member.control),
            {{QvNibKey::frame, QRectF(7, 9, 150, 60)}, {QvNibKey::segmentLabels, QStringList {"A", "B", "C"}},
             {QvNibKey::selectedSegment, 1}});
        ASSERT_TRUE(fromNib);
        EXPECT_EQ(fromNib->geometry(), QRect(7, 9, 150, member.height));
        EXPECT_EQ(fromNib->segmentCount(), 3);
        EXPECT_EQ(fromNib->labelForSegment(2), "C");
        EXPECT_EQ(fromNib->indexOfSelectedItem(), 1);

        const QRectF frame(10, 4, 50, 20);
        const QRectF box = cell->boxForSegmentFrame(frame);
        EXPECT_EQ(box, QRectF(10, 7, 50, member.boxHeight > 0 ? member.boxHeight : 20));
        // No platform background under the segments.
        QImage image(60, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        EXPECT_FALSE(cell->coreUIDrawSegmentBackground(painter, 0, frame, inCode.get()));
        painter.end();
        EXPECT_EQ(count(image, QColor(0, 0, 0, 0)), 60 * 30);
    }
}

TEST_F(QvSegmentedControlTest, TheSwitchShowsItsImagesAndAGreenLabelOnlyForTheSelectedOnSegment)
{
    auto onOff = control<QvSegmentedControl>({"ON", "OFF"}, 120, 0);
    QImage image = grab(*onOff);
    // The box starts at y 3; above it the switch image is not drawn.
    EXPECT_TRUE(near(image.pixelColor(5, 8), fixture("switchON")));
    EXPECT_FALSE(near(image.pixelColor(5, 2), fixture("switchON")));
    EXPECT_TRUE(near(image.pixelColor(65, 8), fixture("segmentOFF")));
    EXPECT_GT(count(image, kGreen, QRect(27, 3, 33, 17), 80), 3);
    EXPECT_EQ(count(image, kGreen, QRect(60, 0, 60, 20), 80), 0);

    onOff->setSelectedSegment(1);
    image = grab(*onOff);
    EXPECT_TRUE(near(image.pixelColor(5, 8), fixture("segmentOFF")));
    EXPECT_TRUE(near(image.pixelColor(65, 8), fixture("switchOff")));
    EXPECT_EQ(count(image, kGreen, {}, 80), 0);
    EXPECT_GT(count(image, kGrey, QRect(87, 3, 33, 17), 20), 3);

    // A third segment has no image, only its label, green when selected.
    auto three = control<QvSegmentedControl>({"ON", "OFF", "AUTO"}, 180, 2);
    image = grab(*three);
    EXPECT_FALSE(near(image.pixelColor(125, 8), fixture("segmentOFF")));
    EXPECT_GT(count(image, kGreen, QRect(147, 3, 33, 17), 80), 3);
}

TEST_F(QvSegmentedControlTest, EachCellChoosesItsImageAndLabelColourByItsTable)
{
    struct Row
    {
        const char *cell;
        int segment;
        int selected;
        const char *image; // null: none
        QColor color;
    };
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const Row rows[] = {
        {"QvSegmentedCell", 0, 0, "switchON.png", kGreen},
        {"QvSegmentedCell", 1, 1, "switchOff.png", kGrey},
        {"QvSegmentedCell", 1, 0, "segmentOFF.png", kGrey},
        {"QvSegmentedCell", 2, 2, nullptr, kGreen},
        {"QvPrismelSegmentedCell", 0, 0, "switchBtnOFF_x1.png", white},
        {"QvPrismelSegmentedCell", 1, 1, "switchBtnON_x1.png", black},
        {"QvPrismelSegmentedCell", 2, 2, nullptr, black},
        {"QvPrismelSegmentedCell", 0, 1, "segmentOFF.png", kGrey},
        {"QvSettingsSegmentedCell", 0, 0, "barbutton_selected.png", white},
        {"QvSettingsSegmentedCell", 1, 0, "barbutton.png", kGrey},
        {"QvSettingsSegmentedCell", 2, 2, nullptr, white},
        {"QvToggleSegmentedCell", 1, 1, "segmentON.png", kGreen},
        {"QvToggleSegmentedCell", 0, 1, "segmentOFF.png", kGrey},
        {"QvToggleSegmentedCell", 2, -1, nullptr, kGrey},
        {"QvKeypadSegmentedCell", 5, 5, "tab_selected.png", kGreen},
        {"QvKeypadSegmentedCell", 4, 5, "tab_normal.png", kGrey},
        {"QvKeypadSegmentedCell", 4, -1, "tab_normal.png", kGrey},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(QString("%1 %2 of %3").arg(row.cell).arg(row.segment).arg(row.selected).toStdString());
        auto cell = QvSkinToolkit::create<QvSkinnedSegmentedCell>(QString::fromLatin1(row.cell));
        ASSERT_TRUE(cell);
        cell->setSegmentCount(6);
        cell->setSelectedSegment(row.selected);
        const QvSkinImage *image = cell->imageForSegment(row.segment);
        if (row.image)
            EXPECT_TRUE(image && image->name() == row.image && !image->isNull());
        else
            EXPECT_EQ(image, nullptr);
        EXPECT_EQ(cell->labelAttributes(row.segment).foreground, row.color);
    }
}

TEST_F(QvSegmentedControlTest, TheKeypadShowsExactlyOneSelectedTab)
{
    auto keypad = control<QvKeypadSegmentedControl>({"1", "2", "3", "4"}, 160, 2);
    const QImage image = grab(*keypad);
    int selected = 0;
    int normal = 0;
    for (int segment = 0; segment < 4; ++segment) {
        const QColor color = image.pixelColor(segment * 40 + 3, 6);
        selected += near(color, fixture("tab_selected")) ? 1 : 0;
        normal += near(color, fixture("tab_normal")) ? 1 : 0;
    }
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(normal, 3);
    EXPECT_TRUE(near(image.pixelColor(2 * 40 + 3, 6), fixture("tab_selected")));
    // The keypad's images are stretched over each 40-point box.
    EXPECT_TRUE(near(image.pixelColor(3 * 40 + 38, 6), fixture("tab_normal")));

    keypad->setSelectedSegment(-1);
    EXPECT_EQ(count(grab(*keypad), fixture("tab_selected")), 0);
}

TEST_F(QvSegmentedControlTest, SideImagesAreCopiedAndAnUnsetImageKeepsTheOldOne)
{
    auto onOff = control<QvSegmentedControl>({"ON", "OFF"}, 120, 0);
    const QImage before = grab(*onOff);
    const QvSkinImage image = QvSkinImage::imageNamed("QvGalleryImage", QvImageRole::Panel);
    onOff->setLeftImageSelected(image);
    onOff->setRightImageUnSelected(image);
    auto *cell = dynamic_cast<QvSegmentedCell *>(onOff->cell());
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->sideImage(QvSkinnedSegmentedCell::Side::LeftSelected).name(), "QvGalleryImage");
    onOff->setLeftImageSelected(QvSkinImage());
    EXPECT_EQ(cell->sideImage(QvSkinnedSegmentedCell::Side::LeftSelected).name(), "QvGalleryImage");
    EXPECT_FALSE(cell->sideImage(QvSkinnedSegmentedCell::Side::LeftUnSelected).isSet());
    // The drawing does not use them.
    EXPECT_EQ(grab(*onOff), before);
}

TEST_F(QvSegmentedControlTest, AClickSelectsTheSegmentUnderThePointerAndSendsTheAction)
{
    auto toggle = control<QvToggleSegmentedControl>({"Left", "Right"}, 120, 0);
    QSignalSpy actions(toggle.get(), &QvControl::action);
    QTest::mouseClick(toggle.get(), Qt::LeftButton, {}, QPoint(90, 10));
    EXPECT_EQ(toggle->selectedSegment(), 1);
    EXPECT_EQ(actions.count(), 1);
    toggle->segmentedCell()->setEnabled(false, 0);
    QTest::mouseClick(toggle.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(toggle->selectedSegment(), 1);
    EXPECT_EQ(actions.count(), 1);
}

} // namespace
} // namespace QvSegmentedControlTests
