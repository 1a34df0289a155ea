#pragma once
// Offers each key press in a window to the window's toolkit views
// (performKeyEquivalent) before the focused widget sees it, stopping at the
// first that takes it. It acts on QEvent::ShortcutOverride, so a key taken
// here fires no QAction or QShortcut of the window and reaches no widget.
// One per window, made by the window's first toolkit view; main thread.

#include <QObject>
#include <QPointer>
#include <QWidget>

class QvKeyEquivalentFilter final : public QObject
{
    Q_OBJECT

public:
    // Installs the window's filter once.
    static void installOn(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit QvKeyEquivalentFilter(QWidget *window);
    bool offer(QEvent *event);

    QPointer<QWidget> _window;
    // The key whose shortcut override was taken: its key press must not
    // reach a widget either.
    int _takenKey = 0;
    // The shortcut override last offered and the widget it last reached: it
    // travels on from there up to the window and is offered only once.
    const QEvent *_offered = nullptr;
    QPointer<QWidget> _offeredAt;
};
