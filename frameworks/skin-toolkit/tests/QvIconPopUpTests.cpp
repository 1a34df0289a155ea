// The icon, small-icon and share pop-ups: the image of every mapping type
// in rows and on the face, selection by type and by keymap path, a choice
// (the action sees the chosen type, the menu is rebuilt, the first item of
// the title selected), keymap files read at every drawing, the share rows
// and face, and the flat fallback where the images are missing.
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvMappingImages.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupButtonWithIcon.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupButtonWithSmallIcon.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupMenuItem.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupShareButtonWithIcon.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QDir>
#include <QProcess>
#include <QTest>
#include <QWidgetAction>

namespace QvIconPopUpTests {
namespace {

using namespace QvSkinPixels;

using QvIconPopUpTest = QvSkinTest;

void processEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

struct Window
{
    QWidget widget;
    Window() { widget.setGeometry(100, 100, 400, 300); }
};

template<class Button>
Button *addButton(Window &window, qreal askedHeight = 30)
{
    auto *button = new Button(&window.widget); // owned by the window
    button->initWithFrame(QRectF(20, 20, 150, askedHeight));
    button->setAutoenablesItems(false);
    return button;
}

QvIconRowView *rowView(QvPlainPopUpButton &button, int index)
{
    return static_cast<QvIconRowView *>(button.itemAtIndex(index)->view());
}

// The colour at a point of the row's band (the row view may reach above it).
QColor inRow(QvPlainPopUpButton &button, int index, QPoint point)
{
    QvIconRowView *row = rowView(button, index);
    return grab(*row).pixelColor(point + QPoint(0, int(row->band().top())));
}

QColor fixture(const QString &name)
{
    return QvSkinFixtures::colorOf(name);
}

// Records what the button's action saw.
struct Seen
{
    std::vector<quint64> types;
    std::vector<QString> titles;
};

template<class Button>
void record(Button &button, Seen &seen)
{
    button.setTarget(&button);
    button.setAction([&seen, &button](QvPlainPopUpButton *) {
        seen.types.push_back(button.currentMappingType());
        seen.titles.push_back(button.title());
    });
}

// Icon rows: the 32-point icon at (10, 5) from the row's bottom.
const QPoint kRowIcon(26, 42 - 5 - 16);
const QPoint kFaceIcon(26, 5 + 16);

TEST_F(QvIconPopUpTest, EveryMappingTypeDrawsItsOwnImageInItsRowAndOnTheFace)
{
    Window window;
    auto *button = addButton<QvPopupButtonWithIcon>(window);
    for (quint64 type = 0; type <= 15; ++type)
        button->addItemWithTitle(QStringLiteral("Type %1").arg(type), type);
    button->addItemWithTitle("Profile off", 4);
    button->addItemWithTitle("Device key off", 10);
    button->itemAtIndex(16)->setEnabled(false);
    button->itemAtIndex(17)->setEnabled(false);
    window.widget.show();
    button->openMenu();
    for (int index = 0; index < button->numberOfItems(); ++index) {
        const quint64 type = rowView(*button, index)->mappingType();
        const QString image = QvMappingImages::rowImageName(type, index >= 16);
        SCOPED_TRACE(image.toStdString());
        EXPECT_TRUE(near(inRow(*button, index, kRowIcon), fixture(image)));
    }
    EXPECT_EQ(QvMappingImages::rowImageName(4, true), "ProfileSwitch_OFF");
    EXPECT_EQ(QvMappingImages::rowImageName(10, true), "InterDeviceKey_OFF");
    for (quint64 type : {0, 11, 15, 99})
        EXPECT_EQ(QvMappingImages::rowImageName(type, false), "UnknownMapping") << type;
    button->menu()->close();

    for (quint64 type = 0; type <= 15; ++type) {
        button->selectItemWithMappingType(type);
        EXPECT_EQ(button->currentMappingType(), type);
        EXPECT_TRUE(near(grab(*button).pixelColor(kFaceIcon), fixture(QvMappingImages::faceImageName(type)))) << type;
    }

    // A disabled item's type draws its plain image on the face.
    Window other;
    auto *off = addButton<QvPopupButtonWithIcon>(other);
    off->addItemWithTitle("First", 1);
    off->addItemWithTitle("Profile off", 4);
    off->itemAtIndex(1)->setEnabled(false);
    off->selectItemWithMappingType(4);
    EXPECT_TRUE(near(grab(*off).pixelColor(kFaceIcon), fixture("ProfileSwitch")));
    other.widget.show();
    off->openMenu();
    EXPECT_TRUE(near(inRow(*off, 1, kRowIcon), fixture("ProfileSwitch_OFF")));
    off->menu()->close();
}

TEST_F(QvIconPopUpTest, SelectingByTypeTakesTheFirstItemOfItsOwnClassAndSetsFaceAndTypeTogether)
{
    QvPopupButtonWithIcon button;
    button.initWithFrame(QRectF(0, 0, 150, 30));
    button.setStringValue("Nothing yet");
    EXPECT_EQ(button.title(), "Nothing yet");
    button.addItemWithTitle("Rebind", 2);
    EXPECT_EQ(button.indexOfSelectedItem(), 0);
    EXPECT_EQ(button.title(), "Rebind");
    EXPECT_EQ(button.currentMappingType(), 2u);
    button.addItemWithTitle("Launch first", 5);
    button.addItemWithTitle("Launch second", 5);
    EXPECT_EQ(button.indexOfSelectedItem(), 0);

    button.selectItemWithMappingType(5);
    EXPECT_EQ(button.indexOfSelectedItem(), 1);
    EXPECT_EQ(button.title(), "Launch first");
    EXPECT_EQ(button.currentMappingType(), 5u);
    EXPECT_TRUE(near(grab(button).pixelColor(kFaceIcon), fixture("LaunchMapping")));
    button.selectItemWithMappingType(9); // no item has it
    EXPECT_EQ(button.indexOfSelectedItem(), 1);
    EXPECT_EQ(button.currentMappingType(), 5u);

    // An item of another class, added through the menu itself, is passed over.
    button.menu()->insertItem(std::make_unique<QvPopupMenuItem>("Foreign"), 0);
    button.selectItemWithMappingType(0);
    EXPECT_EQ(button.titleOfSelectedItem(), "Launch first");
    button.selectItemWithMappingType(2);
    EXPECT_EQ(button.indexOfSelectedItem(), 1);
    EXPECT_EQ(button.title(), "Rebind");
    EXPECT_EQ(button.currentMappingType(), 2u);

    // A title from outside lasts only until the next drawing with an item selected.
    button.setStringValue("Given");
    EXPECT_EQ(button.title(), "Given");
    (void)grab(button);
    EXPECT_EQ(button.title(), "Rebind");
    // The platform's selection changes the title at the next drawing, not the icon.
    button.selectItemAtIndex(2);
    const QImage face = grab(button);
    EXPECT_EQ(button.title(), "Launch first");
    EXPECT_TRUE(near(face.pixelColor(kFaceIcon), fixture("RebindKey")));
}

TEST_F(QvIconPopUpTest, AChoiceGivesTheActionTheChosenTypeAndSelectsTheFirstItemOfItsTitle)
{
    for (const bool pullsDown : {false, true}) {
        SCOPED_TRACE(pullsDown);
        Window window;
        auto *button = addButton<QvPopupButtonWithIcon>(window);
        button->setPullsDown(pullsDown);
        Seen seen;
        record(*button, seen);
        button->addItemWithTitle("Same", 1);
        button->addItemWithTitle("Other", 2);
        button->addItemWithTitle("Same", 3);
        button->addItemWithTitle("Off", 6);
        button->itemAtIndex(3)->setEnabled(false);
        const std::vector<QvPlainMenuItem *> before = button->menu()->itemArray();
        window.widget.show();

        button->openMenu();
        QTest::mouseClick(rowView(*button, 2), Qt::LeftButton, {}, QPoint(60, 20));
        processEvents();
        ASSERT_EQ(seen.types.size(), 1u);
        EXPECT_EQ(seen.types[0], 3u);
        EXPECT_EQ(seen.titles[0], "Same");
        EXPECT_FALSE(button->menu()->isVisible());
        EXPECT_EQ(button->menu()->itemArray(), before);
        EXPECT_EQ(button->indexOfSelectedItem(), 0);

        // A disabled row is not chosen; the menu stays open.
        button->openMenu();
        QTest::mouseClick(rowView(*button, 3), Qt::LeftButton, {}, QPoint(60, 20));
        EXPECT_EQ(seen.types.size(), 1u);
        EXPECT_TRUE(button->menu()->isVisible());
        button->menu()->close();
        processEvents();

        // An item's type changed after creation: the face follows once it is
        // chosen, its row keeps the icon it was made with.
        auto *other = static_cast<QvPopupWithIconMenuItem *>(button->itemAtIndex(1));
        other->setMappingType(7);
        button->openMenu();
        QTest::mouseClick(rowView(*button, 1), Qt::LeftButton, {}, QPoint(60, 20));
        processEvents();
        ASSERT_EQ(seen.types.size(), 2u);
        EXPECT_EQ(seen.types[1], 7u);
        EXPECT_EQ(button->indexOfSelectedItem(), 1);
        EXPECT_TRUE(near(grab(*button).pixelColor(kFaceIcon), fixture("MouseMapping")));
        button->openMenu();
        EXPECT_TRUE(near(inRow(*button, 1, kRowIcon), fixture("RebindKey")));
        button->menu()->close();
    }
}

TEST_F(QvIconPopUpTest, TheSelectedRowIsGreenAndTheHighlightedRowPureGreenWithABlackBand)
{
    Window window;
    auto *button = addButton<QvPopupButtonWithIcon>(window);
    for (const char *title : {"Zero", "One", "Two"})
        button->addItemWithTitle(title, 1);
    button->selectItemAtIndex(1);
    window.widget.show();
    button->openMenu();
    button->menu()->setActiveAction(button->itemAtIndex(0)->widgetAction());
    const QImage open = grab(*button->menu());
    const QColor green = QvSkinColors::greenColor();
    EXPECT_EQ(open.height(), 4 + 3 * 42 + 8);
    EXPECT_TRUE(near(open.pixelColor(75, 1), green));  // above the first row
    EXPECT_TRUE(near(open.pixelColor(75, 6), green));
    EXPECT_TRUE(near(open.pixelColor(0, 30), QvSkinColors::blackColor()));
    EXPECT_GT(count(open, green, QRect(54, 46 + 9, 90, 20), 60), 0); // the selected label
    EXPECT_EQ(count(open, green, QRect(54, 88 + 9, 90, 20), 60), 0);
    EXPECT_EQ(open.pixelColor(75, 4 + 126 + 4).alpha(), 0); // cleared below the last row
    button->menu()->close();
}

// Small-icon rows: the 20 x 14 keymap box at (10, 6.5) from the row's bottom.
const QPoint kKeymapRow(20, 24 - 7 - 7);
const QPoint kKeymapFace(20, 5 + 7);

void writeImage(const QString &path, const QColor &colour)
{
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "PNG"));
}

