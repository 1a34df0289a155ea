#pragma once
// The icons of the mapping types: which image the icon pop-ups draw for a
// mapping type in a menu row (with the "_OFF" variants of disabled items)
// and on the face, and which the share pop-up draws; and the class-wide
// sets of those images, loaded once by name. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <map>

namespace QvMappingImages {

struct QvMappingImageRow
{
    quint64 mappingType;
    const char *image;
    const char *disabledImage; // in menu rows only
};

inline constexpr const char *unknownMapping = "UnknownMapping";

inline constexpr QvMappingImageRow mappingImages[] {
    {1, "DefaultMapping", "DefaultMapping"},
    {2, "RebindKey", "RebindKey"},
    {3, "MacroKey", "MacroKey"},
    {4, "ProfileSwitch", "ProfileSwitch_OFF"},
    {5, "LaunchMapping", "LaunchMapping"},
    {6, "DisabledMapping", "DisabledMapping"},
    {7, "MouseMapping", "MouseMapping"},
    {8, "SwitchKeymapMapping", "SwitchKeymapMapping"},
    {9, "SensitivityMapping", "SensitivityMapping"},
    {10, "InterDeviceKey", "InterDeviceKey_OFF"},
    {12, "JoystickMapping", "JoystickMapping"},
    {13, "MultimediaMapping", "MultimediaMapping"},
    {14, "ShortcutMapping", "ShortcutMapping"},
};

// The share targets; every other type draws the first image.
inline constexpr const char *shareImages[] {"save_normal_x1", "facebook_normal_x1", "twitter_logo"};

// The image of a row of that type ("UnknownMapping" for a type the table
// does not name).
[[nodiscard]] QString rowImageName(quint64 mappingType, bool disabled);
// The image of the face: no disabled variants.
[[nodiscard]] QString faceImageName(quint64 mappingType);
[[nodiscard]] QString shareImageName(quint64 mappingType);

// Every name of the row table (both columns) or of the face column, with
// "UnknownMapping"; the share images.
[[nodiscard]] QStringList rowImageNames();
[[nodiscard]] QStringList faceImageNames();
[[nodiscard]] QStringList shareImageNames();

// A class's images of the given names, loaded once; a missing one draws the
// icon fallback.
class QvIconImageSet
{
public:
    explicit QvIconImageSet(const QStringList &names);

    [[nodiscard]] const QvSkinImage &image(const QString &name) const;
    // The image's size, or the given size where it is missing.
    [[nodiscard]] QSizeF sizeOf(const QString &name, QSizeF missingSize) const;

private:
    std::map<QString, QvSkinImage> _images;
    QvSkinImage _none;
};

} // namespace QvMappingImages
