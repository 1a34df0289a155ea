#pragma once
// What the warranty form asks of the main window controller: whether the
// user is in offline mode, and a refresh of the loaded device's warranty
// status once the window closes, and a new status query after a
// registration. Not owned by the form. Main thread.

class QvWarrantyViewControllerHost
{
public:
    virtual ~QvWarrantyViewControllerHost() = default;

    [[nodiscard]] virtual bool getOfflineState() const = 0;
    virtual void refreshWarrantyStatus() = 0;
    // Rebuilds the connected-device rows and asks for their status again
    // (after a successful registration).
    virtual void getAllRegisteredAndConnectedDvicesFromTheServer() {}
};
