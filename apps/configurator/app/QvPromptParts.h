#pragma once
// The pieces the configurator's prompt views are built from in code: a
// bordered panel, labels in the skin's font and colour, and skinned push
// buttons. Main thread.

#include <QColor>
#include <QRect>
#include <QString>

class QFont;
class QLabel;
class QWidget;
class QvColoredView;
class QvPlainButton;

class QvPromptParts
{
public:
    // The error text colour of the prompts' messages.
    [[nodiscard]] static QColor messageColor();
    [[nodiscard]] static QFont regularFont(double size);
    // A black panel with a grey outline, of that size.
    [[nodiscard]] static QvColoredView *panel(int width, int height, QWidget *parent = nullptr);
    // A label on the parent, which owns it: callers keep the pointer only
    // where they change the label later.
    static QLabel *label(QWidget *parent, const QString &text, const QRect &frame, double size = 12,
                         Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, const QColor &colour = {});
    // A word-wrapped label, likewise.
    static QLabel *paragraph(QWidget *parent, const QString &text, const QRect &frame, double size = 12,
                             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    [[nodiscard]] static QvPlainButton *button(QWidget *parent, const QString &title, const QRect &frame);
};
