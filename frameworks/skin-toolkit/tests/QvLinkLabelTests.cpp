// The link label, the clickable label and the clickable field: which clicks
// report which link, the pointer over links, wrapped links, and the
// delegates of the clickable controls.
#include "frameworks/skin-toolkit/Classes/TextFields/QvClickableLabelTextField.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvClickableTextField.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldWithLink.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QTest>
#include <QTextCursor>

namespace QvLinkLabelTests {
namespace {

using QvLinkLabelTest = QvSkinTest;

struct TextRun
{
    QString text;
    QString href; // empty: plain text
};

std::unique_ptr<QTextDocument> textOf(const QList<TextRun> &runs)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    for (const TextRun &run : runs) {
        QTextCharFormat format;
        if (!run.href.isEmpty()) {
            format.setAnchor(true);
            format.setAnchorHref(run.href);
        }
        cursor.insertText(run.text, format);
    }
    return document;
}

const QString kTerms = QStringLiteral("https://example.com/terms");
const QString kPolicy = QStringLiteral("https://example.com/policy");

class Recorder final : public TextFieldWithLinkDelegate
{
public:
    void didClickTextFieldWithLink(const std::optional<QString> &link) override { clicks.append(link); }
    QList<std::optional<QString>> clicks;
};

struct Label
{
    std::unique_ptr<QvTextFieldWithLink> field = std::make_unique<QvTextFieldWithLink>();
    Recorder recorder;