TEST_F(QvIconPopUpTest, AKeymapFileIsReadAtEveryDrawingAndARowWithoutOneDrawsNoIcon)
{
    QTemporaryDir files;
    const QString path = files.filePath("keymap.png");
    writeImage(path, QColor(220, 30, 30));
    Window window;
    auto *button = addButton<QvPopupButtonWithSmallIcon>(window);
    button->addItemWithTitle("Keymap", 3, path);
    button->addItemWithTitle("Plain", 4);
    EXPECT_EQ(button->currentKeymapImagePath(), path);
    EXPECT_EQ(button->currentMappingType(), 3u);
    window.widget.show();
    button->openMenu();
    EXPECT_TRUE(near(inRow(*button, 0, kKeymapRow), QColor(220, 30, 30)));
    EXPECT_TRUE(near(grab(*button).pixelColor(kKeymapFace), QColor(220, 30, 30)));
    writeImage(path, QColor(30, 60, 220));
    EXPECT_TRUE(near(inRow(*button, 0, kKeymapRow), QColor(30, 60, 220)));
    EXPECT_TRUE(near(grab(*button).pixelColor(kKeymapFace), QColor(30, 60, 220)));
    EXPECT_TRUE(near(inRow(*button, 1, kKeymapRow), QvSkinColors::blackColor()));
    // A file that is not an image draws nothing either.
    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not an image");
    broken.close();
    EXPECT_TRUE(near(inRow(*button, 0, kKeymapRow), QvSkinColors::blackColor()));
    writeImage(path, QColor(30, 60, 220));

    // A choice clears the current path and keeps the chosen type.
    Seen seen;
    record(*button, seen);
    QTest::mouseClick(rowView(*button, 1), Qt::LeftButton, {}, QPoint(60, 12));
    processEvents();
    ASSERT_EQ(seen.types.size(), 1u);
    EXPECT_EQ(seen.types[0], 4u);
    EXPECT_TRUE(button->currentKeymapImagePath().isNull());
    EXPECT_EQ(button->currentMappingType(), 4u);
    EXPECT_TRUE(near(grab(*button).pixelColor(kKeymapFace), fixture("popup_longbox")));

    // Selecting by type shows the item's image and leaves the current path alone.
    button->selectItemWithMappingType(3);
    EXPECT_TRUE(near(grab(*button).pixelColor(kKeymapFace), QColor(30, 60, 220)));
    EXPECT_TRUE(button->currentKeymapImagePath().isNull());
    EXPECT_EQ(button->currentMappingType(), 3u);
}

