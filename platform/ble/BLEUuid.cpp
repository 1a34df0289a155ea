#include "platform/ble/BLEUuid.h"

#include <QUuid>

namespace qv::BLEUuid {

namespace {
// 0000xxxx-0000-1000-8000-00805F9B34FB
constexpr char kBaseSuffix[] = "-0000-1000-8000-00805f9b34fb";

bool isHex(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return false;
    return true;
}
} // namespace

QByteArray data(const QString &uuid)
{
    const QString text = uuid.trimmed().toLower();
    if ((text.size() == 4 || text.size() == 8) && isHex(text))
        return QByteArray::fromHex(text.toLatin1());
    const QUuid parsed = QUuid::fromString(text);
    if (parsed.isNull() && text != QLatin1String("00000000-0000-0000-0000-000000000000"))
        return {};
    const QString canonical = parsed.toString(QUuid::WithoutBraces);
    if (canonical.endsWith(QLatin1String(kBaseSuffix))) {
        const QString prefix = canonical.left(8);
        return QByteArray::fromHex(prefix.startsWith(QLatin1String("0000")) ? prefix.mid(4).toLatin1()
                                                                             : prefix.toLatin1());
    }
    return parsed.toRfc4122();
}

QString stringRepresentation(const QByteArray &data)
{
    if (data.size() == 2)
        return QString::asprintf("%02x%02x", quint8(data[0]), quint8(data[1]));
    if (data.size() == 16)
        return QUuid::fromRfc4122(data).toString(QUuid::WithoutBraces).toUpper();
    return {};
}

} // namespace qv::BLEUuid
