#include "apps/updater/tests/UpdaterFixtures.h"

#include <QFile>

namespace qv::updater::testing {

QString fixtureFolder()
{
    return QStringLiteral(QV_UPDATER_FIXTURES);
}

namespace {

// Runs before main, ahead of the first use of the shared tables.
[[maybe_unused]] const bool kResourcesSet = [] {
    qputenv("QV_UPDATER_RESOURCES_DIR", QFile::encodeName(fixtureFolder()));
    return true;
}();

} // namespace

} // namespace qv::updater::testing
