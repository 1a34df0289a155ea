#pragma once
// The macro event texts' key-name table as the engine core builds and frees
// it (QvCoreEngineServices::eventParser). Main thread.

#include "engine/core/QvEventParserInterface.h"
#include "engine/macros/eventParser.h"

class QvEventParserService final : public QvEventParserInterface
{
public:
    void initializeHIDCodeLUT() override { eventParser::initializeHIDCodeLUT(); }
    void destroyHIDCodeLUT() override { eventParser::destroyHIDCodeLUT(); }
};
