#pragma once
// The messages of the engine-port stress test: a request that takes two
// chunks and says in itself who sent it, so that a mixed or cut message
// shows, and the ids that the test's engine side tells apart.

#include <QByteArray>
#include <QVariantMap>

namespace PortStressPayload {

inline constexpr qint32 kRequestId = 1000;
inline constexpr qint32 kPingId = 1001;

// The binary property list {"ProductID", "Seq", "Padding"}, about 40 KB.
QByteArray request(int productId, int seq);
// Whether a decoded request is whole: its padding is what its own
// "ProductID" and "Seq" give.
bool isWhole(const QVariantMap &request);
QByteArray padding(int productId, int seq, qsizetype size);

} // namespace PortStressPayload
