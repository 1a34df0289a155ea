#pragma once
// How the configurator reads its reply port: each port message is a chunk
// {"qvdata": data, "qvcontflag": flag}; flag 2 starts a message (dropping a
// half received one), 1 adds to it, 0 adds and delivers it decoded as a
// dictionary; a chunk with any other flag is ignored. Written apart from the
// engine's code so that it checks the engine's chunks, not mirrors them:
// every departure from the exact chunk form is noted as a violation.
// Owned by one thread.

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class ConfiguratorReplyReader
{
public:
    static constexpr qsizetype kSliceSize = 32768;

    struct Delivery
    {
        qint32 messageId = 0;
        QByteArray payload;
        QVariantMap dictionary;
        bool isDictionary = false; // the payload decoded to a dictionary
    };

    [[nodiscard]] std::optional<Delivery> addChunk(qint32 messageId, QByteArrayView bytes);

    QStringList violations() const { return m_violations; }
    int chunkCount() const { return m_chunks; }
    void reset();

private:
    void note(const QString &what);

    QByteArray m_buffer;
    bool m_inMessage = false;
    int m_chunks = 0;
    QStringList m_violations;
};
