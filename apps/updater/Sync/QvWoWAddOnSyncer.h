#pragma once
// The game add-on's synchroniser, as the updater core calls it. This base
// watches nothing; the add-on sync derives from it. Main thread.

namespace qv::updater {

class QvWoWAddOnSyncer
{
public:
    virtual ~QvWoWAddOnSyncer() = default;

    virtual void stopFileWatcherThread() {}
    virtual void restore() {}
    // Unpacks the add-on archives of the last downloads.
    virtual void unzipDownloadedFiles() {}
};

} // namespace qv::updater