TEST_F(QvIconPopUpTest, SelectingByKeymapPathTakesTheFirstItemOfThatPath)
{
    QTemporaryDir files;
    const QString shared = files.filePath("shared.png");
    writeImage(shared, QColor(200, 120, 40));
    QvPopupButtonWithSmallIcon button;
    button.initWithFrame(QRectF(0, 0, 150, 30));
    EXPECT_EQ(button.height(), 28);
    button.addItemWithTitle("Plain", 1);
    EXPECT_TRUE(button.currentKeymapImagePath().isNull());
    button.addItemWithTitle("First", 2, shared);
    button.addItemWithTitle("Second", 3, shared);
    button.selectItemWithKeymapImagePath(shared);
    EXPECT_EQ(button.indexOfSelectedItem(), 1);
    EXPECT_EQ(button.title(), "First");
    EXPECT_EQ(button.currentMappingType(), 2u);
    EXPECT_EQ(button.currentKeymapImagePath(), shared);
    button.selectItemWithKeymapImagePath(files.filePath("none.png"));
    EXPECT_EQ(button.indexOfSelectedItem(), 1);
    button.selectItemWithKeymapImagePath(QString()); // the item without a path is no match
    EXPECT_EQ(button.indexOfSelectedItem(), 1);
}

// Share rows: the 22-point icon at (10, 5) from the row's bottom.
const QPoint kShareIcon(21, 32 - 5 - 11);

