// qv-hidquery <pid> mode|serial|version|edition: one feature-report query of
// a connected device of the maker, over hidraw.
#include "Common/QvVendorID.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/MainClasses/QvDeviceQueries.h"
#include "apps/updater/hidquery/QvHidQueryTool.h"
#include "platform/hid/HidapiBackend.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    qv::updater::QvDeviceQueries queries(qv::hid::HidapiBackend::shared(), QvVendorID::value(),
                                         qv::updater::QvDeviceInfo::sharedDeviceInfo());
    return qv::updater::QvHidQueryTool::run(QCoreApplication::arguments().mid(1), queries, out, err);
}
