#include "apps/updater/hidquery/QvHidQueryTool.h"

#include "apps/updater/MainClasses/QvDeviceQueries.h"

namespace qv::updater {

void QvHidQueryTool::printUsage(QTextStream &stream)
{
    stream << "usage: qv-hidquery <pid> <query>\n"
              "Asks a connected device of the maker over its 90-byte feature report.\n"
              "<pid> is the USB product id, decimal or 0x-hexadecimal.\n"
              "queries:\n"
              "  mode      the device mode (1 when the device cannot be asked)\n"
              "  serial    the serial number\n"
              "  version   the firmware version, major.minor.patch\n"
              "  edition   the edition id (0 when the device does not answer)\n";
    stream.flush();
}

int QvHidQueryTool::run(const QStringList &arguments, QvDeviceQueries &queries, QTextStream &out, QTextStream &err)
{
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        printUsage(out);
        return 0;
    }
    if (arguments.size() != 2) {
        printUsage(err);
        return 2;
    }
    bool ok = false;
    const QString text = arguments.at(0);
    const uint pid = text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive) ? text.mid(2).toUInt(&ok, 16)
                                                                                  : text.toUInt(&ok, 10);
    if (!ok || pid == 0 || pid > 0xFFFF) {
        err << "qv-hidquery: not a product id: " << text << '\n';
        err.flush();
        return 2;
    }
    const QString query = arguments.at(1);
    QString answer;
    if (query == u"mode")
        answer = QString::number(queries.getFWDeviceMode(quint16(pid)));
    else if (query == u"serial")
        answer = queries.getSerialNumber(quint16(pid));
    else if (query == u"version")
        answer = queries.getFWVersion(quint16(pid));
    else if (query == u"edition")
        answer = queries.getDeviceEditionId(quint16(pid));
    else {
        err << "qv-hidquery: unknown query: " << query << '\n';
        printUsage(err);
        return 2;
    }
    if (answer.isNull()) {
        err << "qv-hidquery: no answer from product " << pid << '\n';
        err.flush();
        return 1;
    }
    out << answer << '\n';
    out.flush();
    return 0;
}

} // namespace qv::updater