TEST_F(QvIconPopUpTest, ShareRowsAreGreyWithTheirTargetsIconAndADarkerHighlightedRow)
{
    Window window;
    auto *button = addButton<QvPopupShareButtonWithIcon>(window, 22);
    const std::pair<const char *, quint64> targets[] = {{"Save", 0}, {"Facebook", 1}, {"Twitter", 2}, {"Other", 7}};
    for (const auto &[title, type] : targets)
        button->addItemWithTitle(title, type);
    window.widget.show();
    button->openMenu();
    for (const auto &[image, index] : {std::pair {"save_normal_x1", 0}, {"facebook_normal_x1", 1}, {"twitter_logo", 2},
                                       {"save_normal_x1", 3}})
        EXPECT_TRUE(near(inRow(*button, index, kShareIcon), fixture(image))) << index;

    button->menu()->setActiveAction(button->itemAtIndex(1)->widgetAction());
    const QImage open = grab(*button->menu());
    EXPECT_EQ(open.height(), 4 + 4 * 32 + 8);
    const QColor highlighted(26, 26, 26);
    const QColor row(51, 51, 51);
    const QRect rowOne(44, 4 + 32, 100, 32);
    EXPECT_TRUE(near(open.pixelColor(140, 4 + 16), row));
    EXPECT_TRUE(near(open.pixelColor(140, 4 + 32 + 16), highlighted));
    EXPECT_TRUE(near(open.pixelColor(140, 4 + 64 + 16), row));
    EXPECT_GT(count(open, QvSkinColors::blackColor(), rowOne, 20), 0);
    EXPECT_EQ(count(open, QColor(150, 150, 150), rowOne, 20), 0);
    EXPECT_GT(count(open, QColor(150, 150, 150), QRect(44, 4, 100, 32), 20), 0);
    EXPECT_EQ(count(open, QvSkinColors::greenColor(), {}, 60), 0);
    EXPECT_EQ(open.pixelColor(75, 1).alpha(), 0); // cleared above the first row
    button->menu()->close();
}

