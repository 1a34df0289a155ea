#include "testing/configurator-fakes/QvRecordingMainController.h"

void QvRecordingMainController::setLoadedProduct(const QVariantMap &productInfo)
{
    const std::lock_guard guard(m_lock);
    m_loadedProduct = productInfo;
}

void QvRecordingMainController::setPluginDelegates(const QList<QvConfiguratorOperationDelegate *> &delegates)
{
    const std::lock_guard guard(m_lock);
    m_pluginDelegates = delegates;
}

void QvRecordingMainController::setAnswers(const Answers &answers)
{
    const std::lock_guard guard(m_lock);
    m_answers = answers;
}

void QvRecordingMainController::hasLoadedDevice(bool found, const QVariant &productId)
{
    record.add("hasLoadedDevice", {{"found", found}, {"productId", productId}});
}

void QvRecordingMainController::hasLoadedSettings(bool loaded, const QVariant &productId)
{
    record.add("hasLoadedSettings", {{"loaded", loaded}, {"productId", productId}});
}

bool QvRecordingMainController::isPelluxQueryingDeviceEdition()
{
    return m_queryingEdition.load();
}

void QvRecordingMainController::replyForWarrantySerialNumber(const QVariantMap &reply)
{
    record.add("replyForWarrantySerialNumber", reply);
}

void QvRecordingMainController::replyForFirmwareVersion(const QVariantMap &reply)
{
    record.add("replyForFirmwareVersion", reply);
}

void QvRecordingMainController::replyForDeviceEdition(const QVariantMap &reply)
{
    record.add("replyForDeviceEdition", reply);
}

QVariantMap QvRecordingMainController::currentProductLoadedInfo()
{
    const std::lock_guard guard(m_lock);
    return m_loadedProduct;
}

QVariantList QvRecordingMainController::interDeviceSupportListOfAllPlugins(int productId)
{
    record.add("interDeviceSupportListOfAllPlugins", {{"productId", productId}});
    const std::lock_guard guard(m_lock);
    return m_answers.interDeviceSupportList;
}

bool QvRecordingMainController::checkIfWiredDeviceIsConnectedWithWirelessPID(int productId)
{
    record.add("checkIfWiredDeviceIsConnectedWithWirelessPID", {{"productId", productId}});
    const std::lock_guard guard(m_lock);
    return m_answers.wiredConnected;
}

QList<QvConfiguratorOperationDelegate *> QvRecordingMainController::arrayOfPluginDelegates()
{
    const std::lock_guard guard(m_lock);
    return m_pluginDelegates;
}

QVariantMap QvRecordingMainController::getMatList()
{
    record.add("getMatList");
    const std::lock_guard guard(m_lock);
    return m_answers.matList;
}

QVariantMap QvRecordingMainController::getDefaultDeviceEdition(int productId)
{
    record.add("getDefaultDeviceEdition", {{"productId", productId}});
    const std::lock_guard guard(m_lock);
    return m_answers.defaultEdition;
}

void QvRecordingMainController::updateProductSelectorPID(int productId, int editionId)
{
    record.add("updateProductSelectorPID", {{"productId", productId}, {"editionId", editionId}});
}

QVariant QvRecordingMainController::getCurrentPluginDefaultCalibrationInfo()
{
    record.add("getCurrentPluginDefaultCalibrationInfo");
    const std::lock_guard guard(m_lock);
    return m_answers.calibrationInfo;
}

bool QvRecordingMainController::getOfflineState()
{
    record.add("getOfflineState");
    const std::lock_guard guard(m_lock);
    return m_answers.offline;
}

bool QvRecordingMainController::getGoOfflineState()
{
    record.add("getGoOfflineState");
    const std::lock_guard guard(m_lock);
    return m_answers.goOffline;
}

void QvRecordingMainController::showOfflineModePromptIfNeededWithTarget(QObject *target, const QByteArray &selector,
                                                                        const QVariant &object)
{
    record.add("showOfflineModePromptIfNeededWithTarget",
               {{"target", QVariant::fromValue(target)}, {"selector", selector}, {"object", object}});
}
