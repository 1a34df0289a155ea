#include "apps/updater/devinfo/QvDevInfoPrinter.h"

#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/MainClasses/QvDeviceInfoKeys.h"
#include "apps/updater/UtilityClasses/QvUpdaterResources.h"

#include <optional>

namespace qv::updater {

namespace {

constexpr auto kIndent = "  ";

std::optional<qint64> number(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

QString valueText(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QVariantList: {
        QStringList items;
        for (const QVariant &item : value.toList())
            items.append(valueText(item));
        return u'[' + items.join(QStringLiteral(", ")) + u']';
    }
    default: return value.toString();
    }
}

void printMap(QTextStream &out, const QVariantMap &map, int depth)
{
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        for (int i = 0; i < depth; ++i)
            out << kIndent;
        if (it.value().metaType().id() == QMetaType::QVariantMap) {
            out << it.key() << ":\n";
            printMap(out, it.value().toMap(), depth + 1);
        } else {
            out << it.key() << " = " << valueText(it.value()) << '\n';
        }
    }
}

void printLine(QTextStream &out, const QString &label, const QString &value)
{
    out << label << ": " << (value.isNull() ? QStringLiteral("(none)") : value) << '\n';
}

} // namespace

void QvDevInfoPrinter::printUsage(QTextStream &stream)
{
    stream << "usage: qv-devinfo <pid> [edition]\n"
              "Prints a product's record from the updater's device tables, its type, its display,\n"
              "internal and store names (plain and for the edition, 0 by default) and its driver\n"
              "and edition flags.\n"
              "Tables are read from "
           << QvUpdaterResources::folder() << " (QV_UPDATER_RESOURCES_DIR overrides it).\n";
}

int QvDevInfoPrinter::run(const QStringList &arguments, const QvDeviceInfo &tables, QTextStream &out,
                          QTextStream &err)
{
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        printUsage(out);
        return Ok;
    }
    const std::optional<qint64> pid = arguments.isEmpty() ? std::nullopt : number(arguments.at(0));
    const std::optional<qint64> edition = arguments.size() > 1 ? number(arguments.at(1)) : std::optional<qint64>(0);
    if (arguments.size() > 2 || !pid || !edition) {
        printUsage(err);
        return Usage;
    }
    const QVariantMap record = tables.infoForPID(*pid);
    if (record.isEmpty()) {
        err << "qv-devinfo: no product " << *pid << " in the device tables of " << QvUpdaterResources::folder()
            << '\n';
        return UnknownProduct;
    }

    namespace Keys = DeviceInfoKeys;
    const QString name = record.value(Keys::kName).toString();
    const QString withEdition = QStringLiteral(", edition %1").arg(*edition);
    out << "product " << *pid << '\n' << "record:\n";
    printMap(out, record, 1);
    printLine(out, QStringLiteral("type"), tables.getDeviceTypeForPID(*pid));
    printLine(out, QStringLiteral("display name"), QvDeviceInfo::displayProductName(name));
    printLine(out, QStringLiteral("display name") + withEdition, tables.getDisplayNameForPID(*pid, *edition));
    printLine(out, QStringLiteral("internal name"), QvDeviceInfo::internalProductName(name));
    printLine(out, QStringLiteral("internal name") + withEdition, tables.getInternalNameForPID(*pid, *edition));
    printLine(out, QStringLiteral("store name"), QvDeviceInfo::coreDataProductName(name));
    printLine(out, QStringLiteral("store name") + withEdition, tables.getCoreDataNameForPID(*pid, *edition));
    printLine(out, QStringLiteral("update name") + withEdition, tables.getNameToUseForUpdateForPID(*pid, *edition));
    printLine(out, QStringLiteral("needs the HID driver"), yesNo(tables.isDeviceRequiredDriverSupport(*pid)));
    printLine(out, QStringLiteral("skips the HID driver install"), yesNo(tables.skipQuorvikHIDInstallForPID(*pid)));
    printLine(out, QStringLiteral("driver validation"), yesNo(record.value(Keys::kUseKextValidation).toBool()));
    printLine(out, QStringLiteral("lighting only"), yesNo(tables.isLightingsOnlyDevice(*pid)));
    printLine(out, QStringLiteral("edition resources"), yesNo(record.value(Keys::kUseEditionResources).toBool()));
    printLine(out, QStringLiteral("edition %1 supported").arg(*edition), yesNo(tables.isEditionSupported(*edition, *pid)));
    return Ok;
}

} // namespace qv::updater
