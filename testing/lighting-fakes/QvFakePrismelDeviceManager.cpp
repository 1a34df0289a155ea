#include "testing/lighting-fakes/QvFakePrismelDeviceManager.h"

namespace qv {

QvFakePrismelDeviceManager::QvFakePrismelDeviceManager(const QVariantMap &productProperties, quint16 platform)
    : _matrix(QvPrismelMatrixSize::fromProductProperties(productProperties))
    , _platform(platform)
{
}

} // namespace qv
