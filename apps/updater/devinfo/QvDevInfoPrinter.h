#pragma once
// The qv-devinfo command: prints what the installed device tables say about
// one product (its record, type, name forms and driver and edition flags).
// Runs on the calling thread.

#include <QStringList>
#include <QTextStream>

namespace qv::updater {

class QvDeviceInfo;

class QvDevInfoPrinter
{
public:
    enum ExitCode { Ok = 0, UnknownProduct = 1, Usage = 2 };

    // arguments without the program name.
    [[nodiscard]] static int run(const QStringList &arguments, const QvDeviceInfo &tables, QTextStream &out,
                                 QTextStream &err);
    static void printUsage(QTextStream &stream);
};

} // namespace qv::updater
