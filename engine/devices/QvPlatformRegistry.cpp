#include "engine/devices/QvPlatformRegistry.h"

#include "engine/devices/platforms/QvPlatform1000.h"
#include "engine/devices/platforms/QvPlatform2000.h"
#include "engine/devices/platforms/QvPlatform2500.h"
#include "engine/devices/platforms/QvPlatform2560.h"
#include "engine/devices/platforms/QvPlatform2561.h"
#include "engine/devices/platforms/QvPlatform2562.h"
#include "engine/devices/platforms/QvPlatform3000.h"
#include "engine/devices/platforms/QvPlatform4000.h"
#include "engine/devices/platforms/QvPlatform4001.h"
#include "engine/devices/platforms/QvPlatform4050.h"
#include "engine/devices/platforms/QvPlatform4051.h"
#include "engine/devices/platforms/QvPlatform4052.h"
#include "engine/devices/platforms/QvPlatformAvnera.h"
#include "engine/devices/platforms/QvPlatformVardel.h"
#include "engine/devices/platforms/QvPlatformVardel1000.h"
#include "engine/devices/platforms/QvPlatformVardel2000.h"
#include "engine/devices/platforms/QvPlatformVardel3000.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <shared_mutex>

namespace {

// One row per platform number; a platform class is registered by naming its
// shared instance here.
constexpr QvPlatformRegistry::Row kRows[] = {
    {0x1000, "QvPlatform1000", &QvPlatform1000::instance},
    {0x2000, "QvPlatform2000", &QvPlatform2000::instance},
    {0x2500, "QvPlatform2500", &QvPlatform2500::instance},
    {0x2560, "QvPlatform2560", &QvPlatform2560::instance},
    {0x2561, "QvPlatform2561", &QvPlatform2561::instance},
    {0x2562, "QvPlatform2562", &QvPlatform2562::instance},
    {0x3000, "QvPlatform3000", &QvPlatform3000::instance},
    {0x4000, "QvPlatform4000", &QvPlatform4000::instance},
    {0x4001, "QvPlatform4001", &QvPlatform4001::instance},
    {0x4050, "QvPlatform4050", &QvPlatform4050::instance},
    {0x4051, "QvPlatform4051", &QvPlatform4051::instance},
    {0x4052, "QvPlatform4052", &QvPlatform4052::instance},
    {0xC000, "QvPlatformVardel", &QvPlatformVardel::instance},
    {0xC100, "QvPlatformAvnera", &QvPlatformAvnera::instance},
    {0xC200, "QvPlatformVardel1000", &QvPlatformVardel1000::instance},
    {0xC300, "QvPlatformVardel2000", &QvPlatformVardel2000::instance},
    {0xC400, "QvPlatformVardel3000", &QvPlatformVardel3000::instance},
};

struct Overrides
{
    std::shared_mutex lock;
    std::map<quint16, const QvPlatform *> classes;
    std::atomic<int> count {0};
};

Overrides &overrides()
{
    static Overrides instance;
    return instance;
}

} // namespace

std::span<const QvPlatformRegistry::Row> QvPlatformRegistry::rows()
{
    return kRows;
}

const QvPlatform *QvPlatformRegistry::platformClass(quint16 platform)
{
    Overrides &o = overrides();
    if (o.count.load(std::memory_order_acquire) > 0) {
        std::shared_lock guard(o.lock);
        const auto it = o.classes.find(platform);
        if (it != o.classes.end())
            return it->second;
    }
    const auto row = std::find_if(std::begin(kRows), std::end(kRows),
                                  [platform](const Row &r) { return r.platform == platform; });
    return row != std::end(kRows) && row->instance ? &row->instance() : nullptr;
}

QvPlatformRegistry::Override::Override(quint16 platform, const QvPlatform *platformClass) : _platform(platform)
{
    Overrides &o = overrides();
    std::unique_lock guard(o.lock);
    const auto it = o.classes.find(platform);
    _hadPrevious = it != o.classes.end();
    _previous = _hadPrevious ? it->second : nullptr;
    o.classes[platform] = platformClass;
    if (!_hadPrevious)
        o.count.fetch_add(1, std::memory_order_release);
}

QvPlatformRegistry::Override::~Override()
{
    Overrides &o = overrides();
    std::unique_lock guard(o.lock);
    if (_hadPrevious) {
        o.classes[_platform] = _previous;
    } else {
        o.classes.erase(_platform);
        o.count.fetch_sub(1, std::memory_order_release);
    }
}
