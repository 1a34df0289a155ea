#include "testing/engine-fakes/QvRecordingJournal.h"

QvRecordingJournal::QvRecordingJournal(const QString &filePath)
    : _file(filePath)
{
    if (!_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        qWarning("journal %s cannot be written", qPrintable(filePath));
}

void QvRecordingJournal::record(const QString &line)
{
    const std::lock_guard guard(_lock);
    _lines.append(line);
    if (_file.isOpen()) {
        _file.write(line.toUtf8() + '\n');
        _file.flush();
    }
}

QStringList QvRecordingJournal::lines() const
{
    const std::lock_guard guard(_lock);
    return _lines;
}

QStringList QvRecordingJournal::linesFor(int productId) const
{
    return linesFor(lines(), productId);
}

void QvRecordingJournal::clear()
{
    const std::lock_guard guard(_lock);
    _lines.clear();
}

QStringList QvRecordingJournal::readFile(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList QvRecordingJournal::linesFor(const QStringList &lines, int productId)
{
    const QString prefix = QString::number(productId) + u' ';
    QStringList selected;
    for (const QString &line : lines) {
        if (line.startsWith(prefix))
            selected.append(line.mid(prefix.size()));
    }
    return selected;
}
