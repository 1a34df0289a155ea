#include "Drivers/QuorvikHid/host/QvHidBundle.h"

#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>

namespace qv {

using namespace kernel;

namespace {

bool readNumber(const QVariant &value, std::uint32_t *out)
{
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    if (!ok || value.typeId() == QMetaType::Bool || value.typeId() == QMetaType::QString || n < 0 ||
        n > 0xFFFFFFFFLL)
        return false;
    *out = static_cast<std::uint32_t>(n);
    return true;
}

std::optional<QvEndpointSetup::Kind> endpointKind(const QString &name)
{
    using Kind = QvEndpointSetup::Kind;
    static const std::pair<const char *, Kind> kKinds[] = {
        {"Mouse", Kind::Mouse},           {"MouseNoEndpoint", Kind::MouseNoEndpoint},
        {"Keyboard", Kind::Keyboard},     {"KeyboardNoSystem", Kind::KeyboardNoSystem},
        {"SpecialKey", Kind::SpecialKey}, {"Consumer", Kind::Consumer},
    };
    for (const auto &[text, kind] : kKinds) {
        if (name == QLatin1String(text))
            return kind;
    }
    return std::nullopt;
}

bool readRule(const QVariantMap &map, QvInterfaceSetup *rule, QString *error)
{
    using Mode = QvInterfaceSetup::Mode;
    const QString setup = map.value("Setup", map.contains("Endpoints") ? "Endpoints" : "Refused").toString();
    if (setup == "ByPersonality") {
        rule->mode = Mode::ByPersonality;
        return true;
    }
    if (setup == "ByPersonalitySpecialKeyOnly") {
        rule->mode = Mode::ByPersonalitySpecialKeyOnly;
        return true;
    }
    if (setup == "Refused") {
        rule->mode = Mode::Refused;
        return true;
    }
    if (setup != "Endpoints") {
        *error = QStringLiteral("unknown set-up \"%1\"").arg(setup);
        return false;
    }
    rule->mode = Mode::Endpoints;
    for (const QVariant &item : map.value("Endpoints").toList()) {
        const QVariantMap e = item.toMap();
        const auto kind = endpointKind(e.value("Endpoint").toString());
        if (!kind) {
            *error = QStringLiteral("unknown endpoint \"%1\"").arg(e.value("Endpoint").toString());
            return false;
        }
        QvEndpointSetup endpoint;
        endpoint.kind = *kind;
        if (e.contains("Capabilities")) {
            std::uint32_t caps = 0;
            if (!readNumber(e.value("Capabilities"), &caps)) {
                *error = QStringLiteral("bad endpoint capabilities");
                return false;
            }
            endpoint.capabilities = caps;
        }
        endpoint.recordWrapper = e.value("RecordWrapper").toBool();
        endpoint.mapFunctionKeys = e.value("MapFunctionKeys").toBool();
        rule->endpoints.push_back(endpoint);
    }
    const QString publish = map.value("Publish").toString();
    if (publish == "Keyboard")
        rule->publish = QvInterfaceSetup::Publish::WhenKeyboard;
    else if (publish == "SpecialKey")
        rule->publish = QvInterfaceSetup::Publish::WhenSpecialKey;
    else if (!publish.isEmpty()) {
        *error = QStringLiteral("unknown publish rule \"%1\"").arg(publish);
        return false;
    }
    return true;
}

bool readProduct(const QVariantMap &map, std::vector<QvProductSetup> *out, QString *error)
{
    QvProductSetup product;
    if (map.contains("Interfaces")) {
        product.hasInterfaceTable = true;
        const QVariantMap interfaces = map.value("Interfaces").toMap();
        for (auto it = interfaces.begin(); it != interfaces.end(); ++it) {
            bool ok = false;
            const int number = it.key().toInt(&ok);
            if (!ok) {
                *error = QStringLiteral("bad interface number \"%1\"").arg(it.key());
                return false;
            }
            QvInterfaceSetup rule;
            if (!readRule(it.value().toMap(), &rule, error))
                return false;
            product.interfaces.emplace(number, rule);
        }
        if (map.contains("OtherInterfaces") && !readRule(map.value("OtherInterfaces").toMap(),
                                                         &product.otherInterfaces, error))
            return false;
    }
    product.reInitCombined = map.value("ReInitCombined").toBool();
    if (map.contains("ReInitMouseCapabilities") &&
        !readNumber(map.value("ReInitMouseCapabilities"), &product.reInitMouseCapabilities)) {
        *error = QStringLiteral("bad re-init capabilities");
        return false;
    }
    if (map.contains("SpecialKeyFallback")) {
        const QVariantMap fallback = map.value("SpecialKeyFallback").toMap();
        std::uint32_t number = 0;
        if (!readNumber(fallback.value("Interface"), &number) ||
            !readNumber(fallback.value("Capabilities"), &product.specialKeyFallbackCapabilities)) {
            *error = QStringLiteral("bad special-key fallback");
            return false;
        }
        product.specialKeyFallbackInterface = static_cast<std::int32_t>(number);
    }
    const QVariantList ids = map.value("ProductIDs").toList();
    if (ids.isEmpty()) {
        *error = QStringLiteral("product entry without ProductIDs");
        return false;
    }
    for (const QVariant &id : ids) {
        std::uint32_t pid = 0;
        if (!readNumber(id, &pid) || pid > 0xFFFF) {
            *error = QStringLiteral("bad product id");
            return false;
        }
        product.productId = static_cast<std::int32_t>(pid);
        out->push_back(product);
    }
    return true;
}

} // namespace

QString QvHidBundle::defaultPath()
{
    return QDir(Paths::resources()).filePath(QLatin1String(kFileName));
}

std::optional<QvHidBundle::Contents> QvHidBundle::load(const QString &path, QString *error)
{
    QString reason;
    const QVariant value = PropertyList::readFile(path, &reason);
    if (value.typeId() != QMetaType::QVariantMap) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, reason.isEmpty() ? "not a dictionary" : reason);
        return std::nullopt;
    }
    return fromMap(value.toMap(), error);
}

