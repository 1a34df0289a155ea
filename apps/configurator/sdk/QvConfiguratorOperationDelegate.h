#pragma once
// The receiver of engine replies and application notices: a plug-in's
// operation delegate (and the configurator's main window controller). Every
// method is optional. A delegate implements one by declaring it as a
// Q_INVOKABLE method of exactly the name and parameter types listed below;
// the configurator finds it by name through the meta-object, so a delegate
// built before a callback existed keeps working and simply does not get it.
//
// Threads: every callback and every query is called on the configurator's
// reply queue, never on the main thread. A delegate that touches windows
// hands that work to the main thread (qv::MainQueue::async). A query that
// reads state the main thread changes answers a copy taken under a lock
// (or an atomic), never a reference into that state.
//
// Callbacks (each Q_INVOKABLE void name(const QVariantMap &message)), in
// declaration order:
//   findDevice loadSettings updateSettings getChargingStatus
//   getBatteryPercentLevel getFWVersion setActiveProfile addProfile
//   deleteProfile updateProfile createMacro startMacroRecord stopMacroRecord
//   saveMacroRecord getMacroSequence deleteMacro renameMacro deleteMacroEvent
//   deleteAllMacroEvents copyDelayMacroEvents setNewMacroDelay setMacroDetail
//   startSingleKeyRecord stopSingleKeyRecord updateSequenceInfo
//   startEditMacro getSequenceDict updateAllDeviceProfiles
//   deviceIsDisconnected connectedDevices setAddOnStatus
//   updateInterDeviceSupportListOfAllPlugins updateInterDeviceSettings
//   updateAllProfilesOfAllDevices updateQuorvikMatList updateDeviceEdition
//   updateAllMacro refreshDevicePID updateManualSurfaceCalibration
//   manualCalibrationInitiation getSurfaceCalibrationInfo
//   updateImportDeviceList importStatusResult showImportNotificationWindow
//   deviceNeedsMigration deviceResultMigration deviceSerialNumber
//   deviceMacroKeysCoverInfo genericIPCMessage getProfileLayers
//   updateRGBLayers updateDeviceSidePadConnectionStatus
//
// Application-side queries (answered by the main window controller), with
// the signatures below (kQuery...). A query answering a dictionary answers
// an empty one for "none".

#include <QByteArray>
#include <QList>
#include <QMetaMethod>
#include <QMetaType>
#include <QObject>
#include <QVariantMap>

#include <array>
#include <optional>

