#pragma once
// The settings uploads and deletions that await their cloud reply, by the
// item's "Name" and "Path" (which the reply echoes): what a refused one needs
// to take its settings-list entry back and be kept for the next replay.
// Any thread; posts come from the main thread and the pull and add-on queues.
#include <QHash>
#include <QString>
#include <QVariantMap>

#include <mutex>
#include <optional>

namespace qv::updater {

class QvUploadLedger
{
public:
    struct Upload
    {
        int postType = 0;
        QString product;
        // The item's settings-list entry before the post; none when it had none.
        std::optional<QVariantMap> previousEntry;
        bool entryChanged = false; // the post wrote or removed the entry
    };

    void record(const QString &name, const QString &path, Upload upload);
    // Takes the upload out; none when it was not recorded.
    std::optional<Upload> take(const QString &name, const QString &path);
    [[nodiscard]] int size() const;

    // The offline record that replays the item, made from its name and
    // cloud path; empty for a path of no settings item.
    [[nodiscard]] static QVariantMap offlineRecordFor(const QString &name, const QString &path, int postType);

private:
    mutable std::mutex _lock;
    QHash<QString, Upload> _uploads; // under _lock
};

} // namespace qv::updater
