#pragma once
// The configurator's resource folder (images and documents by name):
// qv::Paths::map of "/Applications/Quorvik Velmora.app/Contents/Resources".
// A name with "/" or a ".." part is refused. Any thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvFlatFallback.h"

#include <QImage>
#include <QSize>
#include <QString>

class QvConfiguratorResources
{
public:
    static constexpr const char *kFixedFolder = "/Applications/Quorvik Velmora.app/Contents/Resources";

    [[nodiscard]] static QString folder();
    // The file's path when it exists, else empty.
    [[nodiscard]] static QString pathForResource(const QString &name, const QString &type);
    // The PNG of that name; a null image when missing.
    [[nodiscard]] static QImage imageNamed(const QString &name);
    // The PNG of that name, or the role's flat drawing at that size when it
    // is missing.
    [[nodiscard]] static QImage imageNamed(const QString &name, QvImageRole role, QSize size);
};
