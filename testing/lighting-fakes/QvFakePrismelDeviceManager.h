#pragma once
// A device manager as the lighting engine sees it, made from a product
// property list and a protocol platform. The layout is set by the test.

#include "engine/lighting/QvPrismelDeviceManagerInterface.h"
#include "engine/lighting/QvPrismelMatrixSize.h"

#include <QVariantMap>

#include <atomic>

namespace qv {

class QvFakePrismelDeviceManager final : public QvPrismelDeviceManagerInterface
{
public:
    explicit QvFakePrismelDeviceManager(const QVariantMap &productProperties = {}, quint16 platform = 0x2500);

    quint8 layout() const override { return _layout.load(); }
    qint64 prismelMatrixMaxRow() const override { return _matrix.rows; }
    qint64 prismelMatrixMaxColumn() const override { return _matrix.columns; }
    quint8 prismelMatrixColumnEnd() const override { return _matrix.columnEnd; }
    bool isProductSupportsLightingTransition() const override { return _platform == lightingTransitionPlatform; }

    void setLayout(quint8 layout) { _layout.store(layout); }

private:
    QvPrismelMatrixSize _matrix;
    quint16 _platform;
    std::atomic<quint8> _layout{0};
};

} // namespace qv
