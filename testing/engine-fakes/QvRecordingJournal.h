#pragma once
// What the engine's fake neighbours were asked, one line per call in call
// order ("4660 setDeviceMode(3, 128)"). Optionally also appended to a file,
// line by line, so that a test can read what another process recorded.
// Thread-safe.

#include <QFile>
#include <QString>
#include <QStringList>

#include <mutex>

class QvRecordingJournal
{
public:
    QvRecordingJournal() = default;
    // Appends every line to the file as well (created when missing).
    explicit QvRecordingJournal(const QString &filePath);

    void record(const QString &line);
    [[nodiscard]] QStringList lines() const;
    // The lines that start with the product id, without it.
    [[nodiscard]] QStringList linesFor(int productId) const;
    void clear();

    // The lines of a journal file written by another process.
    [[nodiscard]] static QStringList readFile(const QString &filePath);
    [[nodiscard]] static QStringList linesFor(const QStringList &lines, int productId);

private:
    mutable std::mutex _lock;
    QStringList _lines;
    QFile _file;
};
