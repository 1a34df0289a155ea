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
//                   long, short and their unsigned forms are accepted on write)
//   real        <-> double (float accepted on write)
//   boolean     <-> bool (never confused with integers)
//   data        <-> QByteArray
//   date        <-> QDateTime (read as UTC, millisecond precision)
// Anything else cannot be written and makes the encoding fail.
//
// What the formats (or libplist) cannot carry, and what happens instead:
//   - strings and keys holding U+0000 cannot be written (either format);
//     XML also refuses the other C0 control characters except tab, LF, CR;
//   - XML dates carry whole seconds (written rounded down) and only the years
//     1583 to 9999, both ways; binary dates keep milliseconds and any year;
//   - XML writes -0.0 as 0.0;
//   - XML integers outside the 64-bit range, and <integer>, <real>, <date> or
//     <data> text that does not parse, are refused on read;
//   - binary UIDs, sets, null objects and keys holding U+0000 are refused on
//     read, as are XML entity or internal document-type declarations.
// Shared objects in a binary list (one object referenced twice) are read as
// copies, as long as the copies stay within kMaxObjects and add at most
// 64 MiB of text and data; cyclic references are refused.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>

namespace qv {

enum class PlistFormat { Binary, Xml };

class PropertyList
{
public:
    // Limits that keep hostile input from exhausting the stack or memory:
    // containers nested at most kMaxDepth deep, and at most kMaxObjects
    // objects (dictionary keys included) once shared objects are expanded.
    static constexpr int kMaxDepth = 256;
    static constexpr qint64 kMaxObjects = 1024 * 1024;

    // Encodes a tree; empty result (and *error set) when a value has no
    // property-list form or the tree is too deep.
    [[nodiscard]] static QByteArray encode(const QVariant &value, PlistFormat format,
                                           QString *error = nullptr);
    [[nodiscard]] static QByteArray toBinary(const QVariant &value, QString *error = nullptr);
    [[nodiscard]] static QByteArray toXml(const QVariant &value, QString *error = nullptr);

    // Decodes binary or XML bytes (the format is detected and stored in
    // *format when recognised). Unreadable, truncated, too deep or too large
    // input gives an invalid QVariant and a reason in *error; it never crashes
    // or hangs. *error is cleared on success.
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
