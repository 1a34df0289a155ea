#pragma once
// Property lists: one codec between QVariant trees and Apple's binary
// (bplist00) and XML property-list formats, over libplist. Stateless and
// safe to call from any thread.
//
// Value mapping (both directions):
//   dictionary  <-> QVariantMap (string keys; QVariantHash is accepted on write)
//   array       <-> QVariantList (QStringList is accepted on write)
//   string      <-> QString
//   integer     <-> qint64 (values above INT64_MAX read as quint64; int, uint,
//                   qint64 and quint64 are accepted on write)
//   real        <-> double (float accepted on write)
//   boolean     <-> bool (never confused with integers)
//   data        <-> QByteArray
//   date        <-> QDateTime (UTC)
// Anything else cannot be written and makes the encoding fail.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>

namespace qv {

enum class PlistFormat { Binary, Xml };

class PropertyList
{
public:
    // Limits that keep hostile input from exhausting the stack or memory.
    static constexpr int kMaxDepth = 256;
    static constexpr qint64 kMaxObjects = 4 * 1024 * 1024;

    // Encodes a tree; empty result (and *error set) when a value has no
    // property-list form or the tree is too deep.
    [[nodiscard]] static QByteArray encode(const QVariant &value, PlistFormat format,
                                           QString *error = nullptr);
    [[nodiscard]] static QByteArray toBinary(const QVariant &value, QString *error = nullptr);
    [[nodiscard]] static QByteArray toXml(const QVariant &value, QString *error = nullptr);

    // Decodes binary or XML bytes (the format is detected). Unreadable,
    // truncated, too deep or too large input gives an invalid QVariant and a
    // reason in *error; it never crashes or hangs.
    [[nodiscard]] static QVariant decode(QByteArrayView bytes, QString *error = nullptr,
                                         PlistFormat *format = nullptr);

    // Convenience for a top-level dictionary: empty map when the bytes do not
    // hold one.
    [[nodiscard]] static QVariantMap decodeMap(QByteArrayView bytes, QString *error = nullptr);

    // Files: writing is atomic (temporary file renamed over the target).
    [[nodiscard]] static bool writeFile(const QString &path, const QVariant &value,
                                        PlistFormat format, QString *error = nullptr);
    [[nodiscard]] static QVariant readFile(const QString &path, QString *error = nullptr);
};

} // namespace qv
