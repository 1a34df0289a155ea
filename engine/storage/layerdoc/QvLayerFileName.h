// File names made from layer and tier-list uuids ("<uuid>.xml"). Uuids come
// from the store, the cloud and imported archives, so only the uuid
// character set is let into a name. Stateless; any thread.
#pragma once

#include <QString>

#include <optional>

namespace qv {

class QvLayerFileName {
public:
    QvLayerFileName() = delete;

    static constexpr qsizetype kMaxLength = 64;

    // Hexadecimal digits and "-" only, not starting with "-", 1 to 64
    // characters: such a name cannot leave its folder or pass as an option.
    [[nodiscard]] static bool isUUIDFileName(const QString &uuid);
    // "<uuid>.xml"; none when the uuid is not a uuid file name.
    [[nodiscard]] static std::optional<QString> documentFileName(const QString &uuid);
    // The uuid of a "<uuid>.xml" name; none for any other name.
    [[nodiscard]] static std::optional<QString> uuidOfDocumentFileName(const QString &fileName);
};

} // namespace qv
