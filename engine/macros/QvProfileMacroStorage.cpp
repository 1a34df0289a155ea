#include "engine/macros/QvProfileMacroStorage.h"

#include "engine/macros/MacroDetails.h"
#include "engine/macros/QvProfileMacroKeys.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFileInfo>

using namespace QvProfileMacroKeys;

namespace {

constexpr auto kDevicesFolder = "/Library/Application Support/Quorvik/.Devices/";
constexpr auto kDefaultListName = "Default.plist";
constexpr auto kExtension = ".plist";

QString key(const char *name)
{
    return QLatin1String(name);
}

} // namespace

bool QvProfileMacroStorage::setProductName(const QString &name)
{
    addDevice(name);
    const QString path = getFullProductInfoPath(name);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString QvProfileMacroStorage::safeFileName(const QString &name)
{
    QString safe = name;
    for (QChar &c : safe) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u'_';
    }
    return safe;
}

QString QvProfileMacroStorage::getFullProductInfoPath(const QString &name)
{
    // The name comes from a downloaded plug-in: it may only ever name a file
    // inside the folder.
    const QString file = safeFileName(name);
    const QString folder = qv::Paths::map(QLatin1String(kDevicesFolder));
    if (file.isEmpty() || folder.isEmpty())
        return {};
    return QDir(folder).filePath(file + QLatin1String(kExtension));
}

std::optional<QVariantMap> QvProfileMacroStorage::getDefaultPList()
{
    const QString path = QDir(qv::Paths::resources()).filePath(QLatin1String(kDefaultListName));
    const QVariant list = qv::PropertyList::readFile(path);
    if (list.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return list.toMap();
}

std::optional<QVariantList> QvProfileMacroStorage::getAllMacros(const QString & /*name*/)
{
    return std::nullopt;
}

std::optional<QVariantMap> QvProfileMacroStorage::getProductDescription(const QString & /*name*/)
{
    return std::nullopt;
}

void QvProfileMacroStorage::addDevice(const QString & /*name*/) {}

QVariantMap QvProfileMacroStorage::storedDictionary(const QString &name)
{
    const QString path = getFullProductInfoPath(name);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    return qv::PropertyList::readFile(path).toMap();
}

bool QvProfileMacroStorage::writeProductDictionary(const QString &name, const QVariantMap &entries)
{
    const QString path = getFullProductInfoPath(name);
    if (path.isEmpty() || !qv::Paths::ensureFolder(QFileInfo(path).path()))
        return false;
    QVariantMap product = storedDictionary(name);
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it.key() != key(kDeviceSettings)) {
            product.insert(it.key(), it.value());
            continue;
        }
        QVariantMap settings = product.value(it.key()).toMap();
        const QVariantMap given = it.value().toMap();
        for (auto entry = given.begin(); entry != given.end(); ++entry)
            settings.insert(entry.key(), entry.value());
        product.insert(it.key(), settings);
    }
    return qv::PropertyList::writeFile(path, product, qv::PlistFormat::Xml);
}

std::optional<QVariantList> QvProfileMacroStorage::getAllProfiles(const QString &name)
{
    if (getFullProductInfoPath(name).isEmpty())
        return std::nullopt;
    const QVariantMap stored = storedDictionary(name);
    const bool hasProfiles = stored.contains(key(kProfiles));
    const bool hasSettings = stored.contains(key(kDeviceSettings));
    if (hasProfiles && hasSettings)
        return stored.value(key(kProfiles)).toList();

    const auto defaults = getDefaultPList();
    QVariantMap missing;
    if (defaults && !hasProfiles && defaults->contains(key(kProfiles)))
        missing.insert(key(kProfiles), defaults->value(key(kProfiles)));
    if (defaults && !hasSettings && defaults->contains(key(kDeviceSettings)))
        missing.insert(key(kDeviceSettings), defaults->value(key(kDeviceSettings)));
    if (!missing.isEmpty())
        (void)writeProductDictionary(name, missing);
    if (hasProfiles)
        return stored.value(key(kProfiles)).toList();
    if (missing.contains(key(kProfiles)))
        return missing.value(key(kProfiles)).toList();
    return std::nullopt;
}

