#pragma once
// The account views' look in one place: the login window's size, colours
// and fonts (the toolkit's faces where installed, the platform's otherwise),
// and the makers of their controls, each placed at a frame as a nib would.
// Main thread.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QTextDocument;
class QWidget;
class QvEditableTextField;
class QvPlainButton;
class QvPlainTextField;
class QvSecureTextField;
class QvTextFieldWithLink;

namespace qv::updater {

class QvAccountViewStyle
{
public:
    // The content of the login window.
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 520;

    [[nodiscard]] static QColor background();
    [[nodiscard]] static QColor linkGreen();
    [[nodiscard]] static QColor lightGrey();
    [[nodiscard]] static QColor errorRed();
    [[nodiscard]] static QFont regularFont(double size);
    [[nodiscard]] static QFont lightFont(double size);

    // A view of the window's size on the window's background.
    [[nodiscard]] static std::unique_ptr<QWidget> makeView();
    static QLabel *label(QWidget *parent, const QRect &frame, const QString &text, const QFont &font,
                                       const QColor &colour, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    [[nodiscard]] static QvEditableTextField *emailField(QWidget *parent, const QRect &frame);
    [[nodiscard]] static QvSecureTextField *passwordField(QWidget *parent, const QRect &frame);
    [[nodiscard]] static QvPlainButton *button(QWidget *parent, const QRect &frame, const QString &title);
    [[nodiscard]] static QvPlainButton *checkbox(QWidget *parent, const QRect &frame, const QString &title);
    [[nodiscard]] static QvTextFieldWithLink *linkField(QWidget *parent, const QRect &frame);
    // A one-link text: green, underlined, truncated at the tail.
    [[nodiscard]] static std::unique_ptr<QTextDocument> linkText(const QString &text, const QString &link,
                                                                 const QFont &font);
    // Appends a run, linked when link is not empty.
    static void appendRun(QTextDocument &document, const QString &text, const QFont &font, const QColor &colour,
                          const QString &link = {});
    // The field's text, also in the field editor while the field is edited.
    static void setText(QvPlainTextField &field, const QString &text);
    // Calls changed after every edit of a text field of the view, once the
    // view is in its window (the window's field editor edits them all).
    static void watchTextChanges(QWidget *view, std::function<void()> changed);
    // Whether the check box is on.
    [[nodiscard]] static bool isOn(const QvPlainButton &checkbox);
};

} // namespace qv::updater
