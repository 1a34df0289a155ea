// The status item and its menu: the devices' submenus of profiles (a choice
// makes a profile active, UI action 9) or of quick settings (a choice
// toggles a setting, UI action 28), then "Open Quorvik Velmora".
#include "apps/updater/LoginResources/QvLoginNavigationController.h"

#include "apps/updater/LoginResources/QvLoginNavigationDelegate.h"
#include "apps/updater/LoginResources/QvLoginViewController.h"
#include "apps/updater/LoginResources/QvStatusItem.h"
#include "apps/updater/MainClasses/QvConfiguratorControl.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/MainClasses/QvDeviceManager.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace qv::updater {

namespace {

const QString kDevices = QStringLiteral("Devices");
const QString kActive = QStringLiteral("Active");
const QString kPID = QStringLiteral("PID");
const QString kProductName = QStringLiteral("ProductName");
const QString kItems = QStringLiteral("items");
const QString kName = QStringLiteral("name");
const QString kValue = QStringLiteral("value");

bool isProfileKey(const QString &key)
{
    return key != kActive && key != kPID && key != kProductName;
}

// The order the file manager uses: runs of digits compare by their value,
// the rest without regard to case, so "Profile 2" comes before "Profile 10".
bool naturalLess(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            qsizetype endA = i;
            qsizetype endB = j;
            while (endA < a.size() && a.at(endA).isDigit())
                ++endA;
            while (endB < b.size() && b.at(endB).isDigit())
                ++endB;
            // Leading zeros do not count; then the longer run is the larger number.
            QStringView runA = QStringView(a).sliced(i, endA - i);
            QStringView runB = QStringView(b).sliced(j, endB - j);
            while (runA.size() > 1 && runA.front() == u'0')
                runA = runA.sliced(1);
            while (runB.size() > 1 && runB.front() == u'0')
                runB = runB.sliced(1);
            if (runA.size() != runB.size())
                return runA.size() < runB.size();
            if (const int order = runA.compare(runB); order != 0)
                return order < 0;
            i = endA;
            j = endB;
            continue;
        }
        const QChar x = a.at(i).toLower();
        const QChar y = b.at(j).toLower();
        if (x != y)
            return x < y;
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

// The title of the submenu an item sits in.
QString parentTitle(const QAction *item)
{
    const auto *menu = item ? qobject_cast<const QMenu *>(item->parent()) : nullptr;
    return menu ? menu->title() : QString();
}

} // namespace

void QvLoginNavigationController::setupStatusItem()
{
    _statusItem = std::make_unique<QvStatusItem>();
    _statusItem->setToolTip(QLatin1String(kNotLoggedIn));
    QMetaObject::invokeMethod(
        this,
        [this] {
            setupStatusMenuItems();
            if (_statusItem)
                _statusItem->setEnabled(true);
        },
        Qt::QueuedConnection);
}

QRect QvLoginNavigationController::statusItemFrame() const
{
    return _statusItem ? _statusItem->frame() : QRect();
}

void QvLoginNavigationController::setupStatusMenuItems()
{
    QMenu *menu = _loginViewController ? _loginViewController->getTheStatusMenu() : nullptr;
    if (!menu)
        return;
    menu->clear();
    for (QMenu *old : menu->findChildren<QMenu *>(Qt::FindDirectChildrenOnly))
        delete old;
    const QVariantMap devices = devicesAndProfilesDict.value(kDevices).toMap();
    if (!devices.isEmpty()) {
        for (auto it = devices.begin(); it != devices.end(); ++it) {
            const QVariantMap entry = it.value().toMap();
            auto *submenu = new QMenu(entry.value(kProductName).toString(), menu);
            const int tag = entry.value(kPID).toInt();
            const QVariantList items = entry.value(kItems).toList();
            if (!items.isEmpty()) {
                for (const QVariant &value : items) {
                    const QVariantMap setting = value.toMap();
                    if (!setting.contains(kName))
                        continue;
                    QAction *action = submenu->addAction(setting.value(kName).toString());
                    action->setCheckable(true);
                    action->setChecked(setting.value(kValue).toBool());
                    action->setData(tag);
                    connect(action, &QAction::triggered, this, [this, action] { menuSettingModified(action); });
                }
            } else {
                QStringList names;
                for (auto profile = entry.begin(); profile != entry.end(); ++profile)
                    if (isProfileKey(profile.key()))
                        names.append(profile.value().toString());
                std::stable_sort(names.begin(), names.end(), naturalLess);
                const QString activeName = entry.value(entry.value(kActive).toString()).toString();
                bool checked = false;
                for (const QString &name : names) {
                    QAction *action = submenu->addAction(name);
                    action->setCheckable(true);
                    action->setData(tag);
                    if (!checked && entry.contains(entry.value(kActive).toString()) && name == activeName) {
                        action->setChecked(true);
                        checked = true;
                    }
                    connect(action, &QAction::triggered, this, [this, action] { switchProfile(action); });
                }
            }
            menu->addMenu(submenu);
        }
        menu->addSeparator();
    }
    QAction *open = menu->addAction(QLatin1String(kOpenItemTitle));
    connect(open, &QAction::triggered, this, &QvLoginNavigationController::openQuorvikVelmora);
    if (_statusItem)
        _statusItem->setMenu(menu);
}

