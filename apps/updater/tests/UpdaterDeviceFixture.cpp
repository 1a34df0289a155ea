#include "apps/updater/tests/UpdaterDeviceFixture.h"

#include "platform/foundation/PropertyList.h"

namespace qv::updater::testing {

DeviceFixture::DeviceFixture() : _savedTemporary(qgetenv("QV_TMP_DIR"))
{
    const auto record = [](const char *name, QVariant platform = {}) {
        QVariantMap r {{QStringLiteral("name"), QString::fromLatin1(name)}};
        if (platform.isValid())
            r.insert(QStringLiteral("platform"), platform);
        return r;
    };
    const QVariantMap table {
        {QStringLiteral("mouse"),
         QVariantMap {{QString::number(kMouse),
                       QVariantMap {{QStringLiteral("name"), QStringLiteral("Mirrel")},
                                    {QStringLiteral("useEditionResources"), true}}}}},
        {QStringLiteral("Keyboard"),
         QVariantMap {{QString::number(kKeyboard), record("Skarn Torrin V2")}, {QString::number(kKeypad), record("Kestrel")},
                     {QString::number(kOrrin), record("Orrin")}}},
        {QStringLiteral("Headset"),
         QVariantMap {
             {QString::number(kVardel3000), record("Vardel 3000", 50176)},
             {QString::number(kVardel), record("Vardel", 49920)},
             {QString::number(kAvnera), record("Avnera", 61443)},
             {QString::number(kPlainHeadset), record("Plain Headset")},
         }},
    };
    (void)qv::PropertyList::writeFile(root.filePath(QStringLiteral("devicelist.plist")), table, qv::PlistFormat::Xml);
    tables = std::make_unique<QvDeviceInfo>(root.path());
    qputenv("QV_TMP_DIR", root.filePath(QStringLiteral("tmp")).toLocal8Bit());
}

DeviceFixture::~DeviceFixture()
{
    if (_savedTemporary.isNull())
        qunsetenv("QV_TMP_DIR");
    else
        qputenv("QV_TMP_DIR", _savedTemporary);
}

qv::hid::HidDeviceInfo DeviceFixture::entry(quint16 productId, const QString &product, int interfaceNumber,
                                            quint16 vendor)
{
    qv::hid::HidDeviceInfo info;
    info.vendorID = vendor;
    info.productID = productId;
    info.product = product;
    info.interfaceNumber = interfaceNumber;
    info.transport = QLatin1String(qv::hid::kTransportUSB);
    info.usages = {qv::hid::kMouseUsage};
    return info;
}

} // namespace qv::updater::testing
