#include "Drivers/QuorvikHid/QuorvikHidModule.h"

#include "Drivers/QuorvikHid/QvBTLEInterface.h"
#include "Drivers/QuorvikHid/QvBluetoothInterface.h"
#include "Drivers/QuorvikHid/QvHidInterface.h"

namespace qv {

using namespace kernel;

void QuorvikHidModule::RegisterClasses(IOCatalogue &catalogue)
{
    catalogue.registerClass(QvHidInterface::kClassName, [] { return OSPtr<IOService>(OSMake<QvHidInterface>()); });
    catalogue.registerClass(QvBluetoothInterface::kClassName,
                            [] { return OSPtr<IOService>(OSMake<QvBluetoothInterface>()); });
    catalogue.registerClass(QvBTLEInterface::kClassName, [] { return OSPtr<IOService>(OSMake<QvBTLEInterface>()); });
}

void QuorvikHidModule::Load(IOCatalogue &catalogue, const std::vector<OSPtr<OSDictionary>> &personalities,
                            std::shared_ptr<const QvProductTable> table)
{
    QvProductTable::Install(std::move(table));
    RegisterClasses(catalogue);
    catalogue.addDrivers(personalities);
}

} // namespace qv
