#pragma once
// A small world for the imports' tests: device tables of four mice and a
// keyboard in a temporary resource folder, and the configurator plug-ins of
// the mice in a temporary application support root (QV_APP_SUPPORT_DIR).
//
//   2565 "Draxen Pro"   the usual target: layer effects "Ripple" and
//                       "Spectrum Cycling" at tier version 3.1, underglow
//                       LEDs, backlight default "SPECTRUM"; takes layers
//                       from 2566 and 2567, waives the version check for
//                       2567
//   2566 "Draxen Mini"  tier version 3.1, no underglow; its own base product
//   2567 "Draxen Max"   tier version 3.1, underglow
//   2568 "Draxen Lite"  tier version 2.0, no underglow, not accepted; the
//                       Pro's pair
//   3000 "Kestrel"      a keyboard
// A recording import store keeps what the imports hand it.
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/QvDevicePluginsPlistUtilities.h"
#include "apps/updater/Sync/QvImportStore.h"

#include <QList>
#include <QTemporaryDir>

#include <memory>

namespace qv::updater::testing {

constexpr int kPro = 2565;
constexpr int kMini = 2566;
constexpr int kMax = 2567;
constexpr int kLite = 2568;
constexpr int kKestrel = 3000;

class ImportWorld
{
public:
    ImportWorld();
    ~ImportWorld();
    [[nodiscard]] bool ok() const { return _ok; }
    [[nodiscard]] QString resourceFolder() const { return _tables.path(); }
    [[nodiscard]] const QvDeviceInfo &devices() const { return *_devices; }
    QvDevicePluginsPlistUtilities plugins;

private:
    bool _ok = false;
    QTemporaryDir _tables;
    QTemporaryDir _support;
    std::unique_ptr<QvDeviceInfo> _devices;
};

// Layer and tier documents in either form.
QString layerDocument(const QString &uuid, const QString &effect, const QVariantList &keys, bool archiveForm);
QString tierDocument(const QString &version, const QStringList &layers);

class RecordingImportStore : public QvImportStore
{
public:
    struct Post
    {
        QVariantMap item;
        int type;
    };
    int postDataToCoreData(const QVariantMap &item, int postType) override
    {
        posts.append({item, postType});
        return refuse ? 2 : 0;
    }
    void queueTierList(const QVariantMap &record) override { tierQueue.append(record); }
    void queueLayerList(const QVariantMap &record) override { layerQueue.append(record); }
    void batchStart(const QString &device) override { batches.append("start " + device); }
    void batchEnd(const QString &device) override { batches.append("end " + device); }
    int storeMacros(const QVariantMap &items, const QString &) override
    {
        macros.append(items);
        return 0;
    }
    int storeProfiles(const QVariantMap &items, const QString &) override
    {
        profiles.append(items);
        return 0;
    }

    bool refuse = false;
    QList<Post> posts;
    QList<QVariantMap> tierQueue;
    QList<QVariantMap> layerQueue;
    QStringList batches;
    QList<QVariantMap> macros;
    QList<QVariantMap> profiles;
};

} // namespace qv::updater::testing