QVariantMap QvProfileMacroStorage::getProductDictionary(const QString &name)
{
    QVariantMap product;
    if (const auto macros = getAllMacros(name))
        product.insert(key(kMacros), *macros);
    if (const auto profiles = getAllProfiles(name))
        product.insert(key(kProfiles), *profiles);
    if (const auto description = getProductDescription(name))
        product.insert(key(kDeviceSettings), *description);
    return product;
}

int QvProfileMacroStorage::getOTFindex(const QString &name)
{
    return getProductDictionary(name).value(key(kDeviceSettings)).toMap().value(key(kOTFNameCtr)).toInt();
}

bool QvProfileMacroStorage::setAsActiveProfile(qint64 index, const QString &name)
{
    const auto profiles = getAllProfiles(name);
    if (index < 0 || !profiles || index >= profiles->size())
        return false;
    QVariantMap settings = getProductDescription(name).value_or(QVariantMap());
    settings.insert(key(kActiveProfile), index);
    return writeProductDictionary(name, {{key(kDeviceSettings), settings}});
}

bool QvProfileMacroStorage::updateButtonsInProfileID(qint64 index, const QVariantMap &buttons, const QString &name)
{
    auto profiles = getAllProfiles(name);
    if (index < 0 || !profiles || index >= profiles->size())
        return false;
    QVariantMap profile = profiles->at(index).toMap();
    if (!profile.contains(key(kButtons)))
        return false;
    QVariantMap merged = profile.value(key(kButtons)).toMap();
    for (auto it = buttons.begin(); it != buttons.end(); ++it)
        merged.insert(it.key(), it.value());
    profile.insert(key(kButtons), merged);
    (*profiles)[index] = profile;
    return writeProductDictionary(name, {{key(kProfiles), *profiles}});
}

// Macro edits. The store's macro list is always empty, so these find
// nothing; the writes keep the list's shape for when it is not.

std::optional<std::pair<qsizetype, QVariantMap>> QvProfileMacroStorage::macroAt(qint64 index, const QString &name)
{
    const QVariantList macros = getAllMacros(name).value_or(QVariantList());
    if (index < 0 || index >= macros.size())
        return std::nullopt;
    return std::pair(qsizetype(index), macros.at(index).toMap());
}

int QvProfileMacroStorage::writeMacroAt(qsizetype position, const std::optional<QVariantMap> &macro,
                                        const QString &name)
{
    QVariantList macros = getAllMacros(name).value_or(QVariantList());
    if (position < 0 || position >= macros.size())
        return 0;
    if (macro)
        macros[position] = *macro;
    else
        macros.removeAt(position);
    return writeProductDictionary(name, {{key(kMacros), macros}}) ? 1 : 0;
}

int QvProfileMacroStorage::deleteAllEventsMacro(qint64 index, const QString &name)
{
    auto found = macroAt(index, name);
    if (!found)
        return 0;
    found->second.insert(key(MacroDetails::kSequence), QVariantList());
    return writeMacroAt(found->first, found->second, name);
}

int QvProfileMacroStorage::copyDelayToEvents(qint64 delay, qint64 index, const QString &name)
{
    auto found = macroAt(index, name);
    if (!found)
        return 0;
    QVariantList sequence = found->second.value(key(MacroDetails::kSequence)).toList();
    for (QVariant &item : sequence) {
        QVariantMap event = item.toMap();
        if (!MacroSequenceItem::isEvent(MacroSequenceItem::integer(event, MacroSequenceItem::kPage)))
            continue;
        event.insert(key(MacroSequenceItem::kDelay), delay);
        item = event;
    }
    found->second.insert(key(MacroDetails::kSequence), sequence);
    return writeMacroAt(found->first, found->second, name);
}

int QvProfileMacroStorage::removeMacroatIndex(qint64 index, const QString &name)
{
    const auto found = macroAt(index, name);
    return found ? writeMacroAt(found->first, std::nullopt, name) : 0;
}

int QvProfileMacroStorage::injectSequenceFromDevice(const QVariantList &items, quint16 index, const QString &name)
{
    const QVariantList macros = getAllMacros(name).value_or(QVariantList());
    for (qsizetype i = 0; i < macros.size(); ++i) {
        QVariantMap macro = macros.at(i).toMap();
        if (MacroSequenceItem::integer(macro, MacroDetails::kMacroID) != qint64(index))
            continue;
        macro.insert(key(MacroDetails::kSequence), items);
        return writeMacroAt(i, macro, name);
    }
    return 0;
}
