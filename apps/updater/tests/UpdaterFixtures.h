#pragma once
// The small device catalogue of the updater's tests (testing/fixtures/updater).
// The test binary points the updater's resource folder at it before main, so
// the shared tables are the fixture's.

#include <QString>

namespace qv::updater::testing {

QString fixtureFolder();

} // namespace qv::updater::testing
