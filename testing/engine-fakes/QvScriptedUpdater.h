#pragma once
// An updater check that answers "not running" for the first few questions
// and "running" afterwards, and counts the questions.

#include "engine/core/QvUpdaterInterface.h"

#include <atomic>

class QvScriptedUpdater final : public QvUpdaterInterface
{
public:
    explicit QvScriptedUpdater(int answersBeforeRunning = 0) : _notRunningAnswers(answersBeforeRunning) {}

    bool isUpdaterRunning() override { return ++_questions > _notRunningAnswers; }
    [[nodiscard]] int questions() const { return _questions; }

private:
    const int _notRunningAnswers;
    std::atomic<int> _questions {0};
};
