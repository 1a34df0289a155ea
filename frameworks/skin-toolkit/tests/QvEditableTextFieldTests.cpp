// Editable, secure and bordered fields: sizes from a nib, the error, focus
// and background images, the field editor's colours in an inactive window,
// the password field, and the key rebinding field's notification and quiet
// redrawing.
#include "frameworks/skin-toolkit/Classes/TextFields/QvBigEditableTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableTextField.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableWithHighlightTextField.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableWithHighlightTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvFieldEditor.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvSecureTextField.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldWithIconCell.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "platform/foundation/NotificationCenter.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QTest>

namespace QvEditableTextFieldTests {
namespace {

using namespace QvSkinPixels;

using QvEditableTextFieldTest = QvSkinTest;

QVariantMap nib(const char *cellClass, QRectF frame = QRectF(10, 20, 200, 22))
{
    return {{QvNibKey::frame, frame}, {QvNibKey::cellClass, cellClass}, {QvNibKey::title, "abcdef"},
            {QvNibKey::editable, true}};
}

template<class Field>
std::unique_ptr<Field> fieldFromNib(const char *fieldClass, const char *cellClass, QWidget *parent = nullptr)
{
    auto field = QvSkinToolkit::createWithCoder<Field>(fieldClass, nib(cellClass));
    if (field && parent)
        field->setParent(parent);
    return field;
}

// A window with the field and a second field to take the focus away.
struct Window
{
    QWidget window;
    QvPlainTextField *other = nullptr;

