#pragma once
// A device for the key-assignment runtime's tests: it keeps every request
// it is sent (with the blob that a by-address request points at, read while
// the request is in flight), answers with a result per request code, and
// serves the product facts the test sets.

#include "engine/macros/QvDriverRecords.h"
#include "engine/macros/QvOTFProcessorDevice.h"

#include <QMap>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

struct QvSentRequest
{
    std::vector<quint8> bytes;
    std::vector<quint8> blob; // requests 101 and 110

    [[nodiscard]] qint32 code() const { return qint32(QvDriverRecords::readU32(bytes, 0)); }
};

class QvRecordingOTFDevice final : public QvOTFProcessorDevice
{
public:
    int sendRequest(std::span<quint8> request) override
    {
        QvSentRequest sent;
        sent.bytes.assign(request.begin(), request.end());
        const qint32 code = sent.code();
        if ((code == QvDriverRecords::kQvCmdMacro || code == QvDriverRecords::kQvCmdVMappings) && request.size() == 24) {
            quint64 address = 0;
            quint64 size = 0;
            std::memcpy(&address, request.data() + 8, 8);
            std::memcpy(&size, request.data() + 16, 8);
            const auto *blob = reinterpret_cast<const quint8 *>(std::uintptr_t(address));
            sent.blob.assign(blob, blob + size);
        }
        requests.push_back(sent);
        if (responder)
            return responder(sent);
        return results.value(code, 0);
    }
    void setCurrentProfile(const QVariantMap &profile) override { currentProfiles.append(profile); }
    void showProfile() override { ++shownProfiles; }
    QVariantMap getUpdatedProfile() const override { return updatedProfile; }
    QString productName() const override { return name; }
    QString deviceType() const override { return type; }
    quint16 protocolVersion() const override { return protocol; }
    quint8 layout() const override { return keyboardLayout; }
    bool supportsMouseOrientation() const override { return orientation; }
    bool supportsMultipleSidePanels() const override { return sidePanels; }
    qint64 connectedSidePanel() const override { return sidePanel; }
    QVariantMap getActiveProfileSettings() const override { return activeProfile; }

    // The requests with this code, in order.
    [[nodiscard]] std::vector<QvSentRequest> sent(qint32 code) const
    {
        std::vector<QvSentRequest> found;
        for (const QvSentRequest &request : requests) {
            if (request.code() == code)
                found.push_back(request);
        }
        return found;
    }
    [[nodiscard]] std::vector<qint32> codes() const
    {
        std::vector<qint32> found;
        for (const QvSentRequest &request : requests)
            found.push_back(request.code());
        return found;
    }

    std::vector<QvSentRequest> requests;
    QMap<qint32, int> results;
    // When set, answers in place of results.
    std::function<int(const QvSentRequest &)> responder;
    QVariantList currentProfiles;
    int shownProfiles = 0;
    QVariantMap updatedProfile;
    QString name = QStringLiteral("Tarsel");
    QString type = QStringLiteral("Keyboard");
    quint16 protocol = 0x2500;
    quint8 keyboardLayout = 0;
    bool orientation = false;
    bool sidePanels = false;
    qint64 sidePanel = 0;
    QVariantMap activeProfile;
};
