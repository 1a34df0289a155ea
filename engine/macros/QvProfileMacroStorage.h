#pragma once
// The legacy property list of one product: "<name>.plist" in the mapped
// ".Devices" folder, holding "Profiles", "Macros" and "DeviceSettings" and
// seeded from the engine's "Default.plist". Class operations only; each call
// reads and writes the file itself (XML, written atomically). Callers use it
// from the engine's main thread.
//
// The store keeps no macro list and no device description of its own, so
// its macro operations find nothing. A write keeps what the file already
// holds: "Profiles" and "Macros" are replaced, "DeviceSettings" entries are
// merged over the stored ones.

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class QvProfileMacroStorage
{
public:
    QvProfileMacroStorage() = delete;

    // Whether the product's file exists.
    [[nodiscard]] static bool setProductName(const QString &name);
    // The file of the product; empty when the name leaves no file name.
    [[nodiscard]] static QString getFullProductInfoPath(const QString &name);
    // The name as a single file name: path separators and control
    // characters become '_'; empty for an empty name.
    [[nodiscard]] static QString safeFileName(const QString &name);
    // "Default.plist" of the engine's resources; none when unreadable.
    [[nodiscard]] static std::optional<QVariantMap> getDefaultPList();

    [[nodiscard]] static std::optional<QVariantList> getAllMacros(const QString &name);
    [[nodiscard]] static std::optional<QVariantMap> getProductDescription(const QString &name);
    static void addDevice(const QString &name);
    // The stored profiles, or the default list's on first use. Writes the
    // file when it lacks "Profiles" or "DeviceSettings" (taken from the
    // default list); stored settings are never replaced.
    [[nodiscard]] static std::optional<QVariantList> getAllProfiles(const QString &name);
    [[nodiscard]] static QVariantMap getProductDictionary(const QString &name);
    [[nodiscard]] static int getOTFindex(const QString &name);

    [[nodiscard]] static bool setAsActiveProfile(qint64 index, const QString &name);
    [[nodiscard]] static bool updateButtonsInProfileID(qint64 index, const QVariantMap &buttons, const QString &name);
    [[nodiscard]] static bool updateProfileWithProfileID(qint64 index, const QVariantMap &settings,
                                                         const QString &name);
    // Moves the device-level entries of a profile's settings into the
    // product's "DeviceSettings"; answers the profile-level rest.
    [[nodiscard]] static QVariantMap getProfileSettings(const QVariantMap &settings, const QString &name);
    // Carries the keymap and side-panel entries named by the settings
    // between the settings and the profile.
    static void updateKeymap(QVariantMap &profile, const QVariantMap &settings);

    // Macro edits by index or numeric "macroID": 0 when no macro is found.
    [[nodiscard]] static int deleteAllEventsMacro(qint64 index, const QString &name);
    [[nodiscard]] static int copyDelayToEvents(qint64 delay, qint64 index, const QString &name);
    [[nodiscard]] static int removeMacroatIndex(qint64 index, const QString &name);
    [[nodiscard]] static int injectSequenceFromDevice(const QVariantList &items, quint16 index, const QString &name);

    // Single-entry reads and edits of the same lists, written back the same
    // way; false (or none) when the entry is not there.
    [[nodiscard]] static qint64 getActiveProfileIndex(const QString &name);
    [[nodiscard]] static qint64 getActiveMacroIndex(const QString &name);
    [[nodiscard]] static std::optional<QVariantMap> getActiveProfile(const QString &name);
    [[nodiscard]] static bool updateOTFindex(const QString &name);
    // The list's "Default Settings" become the whole product file.
    [[nodiscard]] static bool setDefaultPlist(const QVariantMap &plist, const QString &name);
    [[nodiscard]] static bool addNewProfileWithSettings(const QVariantMap &profile, const QString &name);
    [[nodiscard]] static bool removeProfileWithProfileID(qint64 index, const QString &name);
    [[nodiscard]] static bool updateAllProfiles(const QVariantList &profiles, const QString &name);
    [[nodiscard]] static bool saveAllSettingsToPlist(const QVariantMap &settings, const QString &name);
    [[nodiscard]] static bool addNewMacroWithDictionary(const QVariantMap &macro, const QString &name);
    // By numeric "macroID".
    [[nodiscard]] static bool modifyMacroDetails(const QVariantMap &details, const QString &name);
    [[nodiscard]] static bool updateSequenceInfo(qint64 macroIndex, qint64 sequenceIndex, const QVariantMap &item,
                                                 const QString &name);
    [[nodiscard]] static bool updateDelay(qint64 macroIndex, qint64 sequenceIndex, qint64 milliseconds,
                                          const QString &name);
    [[nodiscard]] static bool appendMacroWithData(const QVariantList &items, qint64 macroIndex, const QString &name);
    [[nodiscard]] static bool deleteAllMacros(const QString &name);
    [[nodiscard]] static bool injectSequenceData(const QVariantList &items, qint64 macroIndex, const QString &name);
    [[nodiscard]] static std::optional<QVariantMap> getMacroAtIndex(qint64 index, const QString &name);
    [[nodiscard]] static bool removeMacroEventAtIndex(qint64 macroIndex, qint64 row, const QString &name);

    // The stored dictionary of the product's file; empty when unreadable.
    [[nodiscard]] static QVariantMap storedDictionary(const QString &name);
    // Writes the product dictionary with the given entries over the file's.
    [[nodiscard]] static bool writeProductDictionary(const QString &name, const QVariantMap &entries);

private:
    // The macro at the index of the store's macro list, with its position.
    [[nodiscard]] static std::optional<std::pair<qsizetype, QVariantMap>> macroAt(qint64 index, const QString &name);
    [[nodiscard]] static int writeMacroAt(qsizetype position, const std::optional<QVariantMap> &macro,
                                          const QString &name);
    // Runs the edit on the sequence of the macro at the index and writes it
    // back; false when there is no such macro or the edit refuses.
    [[nodiscard]] static bool editSequence(qint64 macroIndex, const QString &name,
                                           const std::function<bool(QVariantList &)> &edit);
};
