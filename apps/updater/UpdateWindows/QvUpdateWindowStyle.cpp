#include "apps/updater/UpdateWindows/QvUpdateWindowStyle.h"

#include "apps/updater/LoginResources/QvAccountViewStyle.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainProgressIndicator.h"

#include <QLabel>
#include <QWidget>

#include <cmath>

namespace qv::updater {

namespace {
using Style = QvAccountViewStyle;
constexpr int kMargin = 40;
} // namespace

QvUpdateWindowStyle::Parts QvUpdateWindowStyle::makeWindow(const QString &windowTitle, bool floating)
{
    Parts parts;
    parts.window = Style::makeView();
    QWidget *window = parts.window.get();
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
    if (floating)
        flags |= Qt::WindowStaysOnTopHint;
    window->setWindowFlags(flags);
    window->setWindowTitle(windowTitle);
    window->setFixedSize(kWidth, kHeight);
    constexpr int inner = kWidth - 2 * kMargin;
    parts.title = Style::label(window, {kMargin, 30, inner, 32}, {}, Style::regularFont(22), Style::lightGrey(),
                               Qt::AlignCenter);
    parts.message = Style::label(window, {kMargin, 70, inner, 64}, {}, Style::lightFont(13), Style::lightGrey(),
                                 Qt::AlignHCenter | Qt::AlignTop);
    parts.progress = new QvPlainProgressIndicator(window);
    parts.progress->setGeometry(kMargin, 156, inner, 12);
    parts.progress->setIndeterminate(false);
    parts.percentage = Style::label(window, {kMargin, 176, inner, 24}, QStringLiteral("0%"), Style::regularFont(14),
                                    Style::lightGrey(), Qt::AlignCenter);
    return parts;
}

QvPlainButton *QvUpdateWindowStyle::button(QWidget *parent, const QRect &frame, const QString &title)
{
    return Style::button(parent, frame, title);
}

QvPlainButton *QvUpdateWindowStyle::cornerButton(QWidget *parent, int place, const QString &title)
{
    constexpr int size = 22;
    return Style::button(parent, {kWidth - 8 - (place + 1) * size - place * 4, 8, size, size}, title);
}

QString QvUpdateWindowStyle::percentageText(double value)
{
    // std::round takes halves away from zero; a value that is not a number
    // shows as nothing done.
    const double rounded = std::isfinite(value) ? std::round(value) : 0.0;
    return QString::asprintf("%.0f%s", rounded == 0.0 ? 0.0 : rounded, "%");
}

} // namespace qv::updater
