#pragma once
// The main window controller as the plug-in interface sees it: the
// interface's delegate and its Pellux operation delegate. It answers the
// application-side queries with what the test set, records every call, and
// keeps the loaded product under a lock and the edition-query flag atomic,
// as the reply thread asks for both.

#include "apps/configurator/QvPluginInterfaceDelegate.h"
#include "apps/configurator/sdk/QvConfiguratorOperationDelegate.h"
#include "testing/configurator-fakes/QvCallRecord.h"

#include <QList>
#include <QVariantList>

#include <atomic>
#include <mutex>

class QvRecordingMainController : public QvConfiguratorOperationDelegate, public QvPluginInterfaceDelegate
{
    Q_OBJECT

public:
    using QvConfiguratorOperationDelegate::QvConfiguratorOperationDelegate;

    QvCallRecord record;

    void setLoadedProduct(const QVariantMap &productInfo);
    void setQueryingEdition(bool querying) { m_queryingEdition = querying; }
    void setPluginDelegates(const QList<QvConfiguratorOperationDelegate *> &delegates);
    // Answers of the queries (under a lock).
    struct Answers
    {
        QVariantList interDeviceSupportList;
        bool wiredConnected = false;
        QVariantMap matList;
        QVariantMap defaultEdition;
        QVariant calibrationInfo;
        bool offline = false;
        bool goOffline = false;
    };
    void setAnswers(const Answers &answers);

    // QvPluginInterfaceDelegate
    void hasLoadedDevice(bool found, const QVariant &productId) override;
    void hasLoadedSettings(bool loaded, const QVariant &productId) override;
    bool isPelluxQueryingDeviceEdition() override;
    void replyForWarrantySerialNumber(const QVariantMap &reply) override;
    void replyForFirmwareVersion(const QVariantMap &reply) override;
    void replyForDeviceEdition(const QVariantMap &reply) override;

    // Callbacks of its own requests.
    Q_INVOKABLE void connectedDevices(const QVariantMap &message) { record.add("connectedDevices", message); }
    Q_INVOKABLE void updateDeviceEdition(const QVariantMap &message) { record.add("updateDeviceEdition", message); }

    // Application-side queries.
    Q_INVOKABLE QVariantMap currentProductLoadedInfo();
    Q_INVOKABLE QVariantList interDeviceSupportListOfAllPlugins(int productId);
    Q_INVOKABLE bool checkIfWiredDeviceIsConnectedWithWirelessPID(int productId);
    Q_INVOKABLE QList<QvConfiguratorOperationDelegate *> arrayOfPluginDelegates();
    Q_INVOKABLE QVariantMap getMatList();
    Q_INVOKABLE QVariantMap getDefaultDeviceEdition(int productId);
    Q_INVOKABLE void updateProductSelectorPID(int productId, int editionId);
    Q_INVOKABLE QVariant getCurrentPluginDefaultCalibrationInfo();
    Q_INVOKABLE bool getOfflineState();
    Q_INVOKABLE bool getGoOfflineState();
    Q_INVOKABLE void showOfflineModePromptIfNeededWithTarget(QObject *target, const QByteArray &selector,
                                                             const QVariant &object);
    Q_INVOKABLE void checkForWarrantyInformation(const QVariantMap &info) { record.add("checkForWarrantyInformation", info); }

private:
    mutable std::mutex m_lock;
    QVariantMap m_loadedProduct;
    QList<QvConfiguratorOperationDelegate *> m_pluginDelegates;
    Answers m_answers;
    std::atomic<bool> m_queryingEdition {false};
};
