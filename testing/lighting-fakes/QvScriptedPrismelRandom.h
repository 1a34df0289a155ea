#pragma once
// A random source for tests: answers the given numbers in order and starts
// over; with no numbers it answers 0. Counts the draws. Thread-safe.

#include "engine/lighting/QvPrismelRandomSource.h"

#include <mutex>
#include <vector>

namespace qv {

class QvScriptedPrismelRandom final : public QvPrismelRandomSource
{
public:
    explicit QvScriptedPrismelRandom(std::vector<quint32> numbers = {});

    quint32 nextRandom() override;

    void setNumbers(std::vector<quint32> numbers);
    int draws() const;

private:
    mutable std::mutex _lock;
    std::vector<quint32> _numbers;
    size_t _next = 0;
    int _draws = 0;
};

} // namespace qv
