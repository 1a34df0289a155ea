#include "frameworks/audio-settings/kit/CNhSetServer.h"

#include "platform/foundation/FileLock.h"
#include "platform/foundation/Paths.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

#include <tinyxml.h>

#include <cmath>

namespace {

const char *typeName(NhSettingType type)
{
    switch (type) {
    case NhSettingType::Bool: return "bool";
    case NhSettingType::Integer: return "integer";
    case NhSettingType::Float: return "float";
    }
    return "";
}

bool withinRange(const NhSettingTraits &traits, double value)
{
    return std::isfinite(value) && value >= traits.minValue && value <= traits.maxValue;
}

} // namespace

CNhSetServer::CNhSetServer()
{
    for (const NhSettingTraits &traits : nhSettingTraits())
        _values.insert(traits.number, traits.defaultValue);
}

CNhSetServer::~CNhSetServer()
{
    (void)Unregister();
}

quint32 CNhSetServer::RegisterWithPrefix(const QString &prefix)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]*$"));
    std::lock_guard guard(_lock);
    _prefixLock.reset();
    _registeredFolder.clear();
    if (!plainName.match(prefix).hasMatch())
        return kNhRegisterFailed;
    auto lock = std::make_unique<qv::FileLock>(qv::Paths::temporary() + QStringLiteral("/audio-settings/")
                                               + prefix + QStringLiteral(".server.lock"));
    if (!lock->tryLock())
        return kNhRegisterFailed;
    _prefixLock = std::move(lock);
    _registeredFolder = resolvedFolder();
    load();
    return kNhOK;
}

quint32 CNhSetServer::Unregister()
{
    std::lock_guard guard(_lock);
    _prefixLock.reset();
    _registeredFolder.clear();
    return kNhOK;
}

void CNhSetServer::SetSettingsPath(const QString &folder)
{
    std::lock_guard guard(_lock);
    _folder = folder;
}

bool CNhSetServer::isRegistered() const
{
    std::lock_guard guard(_lock);
    return _prefixLock != nullptr;
}

QString CNhSetServer::settingsFile() const
{
    std::lock_guard guard(_lock);
    const QString folder = _prefixLock ? _registeredFolder : resolvedFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + QLatin1String(kSettingsFileName);
}

double CNhSetServer::value(quint32 number) const
{
    std::lock_guard guard(_lock);
    return _values.value(number, 0);
}

quint32 CNhSetServer::setValue(quint32 number, double value)
{
    const NhSettingTraits *traits = findNhSetting(number);
    if (!traits)
        return kNhUnknownSetting;
    const double stored = nhStoredValue(traits->type, value);
    if (!withinRange(*traits, stored))
        return kNhInvalidValue;
    std::lock_guard guard(_lock);
    _values.insert(number, stored);
    if (_prefixLock && !_registeredFolder.isEmpty() && !save())
        return kNhSaveFailed;
    return kNhOK;
}

// The folder as given when it already lies under the shared support root
// (or maps there); any other folder is kept below that root under its own
// path. A ".." component is refused.
QString CNhSetServer::resolvedFolder() const
{
    if (_folder.isEmpty())
        return {};
    if (QDir::fromNativeSeparators(_folder).split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return {};
    const QString root = QDir::cleanPath(qv::Paths::sharedSupport());
    const auto inside = [&root](const QString &path) {
        return path == root || path.startsWith(root + QLatin1Char('/'));
    };
    const QString given = QDir::cleanPath(_folder);
    if (inside(given))
        return given;
    const QString mapped = QDir::cleanPath(qv::Paths::map(_folder));
    if (inside(mapped))
        return mapped;
    QString relative = given;
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    return root + QStringLiteral("/AudioSettings/") + relative;
}

void CNhSetServer::load()
{
    if (_registeredFolder.isEmpty())
        return;
    const QString path = _registeredFolder + QLatin1Char('/') + QLatin1String(kSettingsFileName);
    TiXmlDocument document;
    if (!document.LoadFile(path.toStdString()))
        return;
    const TiXmlElement *root = document.RootElement();
    if (!root || root->ValueStr() != "NhSettings")
        return;
    for (const TiXmlElement *e = root->FirstChildElement("Setting"); e; e = e->NextSiblingElement("Setting")) {
        int number = 0;
        double value = 0;
        if (e->QueryIntAttribute("number", &number) != TIXML_SUCCESS
            || e->QueryDoubleAttribute("value", &value) != TIXML_SUCCESS)
            continue;
        const NhSettingTraits *traits = findNhSetting(quint32(number));
        if (!traits || number < 0)
            continue;
        const double stored = nhStoredValue(traits->type, value);
        if (withinRange(*traits, stored))
            _values.insert(traits->number, stored);
    }
}

bool CNhSetServer::save() const
{
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    auto *root = new TiXmlElement("NhSettings");
    root->SetAttribute("version", 1);
    document.LinkEndChild(root);
    for (const NhSettingTraits &traits : nhSettingTraits()) {
        auto *e = new TiXmlElement("Setting");
        e->SetAttribute("number", int(traits.number));
        e->SetAttribute("name", std::string(traits.name));
        e->SetAttribute("type", typeName(traits.type));
        e->SetAttribute("value", QString::number(_values.value(traits.number), 'g', 17).toStdString());
        root->LinkEndChild(e);
    }
    TiXmlPrinter printer;
    document.Accept(&printer);

    if (!qv::Paths::ensureFolder(_registeredFolder))
        return false;
    QSaveFile file(_registeredFolder + QLatin1Char('/') + QLatin1String(kSettingsFileName));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const std::string &text = printer.Str();
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size()))
        return false;
    return file.commit();
}
