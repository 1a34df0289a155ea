#pragma once
// The updater counts as running while some process holds its bundle
// identifier as a name on the user's session bus. Main thread.

#include "engine/core/QvUpdaterInterface.h"

class QvUpdaterBusName final : public QvUpdaterInterface
{
public:
    [[nodiscard]] bool isUpdaterRunning() override;

private:
    bool _warnedNoBus = false;
};
