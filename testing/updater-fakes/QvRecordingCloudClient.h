#pragma once
// A cloud client that keeps every request instead of sending it.
#include "apps/updater/MainClasses/QvUpdaterCloudClient.h"

#include <QList>

#include <memory>

class QvRecordingCloudClient final : public qv::updater::QvUpdaterCloudClient
{
public:
    struct Request
    {
        QVariantMap data;
        int operation = 0;
        int subCode = 0;
    };
    struct Record
    {
        QList<Request> requests;
        qv::sdk::QvPelluxStorageControllerDelegate *delegate = nullptr;
        int made = 0;
    };

    explicit QvRecordingCloudClient(std::shared_ptr<Record> record) : _record(std::move(record)) { ++_record->made; }
    void SetDelegate(qv::sdk::QvPelluxStorageControllerDelegate *delegate) override { _record->delegate = delegate; }
    void sendRequest(const QVariantMap &request, int operation, int subCode) override
    {
        _record->requests.append({request, operation, subCode});
    }

private:
    std::shared_ptr<Record> _record;
};
