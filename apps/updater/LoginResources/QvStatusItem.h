#pragma once
// The updater's status item: a tray icon with the images "Status" and
// "Status-highlighted" of the updater's resource folder (a plain drawn icon
// when they are missing), a tool tip, a menu and an enabled state. Where the
// desktop has no tray the item keeps its state without an icon, and the
// updater says so once on its standard error. Main thread.
#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <memory>

class QSystemTrayIcon;

namespace qv::updater {

class QvStatusItem : public QObject
{
    Q_OBJECT

public:
    static constexpr double kLength = 24.0;

    explicit QvStatusItem(QObject *parent = nullptr);
    ~QvStatusItem() override;

    // Whether an icon shows in a tray.
    [[nodiscard]] bool hasTray() const { return _tray != nullptr; }
    [[nodiscard]] QSystemTrayIcon *tray() const { return _tray.get(); }

    [[nodiscard]] QMenu *menu() const { return _menu; }
    void setMenu(QMenu *menu); // not owned
    [[nodiscard]] QString toolTip() const { return _toolTip; }
    void setToolTip(const QString &text);
    [[nodiscard]] bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled);
    [[nodiscard]] const QIcon &icon() const { return _icon; }
    // The icon's place on the screen; without a tray the screen's top right corner.
    [[nodiscard]] QRect frame() const;

    // The "Status" images as one icon (the highlighted one for the selected
    // mode); a plain drawn icon stands in for a missing image.
    [[nodiscard]] static QIcon loadIcon();

private:
    std::unique_ptr<QSystemTrayIcon> _tray;
    QPointer<QMenu> _menu;
    QIcon _icon;
    QString _toolTip;
    bool _enabled = false;
};

} // namespace qv::updater
