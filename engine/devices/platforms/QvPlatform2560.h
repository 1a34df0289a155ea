#pragma once
// Platform 0x2560: the 0x2500 report with byte 4 = protocol type (0) and a
// one-byte data size in byte 5. Adds device-mode, sensitivity, proximity,
// profile and on-board macro commands; every inherited command frames its
// report through this class.

#include "engine/devices/platforms/QvPlatform2500.h"

#include <QtGlobal>

#include <cstddef>

class QvDevice;

// Parameter bytes of setMacroData and reply of getMacroData (32 bytes).
struct MacroTransferBlock
{
    quint16 macroID = 0;
    quint8 reserved0[2] {};
    quint32 encodedSize = 0;
    quint32 eventCount = 0;
    quint8 reserved1[4] {};
    quint8 *kinds = nullptr;   // eventCount bytes, heap (new[])
    qint32 *values = nullptr;  // eventCount values, heap (new[])
};
static_assert(sizeof(MacroTransferBlock) == 32);

class QvPlatform2560 : public QvPlatform2500
{
public:
    static constexpr std::size_t kMaxFunctionBytes = 76;

    [[nodiscard]] static const QvPlatform &instance();
    [[nodiscard]] Command command(QvPlatformMethod method) const override;

    [[nodiscard]] int formCommandPacket(quint8 status, quint16 packetNumber, quint16 dataSize, quint16 command,
                                        const quint8 *data, quint8 *packet) const override;
    [[nodiscard]] quint16 getDataSize(const quint8 *report) const override;
    [[nodiscard]] virtual quint8 getProtocolType(const quint8 *report) const;

    // Value bytes of a macro event kind on the device; 0 for a kind that is
    // not carried.
    [[nodiscard]] static constexpr int macroValueWidth(quint8 kind)
    {
        switch (kind) {
        case 1: case 2: case 3: case 4: case 8: case 10: case 17: return 1;
        case 5: case 6: case 18: return 2;
        case 19: return 3;
        case 20: return 4;
        default: return 0;
        }
    }

    // Button and key functions: class id, button or key, function class,
    // n, then n function bytes (n at most kMaxFunctionBytes).
    static int setSingleButtonFunc(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                   quint8 *reply);
    static int getSingleButtonFunc(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                   quint8 *reply);
    static int setSingleKeyFunc(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    static int getSingleKeyFunc(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    // Five stages of three values; the device adds a stage number to each.
    static int setSingleDPIClassData(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                     quint8 *reply);
    static int getSingleDPIClassData(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                     quint8 *reply);
    static int getProfileIdList(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                quint8 *reply);
    static int setProfileName(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    static int getProfileName(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    static int setMacroName(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    static int getMacroName(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    // Up to kMaxMacroIDs ids, requested packet by packet.
    static int getMacroIdList(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    static int setMacroData(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    static int getMacroData(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);

    static constexpr std::size_t kMaxNameUnits = 38;
    static constexpr std::size_t kNameUnitsRead = 20;
    static constexpr std::size_t kMaxMacroIDs = 100;
    static constexpr std::size_t kMacroIDsPerPacket = 39;

protected:
    QvPlatform2560() = default;
    // Sends one request with the given packet number and checks the
    // transaction id; reply receives the device's report.
    [[nodiscard]] int runPacket(QvDevice *device, quint16 packetNumber, quint16 dataSize, quint16 command,
                                const quint8 *data, quint8 *reply) const;

private:
    static int writeFunction(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint16 command);
    static int readFunction(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply,
                            quint16 command);
};
