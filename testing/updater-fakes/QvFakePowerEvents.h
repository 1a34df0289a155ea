#pragma once
// Power events that a test fires by hand.
#include "apps/updater/MainClasses/QvPowerEvents.h"

#include <memory>

class QvFakePowerEvents final : public qv::updater::QvPowerEvents
{
public:
    explicit QvFakePowerEvents(std::shared_ptr<Handlers> handlers) : _handlers(std::move(handlers)) {}
    bool start(Handlers handlers) override
    {
        *_handlers = std::move(handlers);
        return true;
    }

private:
    std::shared_ptr<Handlers> _handlers;
};
