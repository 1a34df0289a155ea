#pragma once
// The cloud client's command-line tool: prints the request document of an
// operation for a request given as JSON, the reply tree and the three
// status forms of a reply body, and sends a login or any other request to
// the cloud, printing its reply. Runs on the main thread (the requests need
// its event loop).

#include <QStringList>
#include <QTextStream>
#include <QVariantMap>

namespace qv::sdk {

class QvCloudTool
{
public:
    // Runs the command of the arguments (without the program name); the
    // exit status: 0 done, 1 failed, 2 a usage error.
    static int run(const QStringList &arguments, QTextStream &out, QTextStream &err);
    // The same, with the standard input (the login's password).
    static int run(const QStringList &arguments, QTextStream &in, QTextStream &out, QTextStream &err);

    static int document(const QString &operation, const QString &requestJSON, QTextStream &out, QTextStream &err);
    static int parse(const QString &path, QTextStream &out, QTextStream &err);
    // Sends the request (operation 4 with its sub-code) and prints its
    // reply as JSON (a migration list's from the migration notification); 1
    // when no reply came.
    static int send(const QString &operation, const QVariantMap &request, QTextStream &out, QTextStream &err);
    static void usage(QTextStream &stream);
};

} // namespace qv::sdk
