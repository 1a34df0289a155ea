#pragma once
// Turns the key and button events of one kernel input device into the
// reports that InputSource delivers: an 8-byte boot keyboard report
// (modifier byte, 0, six key usages in the order they went down; all six
// 1 when more keys are held) or an 8-byte mouse report (the button byte,
// then zeros). A report is made at each synchronisation event after which
// the held keys or buttons differ from the last report. Not thread-safe.

#include <QByteArray>

#include <optional>
#include <vector>

namespace qv::input {

class EvdevReportBuilder
{
public:
    enum class Kind { keyboard, mouse };

    explicit EvdevReportBuilder(Kind kind) : m_kind(kind) {}

    // One kernel event (type, code, value); a report when one is due.
    [[nodiscard]] std::optional<QByteArray> event(quint16 type, quint16 code, qint32 value);

private:
    [[nodiscard]] QByteArray report() const;

    Kind m_kind;
    quint8 m_modifiers = 0;
    quint8 m_buttons = 0;
    std::vector<quint8> m_keys; // in press order
    QByteArray m_last = QByteArray(8, 0);
};

} // namespace qv::input
