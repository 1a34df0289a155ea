#include "apps/updater/LoginResources/QvStatusItem.h"

#include "apps/updater/UtilityClasses/QvUpdaterResources.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSystemTrayIcon>

#include <cstdio>

namespace qv::updater {

namespace {

QPixmap plainIcon(const QColor &colour)
{
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(3, 3, 16, 16));
    painter.drawLine(QPointF(13, 13), QPointF(19, 19));
    return pixmap;
}

QPixmap imageNamed(const QString &name, const QColor &fallback)
{
    const QString path = QvUpdaterResources::path(name + QStringLiteral(".png"));
    QPixmap pixmap;
    if (!path.isEmpty() && pixmap.load(path) && !pixmap.isNull())
        return pixmap;
    return plainIcon(fallback);
}

} // namespace

QvStatusItem::QvStatusItem(QObject *parent)
    : QObject(parent)
    , _icon(loadIcon())
{
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        _tray = std::make_unique<QSystemTrayIcon>(_icon);
        // A click opens the menu too, as the menu-bar item does; trays give
        // the context menu to the other button themselves.
        connect(_tray.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger && _enabled && _menu)
                _menu->popup(QCursor::pos());
        });
        _tray->show();
        return;
    }
    static bool said = false;
    if (!said) {
        said = true;
        std::fprintf(stderr, "QvUpdater: the desktop has no system tray; the updater runs without its status item\n");
    }
}

QvStatusItem::~QvStatusItem()
{
    if (_tray)
        _tray->hide();
}

QIcon QvStatusItem::loadIcon()
{
    QIcon icon;
    icon.addPixmap(imageNamed(QStringLiteral("Status"), QColor(200, 200, 200)), QIcon::Normal);
    icon.addPixmap(imageNamed(QStringLiteral("Status-highlighted"), QColor(68, 214, 44)), QIcon::Selected);
    icon.addPixmap(imageNamed(QStringLiteral("Status-highlighted"), QColor(68, 214, 44)), QIcon::Active);
    return icon;
}

void QvStatusItem::setMenu(QMenu *menu)
{
    _menu = menu;
    if (_menu)
        _menu->setEnabled(_enabled);
    if (_tray)
        _tray->setContextMenu(_menu);
}

void QvStatusItem::setToolTip(const QString &text)
{
    _toolTip = text;
    if (_tray)
        _tray->setToolTip(text);
}

void QvStatusItem::setEnabled(bool enabled)
{
    _enabled = enabled;
    if (_menu)
        _menu->setEnabled(enabled);
    if (_tray)
        _tray->setContextMenu(enabled ? _menu.data() : nullptr);
}

QRect QvStatusItem::frame() const
{
    if (_tray) {
        const QRect place = _tray->geometry();
        if (place.isValid() && !place.isEmpty())
            return place;
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int length = int(kLength);
    return {area.right() - length, area.top(), length, 0};
}

} // namespace qv::updater