    Window()
    {
        window.resize(300, 120);
        auto otherField = QvSkinToolkit::createWithCoder<QvPlainTextField>("QvEditableTextField", nib("QvEditableTextFieldCell", QRectF(10, 70, 200, 22)));
        otherField->setParent(&window);
        other = otherField.release();
    }
    void showActive()
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

// The box colour, clear of the text (bottom right corner).
QColor boxOf(QWidget &field)
{
    const QImage image = grab(field);
    return image.pixelColor(image.width() - 3, image.height() - 3);
}

QColor fixture(const char *name)
{
    return QvSkinFixtures::colorOf(QString::fromLatin1(name));
}

TEST_F(QvEditableTextFieldTest, ANibGivesEachFieldItsHeightKeepingOriginAndWidth)
{
    const struct
    {
        const char *field;
        const char *cell;
        QRect frame;
    } rows[] = {
        {"QvEditableTextField", "QvEditableTextFieldCell", {10, 20, 200, 26}},
        {"QvBigEditableTextField", "QvEditableTextFieldCell", {10, 20, 200, 30}},
        {"QvSmallEditableTextField", "QvSmallEditableTextFieldCell", {10, 20, 200, 26}},
        {"QvEditableCustomTextField", "QvEditableCustomTextFieldCell", {10, 20, 200, 40}},
        {"QvEditableWithHighlightTextField", "QvEditableWithHighlightTextFieldCell", {10, 20, 200, 22}},
        {"QvSecureTextField", "QvSecureTextFieldCell", {10, 20, 200, 26}},
        {"QvClickableTextField", "QvEditableTextFieldCell", {10, 20, 200, 26}},
        {"QvBorderedTextField", "QvBorderedLabelTextFieldCell", {10, 20, 210, 32}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.field);
        auto field = fieldFromNib<QvPlainTextField>(row.field, row.cell);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->geometry(), row.frame);
        const QLatin1String name(row.field);
        if (name != QLatin1String("QvBorderedTextField") && name != QLatin1String("QvClickableTextField")
            && name != QLatin1String("QvEditableWithHighlightTextField")) { // these keep the nib's colour
            EXPECT_EQ(field->textColor(), QvSkinColors::whiteColor());
        }
    }
    auto secure = fieldFromNib<QvSecureTextField>("QvSecureTextField", "QvSecureTextFieldCell");
    EXPECT_EQ(secure->maskCharacter(), QChar(u'*'));
    EXPECT_EQ(secure->focusRingType(), QvFocusRingType::None);
}

// The field's error calls, whatever its class.
void setToErrorBackground(QvPlainTextField &field, bool error)
{
    if (auto *editable = qobject_cast<QvEditableTextField *>(&field))
        editable->setToErrorBackground(error);
    else if (auto *secure = qobject_cast<QvSecureTextField *>(&field))
        secure->setToErrorBackground(error);
    else if (auto *highlight = qobject_cast<QvEditableWithHighlightTextField *>(&field))
        highlight->setToErrorBackground(error);
}

TEST_F(QvEditableTextFieldTest, TheErrorImageShowsUntilClearedAndEditingShowsTheFocusRingInstead)
{
    const struct
    {
        const char *field;
        const char *cell;
        const char *focus;
    } rows[] = {
        {"QvEditableTextField", "QvEditableTextFieldCell", "boxring"},
        {"QvEditableTextField", "QvEditableTextFieldWithRightPaddingCell", "boxring"},
        {"QvSecureTextField", "QvSecureTextFieldCell", "boxring"},
        {"QvEditableWithHighlightTextField", "QvEditableWithHighlightTextFieldCell", "rebind_boxring"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.field) + " " + row.cell);
        Window window;
        auto owned = fieldFromNib<QvPlainTextField>(row.field, row.cell, &window.window);
        QvPlainTextField &field = *owned.release();
        window.showActive();
        EXPECT_TRUE(near(boxOf(field), fixture("EditableTextBackground")));
        setToErrorBackground(field, true);
        EXPECT_TRUE(near(boxOf(field), fixture("EditableTextBackgroundError")));

        ASSERT_TRUE(QvView::makeFirstResponder(&window.window, &field));
        ASSERT_NE(field.currentEditor(), nullptr);
        EXPECT_TRUE(near(boxOf(field), fixture(row.focus)));
        QTest::keyClicks(field.currentEditor(), "x");
        QvView::makeFirstResponder(&window.window, window.other);
        EXPECT_EQ(field.currentEditor(), nullptr);
        EXPECT_TRUE(near(boxOf(field), fixture("EditableTextBackgroundError"))); // typing does not clear it

        setToErrorBackground(field, false);
        EXPECT_TRUE(near(boxOf(field), fixture("EditableTextBackground")));
    }
}

TEST_F(QvEditableTextFieldTest, ACellOfAnotherClassIgnoresTheFieldsCalls)
{
    // A big field expects the reference cell, so a big cell shows no error.
    auto big = fieldFromNib<QvEditableTextField>("QvBigEditableTextField", "QvBigEditableTextFieldCell");
    auto *cell = dynamic_cast<QvBigEditableTextFieldCell *>(big->cell());
    ASSERT_NE(cell, nullptr);
    const QColor before = cell->backgroundFillColor();
    big->setToErrorBackground(true);
    big->setBackgroundFillColor(QColor(1, 2, 3));
    EXPECT_FALSE(cell->isError());
    EXPECT_EQ(cell->backgroundFillColor(), before);
    EXPECT_TRUE(near(boxOf(*big), fixture("EditableGrayTextBackground")));

    auto plain = fieldFromNib<QvEditableTextField>("QvEditableTextField", "QvTextFieldWithIconCell");
    plain->setToErrorBackground(true);
    EXPECT_TRUE(near(boxOf(*plain), fixture("EditableTextBackground")));

    // The fill colour is kept for callers of the expected cell.
    auto field = fieldFromNib<QvEditableTextField>("QvEditableTextField", "QvEditableTextFieldCell");
    field->setBackgroundFillColor(QColor(1, 2, 3));
    EXPECT_EQ(dynamic_cast<QvEditableTextFieldCell *>(field->cell())->backgroundFillColor(), QColor(1, 2, 3));
}

TEST_F(QvEditableTextFieldTest, InAnInactiveWindowTheSelectionTakesTheSelectedColourAndTheRestTheEnabledColour)
{
    Window window;
    auto owned = fieldFromNib<QvEditableTextField>("QvEditableTextField", "QvEditableTextFieldCell", &window.window);
    QvEditableTextField &field = *owned.release();
    window.showActive();
    ASSERT_TRUE(QvView::makeFirstResponder(&window.window, &field));
    QvFieldEditor *editor = field.currentEditor();
    ASSERT_NE(editor, nullptr);
    editor->setSelection(2, 2);

    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    ASSERT_FALSE(window.window.isActiveWindow());
    ASSERT_EQ(field.currentEditor(), editor); // an inactive window keeps the editing
    (void)grab(field); // the cell styles the editor as it draws
    const QImage inactive = grab(field);
    const QPalette colors = editor->palette();
    EXPECT_EQ(colors.color(QPalette::Inactive, QPalette::HighlightedText), QvSkinColors::blackColor());
    EXPECT_EQ(colors.color(QPalette::Inactive, QPalette::Text), QvSkinColors::enabledText());
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(colors.color(group, QPalette::Highlight), QvSkinColors::srgb(0, 100, 0));

    // In the pixels: the two selected characters black on (0, 100, 0), the
    // other four grey, none in the field's white.
    const QRect text = editor->geometry();
    EXPECT_GT(count(inactive, QvSkinColors::srgb(0, 100, 0), text, 4), 20);
    EXPECT_GT(count(inactive, QvSkinColors::blackColor(), text, 40), 0);
    EXPECT_GT(count(inactive, QvSkinColors::enabledText(), text, 30), 0);
    EXPECT_EQ(count(inactive, QvSkinColors::whiteColor(), text, 40), 0);

    // Key again: the whole text in the enabled colour.
    window.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.window));
    editor->deselect();
    (void)grab(field); // the cell styles the editor as it draws
    const QImage active = grab(field);
    EXPECT_EQ(editor->palette().color(QPalette::Active, QPalette::Text), QvSkinColors::enabledText());
    EXPECT_GT(count(active, QvSkinColors::enabledText(), text, 30), 0);
    EXPECT_EQ(count(active, QvSkinColors::whiteColor(), text, 40), 0);
}

