// Storing what the macro recorder captured.
#include "engine/manager/QvProductDeviceManager.h"

#include "engine/core/QvRecordedMacroItems.h"
#include "engine/devices/QvDevice.h"
#include "engine/manager/QvSettingArguments.h"

#include "platform/foundation/NotificationCenter.h"

int QvProductDeviceManager::saveRecordedItems(const QVariantList &items, bool isAppend, const QVariant &macroId,
                                              bool hasVelmora)
{
    if (!mProfileMacroController || !_device)
        return -1;
    const QVariantList prepared = QvRecordedMacroItems::prepareForSaving(items);
    // Nothing but the ending click and its delay: the macro is left as it is.
    if (prepared.isEmpty())
        return 0;
    const int result = isAppend ? mProfileMacroController->appendMacroWithData(prepared, macroId)
                                : mProfileMacroController->injectSequenceData(prepared, macroId);
    if (result == 0 && hasVelmora) {
        const QVariant macro = mProfileMacroController->getMacroWithId(macroId);
        if (macro.isValid())
            qv::NotificationCenter::defaultCenter().post(
                QStringLiteral("MacroHandlerFromDevice"), {},
                {{QStringLiteral("Device Data Velmora"),
                  QVariantList {QvSettingArguments::deviceValue(_device.get()), macro}}});
    }
    _device->newSettings(mProfileMacroController->getProductInfoSettings());
    return result;
}
