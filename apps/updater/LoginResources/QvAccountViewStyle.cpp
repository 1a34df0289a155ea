#include "apps/updater/LoginResources/QvAccountViewStyle.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvCheckboxCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableTextField.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvSecureTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvSecureTextField.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldWithLink.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvFieldEditor.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

namespace qv::updater {

namespace {

// Connects the field editor of the view's window when the view shows.
class TextChangeWatch final : public QObject
{
public:
    TextChangeWatch(QWidget *view, std::function<void()> changed)
        : QObject(view)
        , _view(view)
        , _changed(std::move(changed))
    {
        view->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _view && event->type() == QEvent::Show)
            connectEditor();
        return false;
    }

    void connectEditor()
    {
        QvFieldEditor *editor = QvFieldEditor::forWindow(_view->window(), true);
        if (!editor || editor == _editor)
            return;
        if (_editor)
            disconnect(_connection);
        _editor = editor;
        _connection = connect(editor, &QLineEdit::textEdited, this, [this] {
            if (_editor && _editor->delegate() && _view->isAncestorOf(_editor->delegate()))
                _changed();
        });
    }

private:
    QWidget *_view;
    std::function<void()> _changed;
    QPointer<QvFieldEditor> _editor;
    QMetaObject::Connection _connection;
};

} // namespace

QColor QvAccountViewStyle::background()
{
    return QvSkinColors::srgb(24, 24, 24);
}

QColor QvAccountViewStyle::linkGreen()
{
    return QvSkinColors::srgb(68, 214, 44);
}

QColor QvAccountViewStyle::lightGrey()
{
    return QvSkinColors::lightText();
}

QColor QvAccountViewStyle::errorRed()
{
    return QvSkinColors::srgb(230, 40, 40);
}

QFont QvAccountViewStyle::regularFont(double size)
{
    if (auto font = QvFont::getDefaultRegularFont(float(size)))
        return *font;
    return QvFont::systemFontOfSize(size);
}

QFont QvAccountViewStyle::lightFont(double size)
{
    if (auto font = QvFont::getDefaultLightFont(float(size)))
        return *font;
    return QvFont::systemFontOfSize(size);
}

std::unique_ptr<QWidget> QvAccountViewStyle::makeView()
{
    auto view = std::make_unique<QWidget>();
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, background());
    view->setPalette(palette);
    view->resize(kWidth, kHeight);
    return view;
}

QLabel *QvAccountViewStyle::label(QWidget *parent, const QRect &frame, const QString &text, const QFont &font,
                                  const QColor &colour, Qt::Alignment alignment)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(frame);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QvEditableTextField *QvAccountViewStyle::emailField(QWidget *parent, const QRect &frame)
{
    auto *field = new QvEditableTextField(parent);
    // The skinned cell: its box, its error look and its focus ring.
    field->setCell(std::make_unique<QvEditableTextFieldCell>());
    field->setTextColor(QvSkinColors::whiteColor());
    field->setEditable(true);
    field->setGeometry(frame);
    field->setFont(regularFont(13));
    return field;
}

QvSecureTextField *QvAccountViewStyle::passwordField(QWidget *parent, const QRect &frame)
{
    auto *field = new QvSecureTextField(parent);
    field->setCell(std::make_unique<QvSecureTextFieldCell>());
    field->setTextColor(QvSkinColors::whiteColor());
    field->setEditable(true);
    field->setGeometry(frame);
    field->setFont(regularFont(13));
    return field;
}

QvPlainButton *QvAccountViewStyle::button(QWidget *parent, const QRect &frame, const QString &title)
{
    auto *button = new QvPlainButton(parent);
    button->setCell(std::make_unique<QvButtonCell>());
    button->setTitle(title);
    button->setGeometry(frame);
    return button;
}

QvPlainButton *QvAccountViewStyle::checkbox(QWidget *parent, const QRect &frame, const QString &title)
{
    auto *box = new QvPlainButton(parent);
    box->setCell(std::make_unique<QvCheckboxCell>());
    box->setTitle(title);
    box->setGeometry(frame);
    return box;
}

QvTextFieldWithLink *QvAccountViewStyle::linkField(QWidget *parent, const QRect &frame)
{
    auto *field = new QvTextFieldWithLink(parent);
    field->setGeometry(frame);
    return field;
}

void QvAccountViewStyle::appendRun(QTextDocument &document, const QString &text, const QFont &font,
                                   const QColor &colour, const QString &link)
{
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(colour);
    if (!link.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(link);
        format.setFontUnderline(true);
    }
    cursor.insertText(text, format);
}

std::unique_ptr<QTextDocument> QvAccountViewStyle::linkText(const QString &text, const QString &link,
                                                            const QFont &font)
{
    auto document = std::make_unique<QTextDocument>();
    appendRun(*document, text, font, linkGreen(), link);
    return document;
}

void QvAccountViewStyle::setText(QvPlainTextField &field, const QString &text)
{
    if (QvFieldEditor *editor = field.currentEditor())
        editor->setText(text);
    field.setStringValue(text);
}

void QvAccountViewStyle::watchTextChanges(QWidget *view, std::function<void()> changed)
{
    auto *watch = new TextChangeWatch(view, std::move(changed));
    if (view->isVisible())
        watch->connectEditor();
}

bool QvAccountViewStyle::isOn(const QvPlainButton &checkbox)
{
    return checkbox.state() != 0;
}

} // namespace qv::updater
