#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvMappingImages.h"

namespace QvMappingImages {

namespace {

const QvMappingImageRow *mappingImagesRowOf(quint64 mappingType)
{
    for (const QvMappingImageRow &row : mappingImages) {
        if (row.mappingType == mappingType)
            return &row;
    }
    return nullptr;
}

} // namespace

QString rowImageName(quint64 mappingType, bool disabled)
{
    const QvMappingImageRow *row = mappingImagesRowOf(mappingType);
    return QString::fromLatin1(row ? (disabled ? row->disabledImage : row->image) : unknownMapping);
}

QString faceImageName(quint64 mappingType)
{
    return rowImageName(mappingType, false);
}

QString shareImageName(quint64 mappingType)
{
    return QString::fromLatin1(mappingType < std::size(shareImages) ? shareImages[mappingType] : shareImages[0]);
}

QStringList rowImageNames()
{
    QStringList names {QString::fromLatin1(unknownMapping)};
    for (const QvMappingImageRow &row : mappingImages) {
        names << QString::fromLatin1(row.image);
        if (qstrcmp(row.image, row.disabledImage) != 0)
            names << QString::fromLatin1(row.disabledImage);
    }
    return names;
}

QStringList faceImageNames()
{
    QStringList names {QString::fromLatin1(unknownMapping)};
    for (const QvMappingImageRow &row : mappingImages)
        names << QString::fromLatin1(row.image);
    return names;
}

QStringList shareImageNames()
{
    QStringList names;
    for (const char *name : shareImages)
        names << QString::fromLatin1(name);
    return names;
}

QvIconImageSet::QvIconImageSet(const QStringList &names)
{
    for (const QString &name : names)
        _images.emplace(name, QvSkinImage::imageNamed(name, QvImageRole::Icon));
}

const QvSkinImage &QvIconImageSet::image(const QString &name) const
{
    const auto found = _images.find(name);
    return found == _images.end() ? _none : found->second;
}

QSizeF QvIconImageSet::sizeOf(const QString &name, QSizeF missingSize) const
{
    const QvSkinImage &found = image(name);
    return found.isNull() ? missingSize : QSizeF(found.image().size());
}

} // namespace QvMappingImages