    Label(const QList<TextRun> &runs, int width)
    {
        field->setAttributedStringValue(*textOf(runs));
        field->resize(width, 60);
        field->setTextFieldWithLinkDelegate(&recorder);
    }
    // The click's report.
    std::optional<QString> clickAt(QPointF point)
    {
        QTest::mouseClick(field.get(), Qt::LeftButton, {}, point.toPoint());
        return recorder.clicks.isEmpty() ? std::optional<QString>(QStringLiteral("(no report)")) : recorder.clicks.takeLast();
    }
    // The centre of the first box of the characters.
    QPointF centreOf(qsizetype location, qsizetype length = 1) const
    {
        const QList<QRectF> rects = field->textView()->rectsForRange(location, length);
        return rects.isEmpty() ? QPointF(-1, -1) : rects.first().center();
    }
    Qt::CursorShape pointerAt(QPointF point)
    {
        QMouseEvent move(QEvent::MouseMove, point, field->mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(field.get(), &move);
        return field->cursor().shape();
    }
};

const QList<TextRun> kTermsText {{"Read the ", {}}, {"terms", kTerms}, {" and the ", {}}, {"policy", kPolicy}};

TEST_F(QvLinkLabelTest, AClickOnALinkReportsItAndAnyOtherClickReportsNone)
{
    Label label(kTermsText, 400);
    const QString text = label.field->stringValue();
    ASSERT_EQ(text, "Read the terms and the policy");
    const qsizetype terms = text.indexOf("terms");
    const qsizetype policy = text.indexOf("policy");

    EXPECT_EQ(label.clickAt(label.centreOf(terms)), kTerms);
    EXPECT_EQ(label.clickAt(label.centreOf(terms + 4)), kTerms);
    EXPECT_EQ(label.clickAt(label.centreOf(policy + 2)), kPolicy);
    EXPECT_EQ(label.clickAt(label.centreOf(text.size() - 1)), kPolicy); // the last character of the text
    EXPECT_EQ(label.clickAt(label.centreOf(1)), std::nullopt);         // plain text
    EXPECT_EQ(label.clickAt(label.centreOf(terms + 6)), std::nullopt); // the space after the link
    const QPointF last = label.centreOf(text.size() - 1);
    EXPECT_EQ(label.clickAt(QPointF(last.x() + 30, last.y())), std::nullopt); // past the end of the text
    EXPECT_EQ(label.clickAt(QPointF(label.centreOf(terms).x(), 50)), std::nullopt); // below the text
    EXPECT_TRUE(label.recorder.clicks.isEmpty());

    // Without a delegate a click is dropped.
    label.field->setTextFieldWithLinkDelegate(nullptr);
    QTest::mouseClick(label.field.get(), Qt::LeftButton, {}, label.centreOf(terms).toPoint());
    EXPECT_TRUE(label.recorder.clicks.isEmpty());
}

TEST_F(QvLinkLabelTest, ThePointerIsAPointingHandOverTheLinksOnly)
{
    Label label(kTermsText, 400);
    const QString text = label.field->stringValue();
    EXPECT_EQ(label.pointerAt(label.centreOf(text.indexOf("terms") + 1)), Qt::PointingHandCursor);
    EXPECT_EQ(label.pointerAt(label.centreOf(2)), Qt::ArrowCursor);
    EXPECT_EQ(label.pointerAt(label.centreOf(text.indexOf("policy") + 5)), Qt::PointingHandCursor);
    EXPECT_EQ(label.pointerAt(QPointF(395, 50)), Qt::ArrowCursor);

    const auto infos = label.field->hyperlinkInfos();
    ASSERT_TRUE(infos.has_value());
    ASSERT_EQ(infos->size(), 2);
    EXPECT_EQ(infos->at(0).value("range").value<QvTextRange>(), (QvTextRange {9, 5}));
    EXPECT_EQ(infos->at(0).value("url").toString(), kTerms);
    EXPECT_EQ(infos->at(1).value("range").value<QvTextRange>(), (QvTextRange {23, 6}));
}

TEST_F(QvLinkLabelTest, AWrappedLinkHasAnEntryPerLineAndEachReportsTheLink)
{
    const QList<TextRun> runs {{"Read the terms of use and the ", {}}, {"privacy policy", kPolicy}};
    // The narrowest width at which the link still starts on the first line.
    std::optional<Label> label;
    for (int width = 400; width > 60; width -= 4) {
        label.emplace(runs, width);
        const auto infos = label->field->hyperlinkInfos();
        if (infos && infos->size() == 2)
            break;
        label.reset();
    }
    ASSERT_TRUE(label.has_value());
    const auto infos = label->field->hyperlinkInfos();
    ASSERT_EQ(infos->size(), 2);
    const QRectF first = infos->at(0).value("rect").toRectF();
    const QRectF second = infos->at(1).value("rect").toRectF();
    EXPECT_EQ(infos->at(0).value("range"), infos->at(1).value("range"));
    EXPECT_EQ(infos->at(0).value("url"), infos->at(1).value("url"));
    EXPECT_GT(second.top(), first.top());
    for (const QRectF &rect : {first, second}) {
        EXPECT_EQ(label->pointerAt(rect.center()), Qt::PointingHandCursor);
        EXPECT_EQ(label->clickAt(rect.center()), kPolicy);
    }
}

TEST_F(QvLinkLabelTest, ALabelWithoutLinksAnswersNoneAndIsNeverEditable)
{
    Label plain({{"Nothing to click here", {}}}, 300);
    EXPECT_FALSE(plain.field->hyperlinkInfos().has_value());
    EXPECT_EQ(plain.clickAt(plain.centreOf(3)), std::nullopt);
    EXPECT_EQ(plain.pointerAt(plain.centreOf(3)), Qt::ArrowCursor);

    Label empty({}, 300);
    EXPECT_FALSE(empty.field->hyperlinkInfos().has_value());
    EXPECT_EQ(empty.clickAt(QPointF(5, 5)), std::nullopt);

    auto fromNib = QvSkinToolkit::createWithCoder<QvTextFieldWithLink>(
        "QvTextFieldWithLink", {{QvNibKey::editable, true}, {QvNibKey::selectable, true}, {QvNibKey::title, "x"}});
    EXPECT_FALSE(fromNib->isEditable());
    EXPECT_FALSE(fromNib->isSelectable());
    EXPECT_FALSE(fromNib->acceptsFirstResponder());

    // Text without a font of its own is laid out in the field's font.
    Label sized({{"Read the ", {}}, {"terms", kTerms}}, 400);
    sized.field->setFont(QFont(sized.field->font().family(), 30));
    EXPECT_GT(sized.centreOf(9).x(), Label(kTermsText, 400).centreOf(9).x() * 1.5);
}

class LabelDelegate final : public QvClickableLabelTextFieldDelegate
{
public:
    explicit LabelDelegate(std::initializer_list<QString> implemented)
        : QvClickableLabelTextFieldDelegate(implemented)
    {
    }
    void mouseDownEvent(QMouseEvent *event) override { calls.append(event->type() == QEvent::MouseButtonPress ? "down" : "?"); }
    void mouseUpEvent(QMouseEvent *event) override { calls.append(event->type() == QEvent::MouseButtonRelease ? "up" : "?"); }
    QStringList calls;
};

TEST_F(QvLinkLabelTest, TheClickableLabelHandsItsPressAndReleaseToWhatTheDelegateAnswers)
{
    QvClickableLabelTextField label;
    label.resize(120, 20);
    label.setEditable(false);
    LabelDelegate both({QStringLiteral("mouseDownEvent"), QStringLiteral("mouseUpEvent")});
    LabelDelegate upOnly({QStringLiteral("mouseUpEvent")});
    EXPECT_FALSE(label.mouseDownCanMoveWindow());

    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        label.setEnabled(enabled);
        both.calls.clear();
        upOnly.calls.clear();
        label.setClickableLabelTextFieldDelegate(&both);
        QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(both.calls, (QStringList {"down", "up"}));
        label.setClickableLabelTextFieldDelegate(&upOnly);
        QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(upOnly.calls, (QStringList {"up"}));
    }
    label.setClickableLabelTextFieldDelegate(nullptr);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(10, 10)); // dropped
}

