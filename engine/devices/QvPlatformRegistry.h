#pragma once
// Platform number -> platform class. The classes are listed in one table of
// rows (QvPlatformRegistry.cpp); a platform class joins by getting its row's
// instance. Tests may put a class of their own in place of a row for a
// scope. Lookups from any thread.

#include "engine/devices/QvPlatform.h"

#include <QtGlobal>

#include <span>
#include <string_view>

class QvPlatformRegistry
{
public:
    struct Row
    {
        quint16 platform;
        std::string_view className;
        const QvPlatform &(*instance)(); // null until the class is built
    };

    [[nodiscard]] static std::span<const Row> rows();
    // The class of the platform number; null for an unknown number or a row
    // without a class.
    [[nodiscard]] static const QvPlatform *platformClass(quint16 platform);

    // Puts platformClass (which must outlive the scope; null hides the row)
    // in place of the number's row until destroyed. Scopes nest.
    class Override
    {
    public:
        Override(quint16 platform, const QvPlatform *platformClass);
        ~Override();
        Override(const Override &) = delete;
        Override &operator=(const Override &) = delete;

    private:
        quint16 _platform;
        const QvPlatform *_previous;
        bool _hadPrevious;
    };
};
