#pragma once
// What the lighting engine reads of a product's device manager: the key
// matrix, the keyboard layout and whether the product takes lighting
// transitions. The device manager implements it; it is called from the
// lighting queues, so implementations answer thread-safely.

#include <QtGlobal>

namespace qv {

class QvPrismelDeviceManagerInterface
{
public:
    virtual ~QvPrismelDeviceManagerInterface() = default;

    // Keyboard layout code the device reported (0 until known).
    virtual quint8 layout() const = 0;
    // Key-matrix rows and columns (6 x 22 when the product gives none).
    virtual qint64 prismelMatrixMaxRow() const = 0;
    virtual qint64 prismelMatrixMaxColumn() const = 0;
    // Last column index of the class-0x0F row command (21 by default).
    virtual quint8 prismelMatrixColumnEnd() const = 0;
    // Platform 0x4001 products take lighting transitions.
    virtual bool isProductSupportsLightingTransition() const = 0;

    static constexpr quint16 lightingTransitionPlatform = 0x4001;
};

} // namespace qv