class ClickCounter final : public QvClickableTextFieldDelegate
{
public:
    ClickCounter()
        : QvClickableTextFieldDelegate({QStringLiteral("textFieldClicked")})
    {
    }
    void textFieldClicked() override { ++clicks; }
    int clicks = 0;
};

TEST_F(QvLinkLabelTest, TheClickableFieldReportsCompletedClicksAndNeverTakesTheFocus)
{
    QWidget window;
    window.resize(300, 100);
    auto clickable = QvSkinToolkit::createWithCoder<QvClickableTextField>(
        "QvClickableTextField", {{QvNibKey::frame, QRectF(10, 10, 200, 20)}, {QvNibKey::cellClass, "QvEditableTextFieldCell"},
                                 {QvNibKey::title, "Choose"}, {QvNibKey::editable, true}});
    ASSERT_NE(clickable, nullptr);
    clickable->setParent(&window);
    auto other = QvSkinToolkit::createWithCoder<QvPlainTextField>(
        "QvEditableTextField", {{QvNibKey::frame, QRectF(10, 50, 200, 20)}, {QvNibKey::cellClass, "QvEditableTextFieldCell"},
                                {QvNibKey::editable, true}});
    other->setParent(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(QvView::makeFirstResponder(&window, other.get()));
    QWidget *focused = window.focusWidget();

    ClickCounter counter;
    clickable->setClickableTextFieldDelegate(&counter);
    EXPECT_FALSE(QvView::makeFirstResponder(&window, clickable.get()));
    QTest::mouseClick(clickable.get(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_EQ(window.focusWidget(), focused); // the click left the focus where it was
    EXPECT_FALSE(clickable->hasFocus());
    QTest::mouseRelease(clickable.get(), Qt::LeftButton, {}, QPoint(20, 10)); // no press before it
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_FALSE(clickable->hasMouseDown());

    const auto box = [&] {
        const QImage image = QvSkinPixels::grab(*clickable);
        return image.pixelColor(image.width() - 3, image.height() - 3);
    };
    clickable->setToErrorBackground(true);
    EXPECT_TRUE(QvSkinPixels::near(box(), QvSkinFixtures::colorOf("EditableTextBackgroundError")));
    clickable->setToErrorBackground(false);
    EXPECT_TRUE(QvSkinPixels::near(box(), QvSkinFixtures::colorOf("EditableTextBackground")));
}

} // namespace
} // namespace QvLinkLabelTests
