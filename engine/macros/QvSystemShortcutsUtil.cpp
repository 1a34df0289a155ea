#include "engine/macros/QvSystemShortcutsUtil.h"

#include "Common/QvCoreUtility.h"
#include "engine/macros/QvEventPost.h"
#include "platform/input/DesktopShortcutPreferences.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <QVariantList>

#include <iterator>
#include <limits>

namespace {

using qv::input::ShortcutPreferences;

struct DefaultShortcut
{
    int slot;
    qint64 modifier;
    qint64 keycode;
};

constexpr DefaultShortcut kDefaults[] = {
    {0, 0x100000, 8},  {1, 0x100000, 7},  {2, 0x100000, 9},   {3, 0x100000, 30},
    {4, 0x100000, 33}, {5, 0x120000, 20}, {7, 0x100000, 12},  {8, 0x100000, 48},
    {9, 0x40000, 123}, {10, 0x40000, 124},
};
// Slot 6 from system version 10.9 on, and before.
constexpr DefaultShortcut kShowDesktop {6, 0, 103};
constexpr DefaultShortcut kShowDesktopBefore109 {6, 0x40000, 125};

constexpr std::pair<qint64, int> kHotKeySlots[] = {
    {ShortcutPreferences::kScreenPictureHotKey, 5},
    {ShortcutPreferences::kShowDesktopHotKey, 6},
    {ShortcutPreferences::kSpaceLeftHotKey, 9},
    {ShortcutPreferences::kSpaceRightHotKey, 10},
};

constexpr qint64 kLargestKeycode = 127;
constexpr qsizetype kParameterCount = 3;

QVariantMap shortcut(qint64 modifier, qint64 keycode)
{
    return {{QLatin1String(QvSystemShortcutsUtil::kModifier), modifier},
            {QLatin1String(QvSystemShortcutsUtil::kKeycode), keycode}};
}

// A whole number held as a number (not text, not a fraction).
std::optional<qint64> wholeNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        return value.toLongLong();
    case QMetaType::ULongLong: {
        const qulonglong number = value.toULongLong();
        return number <= qulonglong(std::numeric_limits<qint64>::max()) ? std::optional(qint64(number)) : std::nullopt;
    }
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (number >= -9.0e15 && number <= 9.0e15 && number == double(qint64(number)))
            return qint64(number);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

bool isDictionary(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantMap;
}

// The user's shortcut of a hot-key entry; nothing when it is disabled or
// its parameters are not [character, key code, modifier flags].
std::optional<QVariantMap> userShortcut(const QVariant &entry)
{
    if (!isDictionary(entry))
        return std::nullopt;
    const QVariantMap hotKey = entry.toMap();
    const auto enabled = hotKey.constFind(QLatin1String(ShortcutPreferences::kEnabled));
    if (enabled != hotKey.constEnd() && !enabled->toBool())
        return std::nullopt;
    const QVariant value = hotKey.value(QLatin1String(ShortcutPreferences::kValue));
    if (!isDictionary(value))
        return std::nullopt;
    const QVariant parameters = value.toMap().value(QLatin1String(ShortcutPreferences::kParameters));
    if (parameters.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    const QVariantList list = parameters.toList();
    if (list.size() < kParameterCount)
        return std::nullopt;
    const std::optional<qint64> keycode = wholeNumber(list.at(1));
    const std::optional<qint64> modifier = wholeNumber(list.at(2));
    if (!keycode || !modifier || *keycode < 0 || *keycode > kLargestKeycode || *modifier < 0
        || *modifier > qint64(std::numeric_limits<quint32>::max()))
        return std::nullopt;
    return shortcut(*modifier, *keycode);
}

} // namespace

QvSystemShortcutsUtil::QvSystemShortcutsUtil()
    : QvSystemShortcutsUtil(std::make_shared<qv::input::DesktopShortcutPreferences>())
{
}

QvSystemShortcutsUtil::QvSystemShortcutsUtil(std::shared_ptr<ShortcutPreferences> preferences,
                                             std::chrono::milliseconds latency)
    : _preferences(std::move(preferences)), _latency(latency)
{
    populateShortcuts();
    listenForChanges();
}

QvSystemShortcutsUtil::~QvSystemShortcutsUtil()
{
    stopListening();
    std::lock_guard guard(_lock);
    _shortcuts.reset();
    _eventpost = nullptr;
}

void QvSystemShortcutsUtil::setEventPost(QvEventPost *eventPost)
{
    std::lock_guard guard(_lock);
    _eventpost = eventPost;
}

int QvSystemShortcutsUtil::getShortcutEngineConstant(qint64 hotKeyId)
{
    for (const auto &[id, slot] : kHotKeySlots) {
        if (id == hotKeyId)
            return slot;
    }
    return 0;
}

void QvSystemShortcutsUtil::populateShortcuts()
{
    QMap<int, QVariantMap> table;
    for (const DefaultShortcut &entry : kDefaults)
        table.insert(entry.slot, shortcut(entry.modifier, entry.keycode));
    const QvCoreUtility::OSVersion version = QvCoreUtility::getOSVersion();
    const bool from109 = version.major > 10 || (version.major == 10 && version.minor >= 9);
    const DefaultShortcut &showDesktop = from109 ? kShowDesktop : kShowDesktopBefore109;
    table.insert(showDesktop.slot, shortcut(showDesktop.modifier, showDesktop.keycode));

    const std::optional<QVariantMap> hotKeys = _preferences ? _preferences->symbolicHotKeys() : std::nullopt;
    if (hotKeys) {
        for (auto it = hotKeys->constBegin(); it != hotKeys->constEnd(); ++it) {
            bool ok = false;
            const qint64 id = it.key().toLongLong(&ok);
            const int slot = ok ? getShortcutEngineConstant(id) : 0;
            if (slot == 0)
                continue;
            if (const std::optional<QVariantMap> user = userShortcut(it.value()))
                table.insert(slot, *user);
        }
    }
    std::lock_guard guard(_lock);
    _shortcuts = std::move(table);
}

void QvSystemShortcutsUtil::listenForChanges()
{
    if (_fileStream || !_preferences)
        return;
    QStringList paths;
    for (const QString &path : _preferences->watchedPaths()) {
        if (QFileInfo::exists(path))
            paths.append(path);
    }
    if (paths.isEmpty())
        return;
    _fileStream = std::make_unique<QFileSystemWatcher>(paths);
    _rebuildTimer = std::make_unique<QTimer>();
    _rebuildTimer->setSingleShot(true);
    _rebuildTimer->setInterval(_latency);
    QObject::connect(_rebuildTimer.get(), &QTimer::timeout, _rebuildTimer.get(), [this] { populateShortcuts(); });
    const auto changed = [this](const QString &path) {
        // A file replaced by renaming leaves the watch: watch it again.
        if (QFileInfo::exists(path) && !_fileStream->files().contains(path)
            && !_fileStream->directories().contains(path))
            _fileStream->addPath(path);
        _rebuildTimer->start();
    };
    QObject::connect(_fileStream.get(), &QFileSystemWatcher::fileChanged, _fileStream.get(), changed);
    QObject::connect(_fileStream.get(), &QFileSystemWatcher::directoryChanged, _fileStream.get(), changed);
}

void QvSystemShortcutsUtil::stopListening()
{
    _rebuildTimer.reset();
    _fileStream.reset();
}

bool QvSystemShortcutsUtil::isListening() const
{
    return _fileStream != nullptr;
}

void QvSystemShortcutsUtil::executeShortcut(quint8 slot, bool down)
{
    bool built = false;
    {
        std::lock_guard guard(_lock);
        built = _shortcuts.has_value();
    }
    if (!built)
        populateShortcuts();
    QvEventPost *eventPost = nullptr;
    QVariantMap entry;
    {
        std::lock_guard guard(_lock);
        eventPost = _eventpost;
        if (!eventPost || !_shortcuts || !_shortcuts->contains(slot))
            return;
        entry = _shortcuts->value(slot);
    }
    const quint16 keycode = quint16(entry.value(QLatin1String(kKeycode)).toLongLong() & 0xFFFF);
    const quint32 flags = down ? quint32(entry.value(QLatin1String(kModifier)).toLongLong()) : 0;
    (void)eventPost->postKeyCodeEvent(keycode, down ? 1 : 0, 0, flags);
}

std::optional<QMap<int, QVariantMap>> QvSystemShortcutsUtil::shortcuts() const
{
    std::lock_guard guard(_lock);
    return _shortcuts;
}
