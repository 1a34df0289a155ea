#include "engine/macros/QvOTFProcessorServices.h"

#include "engine/macros/QvOTFProcessor.h"

void installOTFProcessor(QvDeviceServices &services)
{
    services.otfProcessorFactory = [](quint16 productID, QvDevice *device) -> std::unique_ptr<QvOTFProcessorInterface> {
        return QvOTFProcessor::initWithPid(productID, device);
    };
}
