#pragma once
// One macro held as a value: its name, its index-form id, its default delay
// and its own list of sequence items. Not shared between threads.

#include <QString>
#include <QVariantList>

class qvMacroObj
{
public:
    qvMacroObj() = default;

    [[nodiscard]] QString macroName() const { return _macroName; }
    void setMacroName(const QString &name) { _macroName = name; }
    [[nodiscard]] qint64 macroID() const { return _macroID; }
    void setMacroID(qint64 macroID) { _macroID = macroID; }
    // Milliseconds.
    [[nodiscard]] qint64 defaultDelay() const { return _defaultDelay; }
    void setDefaultDelay(qint64 delay) { _defaultDelay = delay; }

    [[nodiscard]] const QVariantList &sequence() const { return _sequence; }
    [[nodiscard]] QVariantList &sequence() { return _sequence; }
    // The object keeps its own list holding the given items.
    void setSequence(const QVariantList &items);
    void removeSequences();

private:
    QString _macroName;
    qint64 _macroID = 0;
    qint64 _defaultDelay = 0;
    QVariantList _sequence;
};
