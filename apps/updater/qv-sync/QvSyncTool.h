#pragma once
// The commands of qv-sync, a small tool over the updater's synchronisation
// library that works on the store under the path module's roots: list and
// switch store users, push a cloud item into the store as the pull side
// does, print a device's settings list, take a setting path apart, and
// turn a settings document into its dictionary (as JSON) or back.
// Main thread.
#include <QStringList>
#include <QTextStream>

namespace qv {
class QvCoreDataStorageProtocol;
}

namespace qv::updater {

class QvSyncTool
{
public:
    QvSyncTool(QTextStream &out, QTextStream &err) : _out(out), _err(err) {}

    // The arguments after the program name; the exit status (0 done,
    // 1 the store refused, 2 a usage error or no store).
    int run(const QStringList &arguments);
    void printHelp();

private:
    int store(const QStringList &arguments);
    int path(const QString &path);
    int doc(const QStringList &arguments);
    // QvSyncTool+AddOn.cpp: "toc FILE" and "watch FILE...".
    int addOn(const QStringList &arguments);
    // What the installed plug-in of the product says about its lighting
    // (QvSyncTool+Plugins.cpp); 1 when no plug-in has that product id.
    int plugins(const QString &productId);
    // QvSyncTool+Archive.cpp: "export-archive ..." and "import-archive ...".
    int archive(const QStringList &arguments);
    // Says so when the store has no active user.
    bool hasActiveUser(QvCoreDataStorageProtocol &storage);

    QTextStream &_out;
    QTextStream &_err;
};

} // namespace qv::updater
