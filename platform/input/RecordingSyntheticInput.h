#pragma once
// Synthetic input for tests: keeps every batch posted, and answers a chosen
// result (0 by default). Any thread.

#include "platform/input/SyntheticInput.h"

#include <mutex>
#include <vector>

namespace qv::input {

class RecordingSyntheticInput final : public SyntheticInput
{
public:
    using Batch = std::vector<SyntheticInputEvent>;

    [[nodiscard]] bool isOpen() const override { return true; }
    [[nodiscard]] int post(std::span<const SyntheticInputEvent> events) override;

    // The batches posted so far, failed ones included.
    [[nodiscard]] std::vector<Batch> batches() const;
    void clear();
    // The result of every later post.
    void setResult(int result);

private:
    mutable std::mutex _lock;
    std::vector<Batch> _batches;
    int _result = 0;
};

} // namespace qv::input
