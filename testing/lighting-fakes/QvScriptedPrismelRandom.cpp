#include "testing/lighting-fakes/QvScriptedPrismelRandom.h"

namespace qv {

QvScriptedPrismelRandom::QvScriptedPrismelRandom(std::vector<quint32> numbers)
    : _numbers(std::move(numbers))
{
}

quint32 QvScriptedPrismelRandom::nextRandom()
{
    std::lock_guard guard(_lock);
    ++_draws;
    if (_numbers.empty())
        return 0;
    const quint32 number = _numbers[_next];
    _next = (_next + 1) % _numbers.size();
    return number;
}

void QvScriptedPrismelRandom::setNumbers(std::vector<quint32> numbers)
{
    std::lock_guard guard(_lock);
    _numbers = std::move(numbers);
    _next = 0;
}

int QvScriptedPrismelRandom::draws() const
{
    std::lock_guard guard(_lock);
    return _draws;
}

} // namespace qv
