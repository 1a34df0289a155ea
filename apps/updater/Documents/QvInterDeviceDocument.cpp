#include "apps/updater/Documents/QvInterDeviceDocument.h"

#include "apps/updater/Documents/QvDocumentXml.h"
#include "apps/updater/Documents/QvNumberForms.h"

namespace qv::updater {
namespace {

const QString kInterDevice = QStringLiteral("InterDevice");
const QString kInterFunction = QStringLiteral("InterFunction");
const QString kDevicePID = QStringLiteral("DevicePID");
const QString kHID = QStringLiteral("HID");
const QString kMod = QStringLiteral("Mod");
const QString kId = QStringLiteral("id");

// Children of a function read back as text.
bool isTextChild(const QString &name)
{
    for (const char *key : {"UUID", "Exe", "Path", "BundleID", "Playback"}) {
        if (name == QLatin1String(key))
            return true;
    }
    return false;
}

} // namespace

QByteArray QvInterDeviceDocument::createXMLDataForInterDevice(const QVariantMap &function)
{
    qv::QvXmlElement root(kInterDevice);
    for (const char *key : {"UUID", "InterDeviceName"})
        root.addChild(QLatin1String(key)).setText(function.value(QLatin1String(key)).toString());
    root.addChild(kDevicePID).setText(QvNumberForms::text(function.value(kDevicePID)));
    QVariantMap action = function.value(kInterFunction).toMap();
    if (action.contains(kId)) {
        qv::QvXmlElement &element = root.addChild(kInterFunction);
        element.setAttribute(kId, QvNumberForms::text(action.take(kId)));
        for (auto it = action.cbegin(); it != action.cend(); ++it) {
            const NumberForm form = it.key() == kHID   ? NumberForm::Hid
                                    : it.key() == kMod ? NumberForm::Modifier
                                                       : NumberForm::Decimal;
            QvDocumentXml::addText(element, it.key(), QvNumberForms::text(it.value(), form));
        }
    }
    return root.toDocument();
}

std::optional<QString> QvInterDeviceDocument::createXMLForInterDevice(const QVariantMap &function)
{
    return QvDocumentXml::base64(createXMLDataForInterDevice(function));
}

QVariantMap QvInterDeviceDocument::parseXMLDataToInterDeviceDict(const QString &xml)
{
    const auto root = QvDocumentXml::parse(xml);
    if (!root || root->name() != kInterDevice)
        return {};
    QVariantMap function;
    for (const auto &child : root->children()) {
        if (child->name() == kInterFunction) {
            QVariantMap action;
            if (const auto id = child->attribute(kId))
                action.insert(kId, *id);
            for (const auto &value : child->children()) {
                const QString &name = value->name();
                if (name == kHID)
                    action.insert(name, QvNumberForms::hex32(value->text()));
                else if (name == kMod)
                    action.insert(name, QvNumberForms::hex64(value->text()));
                else if (isTextChild(name))
                    action.insert(name, value->text());
                else
                    action.insert(name, QvNumberForms::decimal32(value->text()));
            }
            function.insert(kInterFunction, action);
        } else if (child->name() == kDevicePID) {
            function.insert(kDevicePID, QvNumberForms::decimalOrPrefixedHex32(child->text()));
        } else {
            function.insert(child->name(), child->text());
        }
    }
    return function;
}

} // namespace qv::updater
