#pragma once
// The main window controller over the fixture plug-in folder of the build
// tree (Velox with its window skin, the wireless-capable Vantor), copied into
// a temporary plug-in folder; the plug-ins' calls are in QvFixturePluginLog.

#include "apps/configurator/app/QvProductSelectorKeys.h"
#include "apps/configurator/app/QvProductSelectorViewController.h"
#include "apps/configurator/app/QvProductTileSource.h"
#include "apps/configurator/app/QvTileAnimation.h"
#include "apps/configurator/app/tests/ShellTestFixture.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "testing/configurator-plugin/QvFixturePluginLog.h"

#include <QDirIterator>

class PluginHostTest : public ShellTest
{
protected:
    static constexpr int kVelox = 0x04D2;
    static constexpr int kVantor = 0x04D3;
    static constexpr int kVantorDock = 0x04D4;

    PluginHostTest()
    {
        savedSupport = qgetenv("QV_APP_SUPPORT_DIR");
        qputenv("QV_APP_SUPPORT_DIR", QFile::encodeName(roots.filePath(QStringLiteral("support"))));
        install(QStringLiteral(QV_FIXTURE_CONFIGURATOR_PLUGINS));
        QvFixturePluginLog::clear();
        QvTileAnimation::setEnabled(false);
    }

    ~PluginHostTest() override
    {
        controller.reset();
        settle();
        QvTileAnimation::setEnabled(true);
        if (savedSupport.isNull())
            qunsetenv("QV_APP_SUPPORT_DIR");
        else
            qputenv("QV_APP_SUPPORT_DIR", savedSupport);
    }

    void start()
    {
        make();
        controller->awakeFromNib();
        controller->rcvOperationFromUpdaterNotification(signIn(true), {});
        pump();
    }

    // Copies plug-in folders into the plug-in folder; the libraries are
    // writable by their owner only, as an installation leaves them.
    static void install(const QString &from)
    {
        const QString to = QvProductTileSource::pluginFolder();
        QDir().mkpath(to);
        QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            const QString target = to + u'/' + QDir(from).relativeFilePath(source);
            if (it.fileInfo().isDir()) {
                QDir().mkpath(target);
                continue;
            }
            QFile::remove(target);
            ASSERT_TRUE(QFile::copy(source, target)) << target.toStdString();
            if (target.endsWith(QLatin1String(".so")))
                QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                  | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                  | QFileDevice::ReadOther | QFileDevice::ExeOther);
        }
    }

    static QString bundle(const QString &product) { return QvProductTileSource::bundlePath(product); }
    static QString listPath(const QString &product)
    {
        return bundle(product) + QStringLiteral("/Contents/Resources/") + product + QStringLiteral(".plist");
    }

    // A copy of Velox's plug-in under another name and id, with changes to
    // its product list.
    static void installVariant(const QString &product, const QString &pid, const QVariantMap &extra = {})
    {
        const QString from = bundle(QStringLiteral("Velox"));
        const QString to = bundle(product);
        QDir().mkpath(to + QStringLiteral("/Contents/Linux"));
        QDir().mkpath(to + QStringLiteral("/Contents/Resources"));
        const QString library = to + QStringLiteral("/Contents/Linux/lib") + product + QStringLiteral("Configurator.so");
        ASSERT_TRUE(QFile::copy(from + QStringLiteral("/Contents/Linux/libVeloxConfigurator.so"), library));
        QVariantMap list = qv::PropertyList::readFile(listPath(QStringLiteral("Velox"))).toMap();
        QVariantMap info = list.value(QStringLiteral("Device Info")).toMap();
        info.insert(QStringLiteral("Product name"), product);
        info.insert(QStringLiteral("Product id"), pid);
        info.insert(QStringLiteral("Production identification"), product.toUpper());
        list.insert(QStringLiteral("Device Info"), info);
        for (auto it = extra.begin(); it != extra.end(); ++it)
            list.insert(it.key(), it.value());
        ASSERT_TRUE(qv::PropertyList::writeFile(listPath(product), list, qv::PlistFormat::Xml));
    }

    // Lets the tile queue and the main queue's work run.
    static void pump()
    {
        for (int i = 0; i < 6; ++i) {
            settle();
            QThread::msleep(15);
        }
    }

    // What the engine's device list and notices would tell.
    void engineReports(const QVariantList &attached)
    {
        controller->connectedDevices({{"AttachedDevices", attached}});
        pump();
    }
    void attach(int pid)
    {
        controller->deviceConnectedNotification({QStringLiteral("Device Attached %1").arg(pid), {}, {}, {}});
        pump();
    }
    void remove(int pid)
    {
        controller->deviceDisconnectedNotification({QStringLiteral("Device Removed %1").arg(pid), {}, {}, {}});
        pump();
    }
    void choose(const QString &pid)
    {
        controller->productIsSelected(
            std::make_shared<QVariantMap>(QVariantMap {{QvProductSelectorKeys::kPid, pid}}));
        pump();
    }

    QvProductSelectorViewController &strip() { return *controller->productSelectorViewController(); }
    QString shownProduct() const
    {
        return controller->currentProductLoadedInfo().value(QStringLiteral("Product name")).toString();
    }

    QByteArray savedSupport;
};