TEST_F(QvEditableTextFieldTest, TheSecureFieldMasksItsTextAndKeepsItOffTheClipboard)
{
    Window window;
    auto owned = fieldFromNib<QvSecureTextField>("QvSecureTextField", "QvSecureTextFieldCell", &window.window);
    QvSecureTextField &field = *owned.release();
    field.setStringValue({});
    window.showActive();
    ASSERT_TRUE(QvView::makeFirstResponder(&window.window, &field));
    QvFieldEditor *editor = field.currentEditor();
    ASSERT_NE(editor, nullptr) << field.hasFocus() << " " << field.isEditable() << " " << (void*)QApplication::focusWidget();
    QTest::keyClicks(editor, "hunter2");
    EXPECT_EQ(field.stringValue(), "hunter2");
    EXPECT_EQ(editor->displayText(), "*******");

    QApplication::clipboard()->setText("untouched");
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
    editor->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "untouched");
    EXPECT_EQ(field.stringValue(), "hunter2");

    for (QObject *object : {static_cast<QObject *>(editor), static_cast<QObject *>(&field)}) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
        ASSERT_NE(accessible, nullptr);
        for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
            EXPECT_FALSE(accessible->text(kind).contains("hunter2"));
    }

    // Not being edited, the cell draws one "*" per character: the same
    // pixels for any seven characters.
    QvView::makeFirstResponder(&window.window, window.other);
    ASSERT_EQ(field.currentEditor(), nullptr);
    EXPECT_FALSE(editor->text().contains("hunter2")); // the editor forgets the text
    auto stars = fieldFromNib<QvSecureTextField>("QvSecureTextField", "QvSecureTextFieldCell");
    auto plain = fieldFromNib<QvSecureTextField>("QvSecureTextField", "QvSecureTextFieldCell");
    plain->setStringValue("abcdefg");
    plain->resize(field.size());
    stars->setStringValue("hunter2");
    stars->resize(field.size());
    EXPECT_EQ(grab(*stars), grab(*plain));
    plain->setStringValue("abcdef");
    EXPECT_NE(grab(*stars), grab(*plain));
}

