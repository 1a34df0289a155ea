#pragma once
// The pointer and delete reports of a QvTransparentButton, all optional.
// Not owned by the button. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvDelegate.h"

#include <cstdint>

class QvTransparentButton;

class QvTransparentButtonDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void mouseEnteredWithIdentifier(std::int64_t tag) { (void)tag; }
    virtual void mouseEnteredWithSender(QvTransparentButton *sender) { (void)sender; }
    virtual void mouseMovedWithSender(QvTransparentButton *sender) { (void)sender; }
    virtual void mouseExitedWithIdentifier(std::int64_t tag) { (void)tag; }
    virtual void mouseExitedWithSender(QvTransparentButton *sender) { (void)sender; }
    virtual void deleteEventCallbackWithSender(QvTransparentButton *sender) { (void)sender; }
};
