#pragma once
// The cloud client's command-line tool: prints the request document of an
// operation for a request given as JSON, and the reply tree and the three
// status forms of a reply body. Runs on the calling thread.

#include <QStringList>
#include <QTextStream>

namespace qv::sdk {

class QvCloudTool
{
public:
    // Runs the command of the arguments (without the program name); the
    // exit status: 0 done, 1 failed, 2 a usage error.
    static int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

    static int document(const QString &operation, const QString &requestJSON, QTextStream &out, QTextStream &err);
    static int parse(const QString &path, QTextStream &out, QTextStream &err);
    static void usage(QTextStream &stream);
};

} // namespace qv::sdk
