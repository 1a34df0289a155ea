#include "platform/input/RecordingSyntheticInput.h"

namespace qv::input {

int RecordingSyntheticInput::post(std::span<const SyntheticInputEvent> events)
{
    std::lock_guard guard(_lock);
    _batches.emplace_back(events.begin(), events.end());
    return _result;
}

std::vector<RecordingSyntheticInput::Batch> RecordingSyntheticInput::batches() const
{
    std::lock_guard guard(_lock);
    return _batches;
}

void RecordingSyntheticInput::clear()
{
    std::lock_guard guard(_lock);
    _batches.clear();
}

void RecordingSyntheticInput::setResult(int result)
{
    std::lock_guard guard(_lock);
    _result = result;
}

} // namespace qv::input
