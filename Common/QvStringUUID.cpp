#include "Common/QvStringUUID.h"

#include <QUuid>

QString QvStringUUID::UUIDString()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}
