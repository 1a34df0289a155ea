#pragma once
// Where a device tile's name and pictures come from: the product's plug-in
// bundle, its edition override list and edition resource folders under the
// plug-in folder, and the tile dictionary built from them. A product or
// image name with a "/" or a ".." part gives no path. Any thread.

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

class QvProductTileSource
{
public:
    struct Pictures
    {
        QString on, off; // empty: not found
    };

    [[nodiscard]] static QString pluginFolder();
    [[nodiscard]] static QString bundlePath(const QString &product);
    [[nodiscard]] static QString overrideListPath(const QString &product);
    [[nodiscard]] static QString editionFolder(const QString &product, int edition);
    // The bundle's resource of that name and type when the file exists.
    [[nodiscard]] static QString bundleResource(const QString &bundle, const QString &name, const QString &type);
    // The product information ("Device Info") of the bundle's product list.
    [[nodiscard]] static QVariantMap bundleProductInfo(const QString &bundle, const QString &product);
    // The "Editions" of the product's override list, when that file exists.
    [[nodiscard]] static std::optional<QVariantList> overrideEditions(const QString &product);

    // "<N>_ON" and "<N>" of the bundle.
    [[nodiscard]] static Pictures bundlePictures(const QString &bundle, const QString &image);
    // The edition folder's "<I>_ON.png" and "<I>.png", each from the bundle
    // where the folder lacks it.
    [[nodiscard]] static Pictures folderFirstPictures(const QString &folder, const QString &bundle,
                                                      const QString &image);
    // The first edition whose "EditionID" is the number.
    [[nodiscard]] static std::optional<QVariantMap> findEdition(const QVariant &editions, int edition);

    // A tile dictionary: not selected, not updating, enabled, no update
    // button; a picture that was not found leaves its key out; no help file
    // key without `helpFile`.
    [[nodiscard]] static QVariantMap tileInfo(const QString &name, const Pictures &pictures, const QString &pid,
                                              const std::optional<QString> &helpFile = std::nullopt);

    [[nodiscard]] static bool isPlainName(const QString &name);
};
