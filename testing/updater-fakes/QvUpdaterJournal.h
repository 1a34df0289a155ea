#pragma once
// The calls that the updater's fakes saw, one line each ("method argument"),
// in order. Shared by the fakes of one test; main thread.
#include <QString>
#include <QStringList>

#include <memory>

class QvUpdaterJournal
{
public:
    void record(const QString &line) { _lines.append(line); }
    [[nodiscard]] const QStringList &lines() const { return _lines; }
    [[nodiscard]] int count(const QString &line) const { return _lines.count(line); }
    [[nodiscard]] qsizetype indexOf(const QString &line) const { return _lines.indexOf(line); }
    void clear() { _lines.clear(); }

private:
    QStringList _lines;
};
