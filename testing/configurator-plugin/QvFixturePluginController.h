#pragma once
// The fixture plug-in's controller: implements the required operations only,
// logs every call it gets (QvFixturePluginLog), and after initializeProduct
// reports through the plug-in interface that it found its device and loaded
// its settings; asked for the serial number, it sends the engine request
// for it. Its view is drawn in code. Main thread.

#include "apps/configurator/sdk/QvConfiguratorPluginController.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <memory>

class QvFixtureOperationDelegate;
class QvFixturePluginView;

class QvFixturePluginController : public QvConfiguratorPluginController
{
    Q_OBJECT

public:
    QvFixturePluginController(const QString &nibName, const QString &bundlePath, const QVariantMap &productInfo);
    ~QvFixturePluginController() override;

    QWidget *view() override;
    void setPluginInterface(QvPluginInterfaceProtocol *pluginInterface) override;
    QvConfiguratorOperationDelegate *getConfiguratorOperationDelegate() override;
    void initializeProduct() override;
    QString helpFileInfo() override;
    void queryDeviceSerialNumber() override;
    void resetDeviceToDefaultSettings() override;

    // Sends a request to the engine through the plug-in interface.
    Q_INVOKABLE void sendEngineRequest(const QVariantMap &request, int messageId);

protected:
    void log(const QString &call);
    void setProductId(uint productId);

private:
    static constexpr int kGetDeviceSerialNumber = 82;

    void reportDeviceLoaded();

    const QString mBundlePath;
    const QVariantMap mProductInfo;
    const QString mProduct;
    uint mProductId = 0;
    QvPluginInterfaceProtocol *mPluginInterface = nullptr;
    std::unique_ptr<QvFixtureOperationDelegate> mOperationDelegate;
    QPointer<QvFixturePluginView> mView; // deleted here unless its parent went first
};