class QvConfiguratorOperationDelegate : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The callbacks' names, in declaration order.
    static constexpr std::array<const char *, 52> kCallbacks {
        "findDevice", "loadSettings", "updateSettings", "getChargingStatus", "getBatteryPercentLevel",
        "getFWVersion", "setActiveProfile", "addProfile", "deleteProfile", "updateProfile", "createMacro",
        "startMacroRecord", "stopMacroRecord", "saveMacroRecord", "getMacroSequence", "deleteMacro",
        "renameMacro", "deleteMacroEvent", "deleteAllMacroEvents", "copyDelayMacroEvents", "setNewMacroDelay",
        "setMacroDetail", "startSingleKeyRecord", "stopSingleKeyRecord", "updateSequenceInfo", "startEditMacro",
        "getSequenceDict", "updateAllDeviceProfiles", "deviceIsDisconnected", "connectedDevices",
        "setAddOnStatus", "updateInterDeviceSupportListOfAllPlugins", "updateInterDeviceSettings",
        "updateAllProfilesOfAllDevices", "updateQuorvikMatList", "updateDeviceEdition", "updateAllMacro",
        "refreshDevicePID", "updateManualSurfaceCalibration", "manualCalibrationInitiation",
        "getSurfaceCalibrationInfo", "updateImportDeviceList", "importStatusResult",
        "showImportNotificationWindow", "deviceNeedsMigration", "deviceResultMigration", "deviceSerialNumber",
        "deviceMacroKeysCoverInfo", "genericIPCMessage", "getProfileLayers", "updateRGBLayers",
        "updateDeviceSidePadConnectionStatus",
    };

    // QVariantMap currentProductLoadedInfo(): the loaded product's
    // information (a copy), empty when none is loaded.
    static constexpr char kQueryCurrentProductLoadedInfo[] = "currentProductLoadedInfo()";
    // QVariantList interDeviceSupportListOfAllPlugins(int productId)
    static constexpr char kQueryInterDeviceSupportList[] = "interDeviceSupportListOfAllPlugins(int)";
    // bool checkIfWiredDeviceIsConnectedWithWirelessPID(int productId)
    static constexpr char kQueryWiredDeviceConnected[] = "checkIfWiredDeviceIsConnectedWithWirelessPID(int)";
    // QList<QvConfiguratorOperationDelegate *> arrayOfPluginDelegates()
    static constexpr char kQueryPluginDelegates[] = "arrayOfPluginDelegates()";
    // QVariantMap getMatList()
    static constexpr char kQueryMatList[] = "getMatList()";
    // QVariantMap getDefaultDeviceEdition(int productId)
    static constexpr char kQueryDefaultDeviceEdition[] = "getDefaultDeviceEdition(int)";
    // QVariantMap getDeviceDefaultEdition(int productId): declared only.
    static constexpr char kQueryDeviceDefaultEdition[] = "getDeviceDefaultEdition(int)";
    // void updateProductSelectorPID(int productId, int editionId)
    static constexpr char kQueryUpdateProductSelector[] = "updateProductSelectorPID(int,int)";
    // QVariant getCurrentPluginDefaultCalibrationInfo()
    static constexpr char kQueryDefaultCalibrationInfo[] = "getCurrentPluginDefaultCalibrationInfo()";
    // bool getOfflineState()
    static constexpr char kQueryOfflineState[] = "getOfflineState()";
    // void showOfflineModePromptWindow()
    static constexpr char kQueryShowOfflinePrompt[] = "showOfflineModePromptWindow()";
    // bool getGoOfflineState()
    static constexpr char kQueryGoOfflineState[] = "getGoOfflineState()";
    // void showOfflineModePromptIfNeededWithTarget(QObject *target,
    //     const QByteArray &selector, const QVariant &object)
    static constexpr char kQueryShowOfflinePromptIfNeeded[] =
        "showOfflineModePromptIfNeededWithTarget(QObject*,QByteArray,QVariant)";
    // void getAllRegisteredAndConnectedDvicesFromTheServer()
    static constexpr char kQueryRegisteredDevices[] = "getAllRegisteredAndConnectedDvicesFromTheServer()";
    // void checkForWarrantyInformation(const QVariantMap &info)
    static constexpr char kQueryWarrantyInformation[] = "checkForWarrantyInformation(QVariantMap)";

    // Whether this delegate has an invokable method of that signature.
    [[nodiscard]] bool implements(const char *signature) const;
    // Calls the callback of that name with the message; false when the
    // delegate does not implement it.
    bool deliver(const char *callback, const QVariantMap &message);

    // Calls a query returning R; nothing when the delegate does not
    // implement it with that result type.
    template<typename R, typename... Args>
    std::optional<R> ask(const char *signature, const Args &...args)
    {
        const QMetaMethod method = findMethod(signature);
        if (!method.isValid() || method.returnMetaType() != QMetaType::fromType<R>())
            return std::nullopt;
        R result {};
        if (!method.invoke(this, Qt::DirectConnection,
                           QGenericReturnArgument(QMetaType::fromType<R>().name(), &result),
                           QGenericArgument(QMetaType::fromType<Args>().name(), &args)...))
            return std::nullopt;
        return result;
    }

    // Calls a query without a result; false when it is not implemented.
    template<typename... Args>
    bool call(const char *signature, const Args &...args)
    {
        const QMetaMethod method = findMethod(signature);
        if (!method.isValid())
            return false;
        return method.invoke(this, Qt::DirectConnection, QGenericArgument(QMetaType::fromType<Args>().name(), &args)...);
    }

private:
    [[nodiscard]] QMetaMethod findMethod(const char *signature) const;
};
