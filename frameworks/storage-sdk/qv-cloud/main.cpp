// qv-cloud: the cloud client's request documents and reply reading on the
// command line, and its requests to the cloud (see --help).
#include "frameworks/storage-sdk/qv-cloud/QvCloudTool.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTextStream in(stdin);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return qv::sdk::QvCloudTool::run(application.arguments().mid(1), in, out, err);
}
