#pragma once
// Helpers of the window tests: a shown, active parent window, solid views
// and images, and a parent that records the key notices it is sent.

#include "frameworks/skin-toolkit/Classes/Window/QvWindow.h"

#include <QApplication>
#include <QImage>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <memory>

namespace QvWindowTesting {

// A view of one opaque colour.
inline std::unique_ptr<QWidget> solidView(QSize size, const QColor &color)
{
    auto view = std::make_unique<QWidget>();
    view->resize(size);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
    view->setAutoFillBackground(true);
    return view;
}

inline QImage solidImage(QSize size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Shows the window and makes it the active window.
inline bool showActive(QWidget &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// Records the key notices of a toolkit window into a log, under a name.
inline void recordKeyNotices(QvWindow *window, QStringList *log, const QString &name)
{
    QObject::connect(window, &QvWindow::becameKey, [log, name] { log->append(name + QStringLiteral(" become")); });
    QObject::connect(window, &QvWindow::resignedKey, [log, name] { log->append(name + QStringLiteral(" resign")); });
}

} // namespace QvWindowTesting
