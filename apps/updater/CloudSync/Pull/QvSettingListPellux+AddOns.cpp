// The interpreter's side of the game add-on: the add-on records filled from
// a list of its cloud items, and the add-on status for the configurator.
#include "apps/updater/Sync/QvSettingListPellux.h"

#include "apps/updater/QvWoWAddOnSyncer.h"
#include "apps/updater/Sync/QvSettingsListDelegate.h"

namespace qv::updater {

namespace {

const QString kData = QStringLiteral("Data");
const QString kCheckBox = QStringLiteral("AddOn-CheckBox");
const QString kAccount = QStringLiteral("AddOn-SyncAccountName");
const QString kLuaFile = QStringLiteral("AddOn-LuaFile");

} // namespace

void QvSettingListPellux::readAddOnStatus(const QVariantMap &reply)
{
    if (!_delegate)
        return;
    const int app = reply.value(QStringLiteral("ForAppID")).toInt();
    const bool migration = app >= 1207 && app <= 1210;
    QVariantList addOns = migration ? _delegate->toMigrateAddOns() : _delegate->localAddOns();
    if (!migration && addOns.isEmpty())
        addOns = _delegate->supportedAddOns();
    const QVariantMap contents = reply.value(QStringLiteral("Contents")).toMap();
    for (const QVariant &value : std::as_const(addOns)) {
        const QVariantMap addOn = value.toMap();
        const QString tick = addOn.value(QStringLiteral("xmltick")).toString();
        const QString account = addOn.value(QStringLiteral("xmlaccount")).toString();
        const QString lua = addOn.value(QStringLiteral("xmllua")).toString();
        const bool hasTick = !tick.isEmpty() && contents.contains(tick);
        const bool hasAccount = !account.isEmpty() && contents.contains(account);
        const bool hasLua = !lua.isEmpty() && contents.contains(lua);
        if (!hasTick && !hasAccount && !hasLua)
            continue;
        QVariantMap copy = addOn;
        if (hasTick)
            copy.insert(kCheckBox, contents.value(tick).toMap().value(kData).toString().trimmed().toInt());
        if (hasAccount && contents.value(account).toMap().contains(kData))
            copy.insert(kAccount, contents.value(account).toMap().value(kData).toString());
        if (hasLua && contents.value(lua).toMap().contains(kData))
            copy.insert(kLuaFile, contents.value(lua).toMap().value(kData).toString());
        // Kept (the syncer refuses an account name that could lead out of
        // the game's account folders), then checked or carried over.
        if (migration)
            _delegate->addToMigrateAddOns(copy);
        else
            _delegate->addToLocalAddOns(copy);
        if (copy.contains(kCheckBox) && copy.contains(kAccount) && copy.value(kCheckBox).toInt() != 0) {
            if (migration)
                _delegate->updateAddOnWithMigrateAddOn(copy);
            else
                _delegate->updateAddOnDataWithAddOn(copy);
        }
        break;
    }
}

void QvSettingListPellux::postAddOnStatusInfo()
{
    if (!_delegate)
        return;
    for (const QVariant &value : _delegate->localAddOns()) {
        const QVariantMap addOn = value.toMap();
        _addOnSettings.insert(QvWoWAddOnSyncer::addOnName(addOn), addOn);
    }
    _delegate->postPelluxUIResponse(4, {{kData, _addOnSettings.value(QStringLiteral("Skarn")).toMap()},
                                        {QStringLiteral("AddOn-Data"), _addOnSettings}});
    for (const QVariant &value : std::as_const(_addOnSettings))
        if (!value.toMap().isEmpty())
            _delegate->updateAddOnDataWithAddOn(value.toMap());
}

} // namespace qv::updater
