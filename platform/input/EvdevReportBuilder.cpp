#include "platform/input/EvdevReportBuilder.h"

#include "platform/input/EvdevKeyUsages.h"

#include <linux/input-event-codes.h>

#include <algorithm>

namespace qv::input {

namespace {

constexpr std::size_t kKeySlots = 6;
constexpr quint8 kErrorRollOver = 1;

} // namespace

std::optional<QByteArray> EvdevReportBuilder::event(quint16 type, quint16 code, qint32 value)
{
    if (type == EV_SYN && code == SYN_REPORT) {
        QByteArray next = report();
        if (next == m_last)
            return std::nullopt;
        m_last = next;
        return next;
    }
    if (type != EV_KEY || value == 2) // auto-repeat changes nothing held
        return std::nullopt;
    const bool down = value != 0;
    if (m_kind == Kind::mouse) {
        const int bit = mouseButtonBitOfKeyCode(code);
        if (bit >= 0)
            m_buttons = down ? quint8(m_buttons | (1u << bit)) : quint8(m_buttons & ~(1u << bit));
        return std::nullopt;
    }
    const quint8 usage = keyboardUsageOfKeyCode(code);
    if (usage == 0)
        return std::nullopt;
    if (usage >= kFirstModifierUsage) {
        const quint8 mask = quint8(1u << (usage - kFirstModifierUsage));
        m_modifiers = down ? quint8(m_modifiers | mask) : quint8(m_modifiers & ~mask);
        return std::nullopt;
    }
    const auto held = std::find(m_keys.begin(), m_keys.end(), usage);
    if (down && held == m_keys.end())
        m_keys.push_back(usage);
    else if (!down && held != m_keys.end())
        m_keys.erase(held);
    return std::nullopt;
}

QByteArray EvdevReportBuilder::report() const
{
    QByteArray bytes(8, 0);
    if (m_kind == Kind::mouse) {
        bytes[0] = char(m_buttons);
        return bytes;
    }
    bytes[0] = char(m_modifiers);
    if (m_keys.size() > kKeySlots) {
        std::fill(bytes.begin() + 2, bytes.end(), char(kErrorRollOver));
        return bytes;
    }
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        bytes[qsizetype(2 + i)] = char(m_keys[i]);
    return bytes;
}

} // namespace qv::input
