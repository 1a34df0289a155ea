#pragma once
// qv-hidquery: the updater's feature-report queries of one device, for a
// person with a real device at hand. Arguments: <pid> mode|serial|version|
// edition, or --help. The product id is decimal or 0x-hexadecimal.
#include <QStringList>
#include <QTextStream>

namespace qv::updater {

class QvDeviceQueries;

class QvHidQueryTool
{
public:
    // 0 with an answer, 1 when the device gave none, 2 on a usage error.
    static int run(const QStringList &arguments, QvDeviceQueries &queries, QTextStream &out, QTextStream &err);
    static void printUsage(QTextStream &stream);
};

} // namespace qv::updater