std::optional<QvHidBundle::Contents> QvHidBundle::fromMap(const QVariantMap &map, QString *error)
{
    QString reason;
    Contents contents;
    if (!readNumber(map.value("VendorID"), &contents.vendorId) || contents.vendorId > 0xFFFF) {
        reason = QStringLiteral("bad or missing VendorID");
    }
    contents.table = std::make_shared<QvProductTable>();
    std::vector<QvProductSetup> products;
    for (const QVariant &entry : map.value("QvProductSetup").toList()) {
        if (!reason.isEmpty() || !readProduct(entry.toMap(), &products, &reason))
            break;
    }
    if (reason.isEmpty()) {
        for (auto &p : products)
            contents.table->Add(std::move(p));
        for (const QVariant &entry : map.value("IOKitPersonalities").toList())
            contents.personalities.push_back(toDictionary(entry.toMap()));
        applyVendorId(contents, contents.vendorId);
        return contents;
    }
    if (error)
        *error = reason;
    return std::nullopt;
}

void QvHidBundle::applyVendorId(Contents &contents, std::uint32_t vendorId)
{
    contents.vendorId = vendorId;
    for (auto &personality : contents.personalities) {
        const OSValue provider = personality->getObject("IOProviderClass");
        const auto *name = std::get_if<std::string>(&provider);
        const bool usb = name && *name == "IOUSBInterface";
        personality->setObject(usb ? "idVendor" : "VendorID", OSNumberValue(vendorId, 32));
    }
}

OSPtr<OSDictionary> QvHidBundle::toDictionary(const QVariantMap &map)
{
    auto dict = OSDictionary::withCapacity(map.size());
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QVariant &v = it.value();
        const std::string key = it.key().toStdString();
        switch (v.typeId()) {
        case QMetaType::Bool: dict->setObject(key, v.toBool()); break;
        case QMetaType::QString: dict->setObject(key, v.toString().toStdString()); break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            dict->setObject(key, OSBytes(b.begin(), b.end()));
            break;
        }
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: dict->setObject(key, OSNumberValue(v.toULongLong(), 64)); break;
        default: break;
        }
    }
    return dict;
}

} // namespace qv