TEST_F(QvIconPopUpTest, ADisabledShareRowIsChosenAndLabelsStayInTheirRows)
{
    Window window;
    auto *button = addButton<QvPopupShareButtonWithIcon>(window, 22);
    Seen seen;
    record(*button, seen);
    button->addItemWithTitle("Save", 0);
    button->addItemWithTitle("Twitter", 2);
    button->itemAtIndex(1)->setEnabled(false);
    window.widget.show();
    button->openMenu();
    const QRectF labelAtFirst = rowView(*button, 0)->popupMenuItemLabel().frame;
    for (int redraw = 0; redraw < 10; ++redraw)
        (void)grab(*button->menu());
    for (int index : {0, 1}) {
        const QRectF label = rowView(*button, index)->popupMenuItemLabel().frame;
        EXPECT_EQ(label, labelAtFirst);
        EXPECT_GE(label.y(), 0);
        EXPECT_LE(label.y() + label.height(), 32);
    }
    const QImage open = grab(*button->menu());
    for (int index : {0, 1})
        EXPECT_GT(count(open, QColor(150, 150, 150), QRect(44, 4 + 32 * index + 6, 100, 20), 20), 0) << index;

    QTest::mouseClick(rowView(*button, 1), Qt::LeftButton, {}, QPoint(60, 16));
    processEvents();
    ASSERT_EQ(seen.types.size(), 1u);
    EXPECT_EQ(seen.types[0], 2u);
    EXPECT_EQ(button->title(), "Twitter");
}

TEST_F(QvIconPopUpTest, TheShareFaceIsOnlyItsArrows)
{
    QvPopupShareButtonWithIcon button;
    button.initWithFrame(QRectF(0, 0, 60, 22));
    ASSERT_EQ(button.height(), 15);
    button.addItemWithTitle("Facebook", 1);
    const QColor top = fixture("arrow_normal_x2");
    const QColor bottom(53, 143, 244);
    const QImage face = grabWithoutBackground(button);
    int drawn = 0;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            const QColor c = face.pixelColor(x, y);
            if (c.alpha() == 0)
                continue;
            ++drawn;
            EXPECT_TRUE(near(c, top) || near(c, bottom)) << x << "," << y;
            EXPECT_GE(x, 40);
        }
    }
    EXPECT_EQ(drawn, 2 * 10 * 5);
    // The mirrored arrow above the upright one: rows 3-7 and 8-12.
    EXPECT_TRUE(near(face.pixelColor(45, 3), bottom));
    EXPECT_TRUE(near(face.pixelColor(45, 7), top));
    EXPECT_TRUE(near(face.pixelColor(45, 8), top));
    EXPECT_TRUE(near(face.pixelColor(45, 12), bottom));
}

// Without resource files (the gallery in a child process, as class images
// load once per process): icons are grey outlined squares and every label
// is drawn.
TEST(QvIconPopUpFallbackTest, MissingIconsAreGreyOutlinedSquaresBesideTheirLabels)
{
    QTemporaryDir folder;
    QTemporaryDir empty;
    ASSERT_TRUE(folder.isValid() && empty.isValid());
    QProcess gallery;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("QV_SKIN_TOOLKIT_RESOURCES_DIR");
    gallery.setProcessEnvironment(environment);
    gallery.start(QStringLiteral(QV_SKIN_GALLERY),
                  {"--grab", folder.path(), "--resources", empty.path(), "--only", "QvPopup*WithIcon"});
    ASSERT_TRUE(gallery.waitForFinished(120000));
    ASSERT_EQ(gallery.exitCode(), 0) << gallery.readAllStandardError().toStdString();

    const QColor grey(150, 150, 150);
    const QImage icon = QImage(QDir(folder.path()).filePath("QvPopupButtonWithIcon-open-first.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(icon.isNull());
    // The face's icon box at (10, 5), 32 by 32: an outline, not a fill.
    EXPECT_TRUE(near(icon.pixelColor(10, 21), grey, 30));
    EXPECT_FALSE(near(icon.pixelColor(26, 21), grey, 30));
    // The second row's icon box and its label.
    const int rowTop = 42 + 4 + 42;
    EXPECT_TRUE(near(icon.pixelColor(26, rowTop + 5), grey, 30));
    EXPECT_GT(count(icon, grey, QRect(54, rowTop + 9, 100, 20), 30), 10);

    const QImage share = QImage(QDir(folder.path()).filePath("QvPopupShareButtonWithIcon-open-first.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(share.isNull());
    EXPECT_TRUE(near(share.pixelColor(10, 15 + 4 + 32 + 16), grey, 30));
    EXPECT_GT(count(share, grey, QRect(44, 15 + 4 + 32 + 6, 100, 20), 30), 10);
}

} // namespace
} // namespace QvIconPopUpTests
