#pragma once
// The lighting handlers' test fixture: the handler fixture with product
// property lists that declare lighting layers and sync kinds, the layer
// compatibility list installed under a private install prefix, and a small
// zip writer for archives the zip tool will not make (odd names, links).

#include "engine/core/QvDeviceRegistry.h"
#include "engine/core/tests/HandlerTestSupport.h"
#include "platform/foundation/Paths.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace lightingtest {

using namespace handlertest;

inline QString compatibilityFixture()
{
    return QStringLiteral(QV_LIGHTING_FIXTURES "/prismel-layer-compatibility.plist");
}

class LightingHandlerTest : public HandlerTest
{
protected:
    void SetUp() override
    {
        qputenv("QV_PREFIX", m_root.path(QStringLiteral("prefix")).toUtf8());
        ASSERT_TRUE(QDir().mkpath(qv::Paths::resources()));
        ASSERT_TRUE(QFile::copy(compatibilityFixture(), qv::Paths::resources() + "/prismel-layer-compatibility.plist"));
        HandlerTest::SetUp();
    }
    void TearDown() override { qunsetenv("QV_PREFIX"); }

    // Adds the entries to the product's property list in the registry.
    void extendPropertyList(int productId, const QVariantMap &entries)
    {
        const QString key = QvDeviceRegistry::altPlistKey(productId);
        QVariantMap list = m_delegate->devices()->objectForKey(key).toMap();
        for (auto it = entries.cbegin(); it != entries.cend(); ++it)
            list.insert(it.key(), it.value());
        m_delegate->devices()->setObject(key, list);
    }

    static QVariantMap layerSettings(const QString &version, const QStringList &effects)
    {
        QVariantMap byName;
        for (const QString &effect : effects)
            byName.insert(effect, QVariantMap {{"version", version}});
        return {{"Layer Settings", QVariantMap {{"Effects", byName}}}};
    }
};

// One entry of a hand-made zip archive, stored uncompressed.
struct ZipEntry
{
    QByteArray name;
    QByteArray data;
    quint32 unixMode = 0100644; // a link is 0120777 with the target as data
};

inline quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline bool writeZip(const QString &path, const QList<ZipEntry> &entries)
{
    QByteArray out;
    QByteArray directory;
    const auto put16 = [](QByteArray &b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto put32 = [&](QByteArray &b, quint32 v) { put16(b, quint16(v & 0xFFFF)); put16(b, quint16(v >> 16)); };
    for (const ZipEntry &entry : entries) {
        const quint32 offset = quint32(out.size());
        const quint32 crc = crc32(entry.data);
        put32(out, 0x04034b50);
        put16(out, 10); put16(out, 0); put16(out, 0); put16(out, 0); put16(out, 0x21);
        put32(out, crc); put32(out, quint32(entry.data.size())); put32(out, quint32(entry.data.size()));
        put16(out, quint16(entry.name.size())); put16(out, 0);
        out.append(entry.name).append(entry.data);
        put32(directory, 0x02014b50);
        put16(directory, 0x031E); put16(directory, 10); put16(directory, 0); put16(directory, 0);
        put16(directory, 0); put16(directory, 0x21);
        put32(directory, crc); put32(directory, quint32(entry.data.size())); put32(directory, quint32(entry.data.size()));
        put16(directory, quint16(entry.name.size())); put16(directory, 0); put16(directory, 0);
        put16(directory, 0); put16(directory, 0);
        put32(directory, entry.unixMode << 16);
        put32(directory, offset);
        directory.append(entry.name);
    }
    const quint32 directoryOffset = quint32(out.size());
    out.append(directory);
    put32(out, 0x06054b50);
    put16(out, 0); put16(out, 0);
    put16(out, quint16(entries.size())); put16(out, quint16(entries.size()));
    put32(out, quint32(directory.size())); put32(out, directoryOffset);
    put16(out, 0);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

} // namespace lightingtest
