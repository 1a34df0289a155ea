#pragma once
// The migration of older products' settings, as the updater core holds it.
// This base migrates nothing; the migration code derives from it. Main thread.

namespace qv::updater {

class QvUpdaterMainController;

class QvMigrationService
{
public:
    virtual ~QvMigrationService() = default;

    virtual void setDelegate(QvUpdaterMainController *delegate) { _delegate = delegate; }

protected:
    QvUpdaterMainController *_delegate = nullptr;
};

} // namespace qv::updater
