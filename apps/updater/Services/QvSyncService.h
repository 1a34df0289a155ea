#pragma once
// One download worker of the updater: fetches a product's configurator
// components. The download code implements it; the main controller keeps its
// workers in the order made, a worker's index being its place there. Main
// thread.
#include <QString>

namespace qv::updater {

class QvSyncService
{
public:
    virtual ~QvSyncService() = default;

    virtual void prepareController() = 0;
    virtual void set_pid(quint16 productId) = 0;
    virtual void set_productName(const QString &name) = 0;
    [[nodiscard]] virtual quint16 _pid() const = 0;
    // Whether a download is running.
    [[nodiscard]] virtual bool getDownloadStatus() = 0;
    virtual void cancelDownload(bool notify) = 0;
};

} // namespace qv::updater
