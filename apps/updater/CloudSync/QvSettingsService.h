#pragma once
// The settings service of the sync: kept for its callers, it asks nothing.
namespace qv::updater {

class QvSettingsService
{
public:
    explicit QvSettingsService(void *delegate = nullptr) : _delegate(delegate) {}
    void getSettingsListToSDK() {}

private:
    [[maybe_unused]] void *_delegate; // not owned
};

} // namespace qv::updater