QString QvLoginNavigationController::deviceNameForEntry(const QAction *item, const QVariantMap &entry,
                                                        bool pairedStep) const
{
    QString name = parentTitle(item);
    name.remove(QStringLiteral("Quorvik "));
    if (!entry.contains(kPID))
        return name;
    const qint64 pid = entry.value(kPID).toLongLong();
    if (const QString stored = deviceManager().coreDataNameForPID(pid); !stored.isEmpty())
        return stored;
    if (pairedStep) {
        const QVariant paired = deviceInfo().getPairedPIDForPID(pid);
        if (paired.isValid()) {
            if (const QString stored = deviceManager().coreDataNameForPID(paired.toLongLong()); !stored.isEmpty())
                return stored;
        }
    }
    return name;
}

void QvLoginNavigationController::switchProfile(QAction *item)
{
    if (!item)
        return;
    const QVariantMap entry =
        devicesAndProfilesDict.value(kDevices).toMap().value(QString::number(item->data().toInt())).toMap();
    QString uuid;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (isProfileKey(it.key()) && it.value().toString() == item->text()) {
            uuid = it.key();
            break;
        }
    }
    QVariantMap data {{QStringLiteral("Device"), deviceNameForEntry(item, entry, true)},
                      {QStringLiteral("DevicePID"), entry.value(kPID)},
                      {QStringLiteral("ProfileName"), item->text()}};
    if (!uuid.isEmpty())
        data.insert(QStringLiteral("ProfileUUID"), uuid);
    actionFromController(9, data);
}

void QvLoginNavigationController::menuSettingModified(QAction *item)
{
    if (!item)
        return;
    const QString key = QString::number(item->data().toInt());
    QVariantMap devices = devicesAndProfilesDict.value(kDevices).toMap();
    QVariantMap entry = devices.value(key).toMap();
    const QString device = deviceNameForEntry(item, entry, false);
    QVariantList items = entry.value(kItems).toList();
    qsizetype index = -1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).toMap().value(kName).toString() == item->text()) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return;
    QVariantMap setting = items.at(index).toMap();
    if (setting.contains(kValue))
        setting.insert(kValue, !setting.value(kValue).toBool());
    items[index] = setting;
    entry.insert(kItems, items);
    devices.insert(key, entry);
    devicesAndProfilesDict.insert(kDevices, devices);
    item->setChecked(setting.value(kValue).toBool());
    QVariantMap data {{QStringLiteral("Device"), device}, {QStringLiteral("DevicePID"), entry.value(kPID)}};
    if (entry.contains(QStringLiteral("UUID"))) {
        data.insert(QStringLiteral("ProfileUUID"), entry.value(QStringLiteral("UUID")));
        data.insert(QStringLiteral("Menu Item Settings"), setting);
    }
    actionFromController(28, data);
}

void QvLoginNavigationController::openQuorvikVelmora()
{
    if (_navigationWindow && _navigationWindow->isVisible() && !mIsLoggedIn) {
        if (_delegate)
            _delegate->showLoginUI();
        return;
    }
    if (_services.configurator)
        (void)_services.configurator->launch();
}

} // namespace qv::updater
