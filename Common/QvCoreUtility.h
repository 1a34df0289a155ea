#pragma once
// Small stateless helpers shared by the engine and the configurator: the
// property-list codec of engine messages, naming, safe dispatch, the zip
// tools, user folders and the running OS version. Any thread.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

class QObject;

class QvCoreUtility
{
public:
    struct OSVersion
    {
        int major = 0;
        int minor = 0;
        int patch = 0;
        friend bool operator==(const OSVersion &, const OSVersion &) = default;
    };

    // The binary property list of a dictionary (QVariantMap or QVariantHash);
    // empty for anything else, an invalid value, or when a value has no
    // property-list form.
    [[nodiscard]] static QByteArray convertDictionaryToData(const QVariant &dictionary);
    // The property list read from the data, whatever its top-level type;
    // invalid for empty or unreadable data.
    [[nodiscard]] static QVariant convertDataToDictionary(const QByteArray &data);

    // The first of "D", "D 1", "D 2", ... that no entry's "MacroName" takes
    // (D = defaultName). Entries without a text "MacroName" are skipped.
    [[nodiscard]] static QString generateName(const QVariantList &entries, const QString &defaultName);

    // Calls the target's invokable method of that name when it has one that
    // takes at most two QVariant arguments; its result, or an invalid value
    // when there is no such method or it returns nothing.
    static QVariant safelyPerformSelectorWithTarget(QObject *target, const char *selector,
                                                    const QVariant &param1, const QVariant &param2);

    // Archives a folder (its whole content, recursively) or a single file,
    // leaving out "*.DS_Store"; true when zip succeeds. zip appends ".zip"
    // to an archive path without an extension.
    [[nodiscard]] static bool zipSourcePath(const QString &sourcePath, const QString &destinationPath);
    // Extracts into the folder, overwriting files; true when unzip succeeds.
    [[nodiscard]] static bool unzipSourcePath(const QString &sourcePath, const QString &destinationPath);
    // The archive's entries whose names end in "." + extension, in archive
    // order; empty when the archive cannot be listed.
    [[nodiscard]] static QStringList orderedFilesWithExtension(const QString &extension,
                                                               const QString &zipPath);

    static QString getUserApplicationSupportPath();
    // The user's Library folder in its fixed form ("~/Library"): there is
    // no such folder here, so paths under it go through qv::Paths::map
    // ("~/Library/Preferences/..." maps to the preferences root).
    static QString getUserLibraryPath();
    static OSVersion getOSVersion();
};
