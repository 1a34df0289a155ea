#include "testing/configurator-plugin/QvFixturePluginController.h"

#include "apps/configurator/sdk/QvPluginInterfaceProtocol.h"
#include "testing/configurator-plugin/QvFixtureOperationDelegate.h"
#include "testing/configurator-plugin/QvFixturePluginLog.h"
#include "testing/configurator-plugin/QvFixturePluginView.h"

#include <QTimer>

QvFixturePluginController::QvFixturePluginController(const QString &nibName, const QString &bundlePath,
                                                     const QVariantMap &productInfo)
    : mBundlePath(bundlePath)
    , mProductInfo(productInfo)
    , mProduct(productInfo.value(QStringLiteral("Product name")).toString())
    , mProductId(productInfo.value(QStringLiteral("Product id")).toString().toUInt(nullptr, 16))
    , mOperationDelegate(std::make_unique<QvFixtureOperationDelegate>(mProduct))
{
    log(QStringLiteral("create ") + nibName);
}

QvFixturePluginController::~QvFixturePluginController()
{
    delete mView.data();
}

void QvFixturePluginController::log(const QString &call)
{
    QvFixturePluginLog::append(mProduct, call);
}

void QvFixturePluginController::setProductId(uint productId)
{
    mProductId = productId;
}

QWidget *QvFixturePluginController::view()
{
    log(QStringLiteral("view"));
    if (!mView)
        mView = new QvFixturePluginView(mProductInfo);
    return mView;
}

void QvFixturePluginController::setPluginInterface(QvPluginInterfaceProtocol *pluginInterface)
{
    log(QStringLiteral("setPluginInterface"));
    mPluginInterface = pluginInterface;
}

QvConfiguratorOperationDelegate *QvFixturePluginController::getConfiguratorOperationDelegate()
{
    log(QStringLiteral("getConfiguratorOperationDelegate"));
    return mOperationDelegate.get();
}

void QvFixturePluginController::initializeProduct()
{
    log(QStringLiteral("initializeProduct"));
    // A real plug-in asks the engine first; the fixture answers at once, on
    // the next turn of the event loop.
    QTimer::singleShot(0, this, [this] { reportDeviceLoaded(); });
}

void QvFixturePluginController::reportDeviceLoaded()
{
    if (!mPluginInterface)
        return;
    mPluginInterface->didFindDevice(true, int(mProductId));
    if (mView)
        mView->setStatus(QStringLiteral("Settings loaded from the device"));
    mPluginInterface->hasLoadedDeviceSettings(true, int(mProductId));
}

QString QvFixturePluginController::helpFileInfo()
{
    log(QStringLiteral("helpFileInfo"));
    return mProductInfo.value(QStringLiteral("HelpFile")).toString();
}

void QvFixturePluginController::queryDeviceSerialNumber()
{
    log(QStringLiteral("queryDeviceSerialNumber"));
    // The engine answers with reply 82, which the configurator takes itself.
    if (mPluginInterface)
        mPluginInterface->sendRequestToRemotePort({{QStringLiteral("ProductID"), mProductId}}, kGetDeviceSerialNumber);
}

void QvFixturePluginController::resetDeviceToDefaultSettings()
{
    log(QStringLiteral("resetDeviceToDefaultSettings"));
}

void QvFixturePluginController::sendEngineRequest(const QVariantMap &request, int messageId)
{
    log(QStringLiteral("sendEngineRequest %1").arg(messageId));
    if (mPluginInterface)
        mPluginInterface->sendRequestToRemotePort(request, messageId);
}