TEST_F(QvEditableTextFieldTest, TheRebindingFieldAnnouncesEveryFocusAndThenStaysQuiet)
{
    Window window;
    auto owned = fieldFromNib<QvEditableWithHighlightTextField>("QvEditableWithHighlightTextField",
                                                                "QvEditableWithHighlightTextFieldCell", &window.window);
    QvEditableWithHighlightTextField &field = *owned.release();
    auto otherCell = fieldFromNib<QvEditableWithHighlightTextField>("QvEditableWithHighlightTextField", "QvEditableTextFieldCell");

    QList<QObject *> posted;
    qv::NotificationCenter &center = qv::NotificationCenter::defaultCenter();
    const qv::ObserverId observer = center.addObserver(
        "QV_EDITABLE_TEXTFIELD_BECOME_FOCUSED", [&](const qv::Notification &n) { posted.append(n.object.value<QObject *>()); });
    window.showActive();
    ASSERT_TRUE(QvView::makeFirstResponder(&window.window, &field));
    auto *cell = dynamic_cast<QvEditableWithHighlightTextFieldCell *>(field.cell());
    EXPECT_TRUE(cell->isFocused());
    EXPECT_TRUE(near(boxOf(field), fixture("rebind_boxring")));
    field.becomeFirstResponder();
    otherCell->becomeFirstResponder(); // another cell class, not shown: still announced
    EXPECT_EQ(posted, (QList<QObject *> {&field, &field, otherCell.get()}));

    // Idle, it receives no more paint events.
    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    field.installEventFilter(&counter);
    QTest::qWait(100);
    counter.paints = 0;
    QTest::qWait(300);
    EXPECT_EQ(counter.paints, 0);

    QvView::makeFirstResponder(&window.window, window.other);
    EXPECT_FALSE(cell->isFocused());
    EXPECT_TRUE(near(boxOf(field), fixture("EditableTextBackground")));
    center.removeObserver(observer);
}

TEST_F(QvEditableTextFieldTest, TheIconCellDrawsItsIconUntilRemoved)
{
    auto field = fieldFromNib<QvPlainTextField>("QvPlainTextField", "QvTextFieldWithIconCell");
    auto *cell = dynamic_cast<QvTextFieldWithIconCell *>(field->cell());
    ASSERT_NE(cell, nullptr);
    QImage icon(15, 15, QImage::Format_ARGB32);
    icon.fill(QColor(250, 20, 200));
    cell->setTextFieldIcon(QvSkinImage(icon, QvImageRole::Decoration));
    EXPECT_EQ(count(grab(*field), QColor(250, 20, 200), QRect(5, 5, 15, 15), 2), 15 * 15);
    cell->setTextFieldIcon(QvSkinImage());
    EXPECT_EQ(count(grab(*field), QColor(250, 20, 200), {}, 2), 0);
    EXPECT_EQ(cell->drawingRectForBounds(QRectF(field->rect())).left(), 25);
}

TEST_F(QvEditableTextFieldTest, WithoutItsImagesAFieldIsAFlatBoxWhoseOutlineTellsItsState)
{
    const struct
    {
        QvImageRole role;
        QColor fill; // invalid: left clear
        QColor outline;
    } rows[] = {
        {QvImageRole::FieldBackground, QvSkinColors::srgb(30, 30, 30), QvSkinColors::srgb(150, 150, 150)},
        {QvImageRole::FieldError, QvSkinColors::srgb(30, 30, 30), QvSkinColors::redColor()},
        {QvImageRole::FocusRing, QColor(), QvSkinColors::whiteColor()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(int(row.role));
        QImage image(200, 26, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QvSkinImage::imageNamed("NoSuchFieldImage", row.role).drawInRect(painter, QRectF(0, 0, 200, 26));
        painter.end();
        for (const QPoint edge : {QPoint(0, 13), QPoint(199, 13), QPoint(100, 0), QPoint(100, 25)})
            EXPECT_TRUE(near(image.pixelColor(edge), row.outline, 2)) << edge.x() << "," << edge.y();
        EXPECT_TRUE(near(image.pixelColor(100, 13), row.fill.isValid() ? row.fill : QColor(0, 0, 0, 0), 2));
    }
}

} // namespace
} // namespace QvEditableTextFieldTests
