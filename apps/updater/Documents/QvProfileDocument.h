#pragma once
// The "Profile" document of a device profile: the writer with its fix-up
// of the lighting mode, and the reader. Pure conversions over the store's
// profile details; any thread.
#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace qv::updater {

class QvProfileDocument
{
public:
    QvProfileDocument() = delete;

    // A copy with "LEDRGBMode" "ADVANCED" or "BASIC"; empty stays empty.
    [[nodiscard]] static QVariantMap fixedProfileDictWithOriginal(const QVariantMap &profile);
    // Some "LEDList" entry has the "CUSTOM" effect.
    [[nodiscard]] static bool isProfileLEDListCustom(const QVariantMap &profile);
    // Some effect of some lighting zone is "CUSTOM" and has a "UUID".
    [[nodiscard]] static bool isProfileAdvancedRGB(const QVariantMap &profile);

    // Profile details -> document (declaration, indented, compact empty
    // elements). Keys that cannot be element names are left out.
    [[nodiscard]] static QByteArray createXMLDataForProfileDict(const QVariantMap &profile);
    // The Base64 text of the fixed profile's document; none for no document.
    [[nodiscard]] static std::optional<QString> convertProfileDictToXML(const QVariantMap &profile);

    // Document -> profile details; empty for text that is not well formed
    // (it is not repaired), another root or an empty root. A new name
    // holding ".xml" gives the "UUID" (the name without its first ".xml").
    [[nodiscard]] static QVariantMap convertProfileXMLToDict(const QString &xml, const QString &newName = {});
};

} // namespace qv::updater
