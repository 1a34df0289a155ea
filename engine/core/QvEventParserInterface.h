#pragma once
// What the engine core asks of the macro event parser (eventParser): build
// its shared key-name table once when the engine delegate is created, and
// free it at the delegate's teardown. Main thread.

class QvEventParserInterface
{
public:
    virtual ~QvEventParserInterface() = default;

    virtual void initializeHIDCodeLUT() = 0;
    virtual void destroyHIDCodeLUT() = 0;
};
