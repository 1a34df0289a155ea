#pragma once
// Records the key-name table calls of the engine delegate.

#include "engine/core/QvEventParserInterface.h"
#include "testing/engine-fakes/QvRecordingJournal.h"

#include <memory>

class QvRecordingEventParser final : public QvEventParserInterface
{
public:
    explicit QvRecordingEventParser(std::shared_ptr<QvRecordingJournal> journal) : _journal(std::move(journal)) {}

    void initializeHIDCodeLUT() override { _journal->record(QStringLiteral("eventParser initializeHIDCodeLUT")); }
    void destroyHIDCodeLUT() override { _journal->record(QStringLiteral("eventParser destroyHIDCodeLUT")); }

private:
    std::shared_ptr<QvRecordingJournal> _journal;
};
