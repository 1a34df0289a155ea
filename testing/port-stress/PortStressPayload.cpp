#include "testing/port-stress/PortStressPayload.h"

#include "platform/foundation/PropertyList.h"

namespace PortStressPayload {

namespace {
constexpr qsizetype kPaddingSize = 40000;
}

QByteArray padding(int productId, int seq, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + productId * 7 + seq * 13 + (i >> 9)) & 0xff);
    return bytes;
}

QByteArray request(int productId, int seq)
{
    return qv::PropertyList::toBinary(QVariantMap {{QStringLiteral("ProductID"), productId},
                                                   {QStringLiteral("Seq"), seq},
                                                   {QStringLiteral("Padding"), padding(productId, seq, kPaddingSize)}});
}

bool isWhole(const QVariantMap &request)
{
    const int productId = request.value(QStringLiteral("ProductID")).toInt();
    const int seq = request.value(QStringLiteral("Seq")).toInt();
    return request.size() == 3 && request.value(QStringLiteral("Padding")).toByteArray() == padding(productId, seq, kPaddingSize);
}

} // namespace PortStressPayload
