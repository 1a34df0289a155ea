// Conversion between the lighting engine's layer settings and the store's
// layer record details.
#include "engine/storage/layerdoc/QvCoreDataFormatter.h"

#include <QVariantList>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

const QString kSpectrumCycling = QStringLiteral("SPECTRUM CYCLING");
const QString kSpectrum = QStringLiteral("SPECTRUM");

// 0.0-1.0 component -> 0-255, nearest with halves away from zero; not clamped.
qint64 componentToStore(const QVariant &value)
{
    return std::lround(static_cast<float>(value.toDouble()) * 255.0f);
}

float componentFromStore(const QVariant &value)
{
    return static_cast<float>(value.toDouble() / 255.0);
}

void copyIfPresent(const QVariantMap &from, const char *fromKey, QVariantMap &to, const char *toKey)
{
    const auto it = from.constFind(QString::fromLatin1(fromKey));
    if (it != from.cend())
        to.insert(QString::fromLatin1(toKey), it.value());
}

void translateTrigger(const QVariantMap &from, const char *fromKey, QVariantMap &to, const char *toKey, bool toStore)
{
    const auto it = from.constFind(QString::fromLatin1(fromKey));
    if (it == from.cend())
        return;
    const QString word = it.value().toString();
    const auto translated = toStore ? QvCoreDataFormatter::getTriggerStringForXML(word)
                                    : QvCoreDataFormatter::getTriggerStringForNative(word);
    if (translated)
        to.insert(QString::fromLatin1(toKey), *translated);
}

QVariantMap colorToStore(const QVariantMap &color)
{
    QVariantMap record;
    if (color.contains(QStringLiteral("random")))
        record.insert(QStringLiteral("random"), color.value(QStringLiteral("random")).toBool() ? 1 : 0);
    record.insert(QStringLiteral("Red"), componentToStore(color.value(QStringLiteral("red"))));
    record.insert(QStringLiteral("Green"), componentToStore(color.value(QStringLiteral("green"))));
    record.insert(QStringLiteral("Blue"), componentToStore(color.value(QStringLiteral("blue"))));
    return record;
}

QVariantMap groupToStore(int id, const QVariantMap &settings, QvCoreDataFormatter::GroupRandomField random)
{
    QVariantMap group{{QStringLiteral("id"), id}};
    copyIfPresent(settings, "angle", group, "Angle");
    if (settings.contains(QStringLiteral("duration"))) {
        group.insert(QStringLiteral("Duration"),
                     static_cast<float>(settings.value(QStringLiteral("duration")).toDouble()) * 1000.0f);
    }
    if (settings.contains(QStringLiteral("random"))) {
        if (random == QvCoreDataFormatter::GroupRandomField::Mode)
            group.insert(QStringLiteral("Mode"), settings.value(QStringLiteral("random")).toBool() ? 1 : 0);
        else
            group.insert(QStringLiteral("Random"), settings.value(QStringLiteral("random")));
    }
    translateTrigger(settings, "endOption", group, "End", true);
    copyIfPresent(settings, "pause", group, "Pause");
    copyIfPresent(settings, "endAfterRepeats", group, "Repeats");
    copyIfPresent(settings, "speed", group, "Speed");
    copyIfPresent(settings, "split", group, "Split");
    translateTrigger(settings, "trigger", group, "Trigger", true);
    copyIfPresent(settings, "width", group, "Width");
    const QVariantMap pattern = settings.value(QStringLiteral("pattern")).toMap();
    copyIfPresent(pattern, "name", group, "Pattern");

    QVariantList colors;
    const QVariantList sourceColors = settings.value(QStringLiteral("colors")).toList();
    for (qsizetype i = 0; i < sourceColors.size(); ++i) {
        QVariantMap record = colorToStore(sourceColors.at(i).toMap());
        record.insert(QStringLiteral("id"), static_cast<int>(i));
        colors.append(record);
    }
    if (!colors.isEmpty())
        group.insert(QStringLiteral("Colors"), colors);

    QVariantList stops;
    for (const QVariant &entry : pattern.value(QStringLiteral("stops")).toList()) {
        const QVariantMap stop = entry.toMap();
        QVariantMap record = colorToStore(stop);
        record.remove(QStringLiteral("random"));
        copyIfPresent(stop, "marker", record, "marker");
        stops.append(record);
    }
    if (!stops.isEmpty())
        group.insert(QStringLiteral("Stops"), stops);
    return group;
}

QVariantMap colorFromStore(const QVariantMap &record)
{
    return {{QStringLiteral("red"), componentFromStore(record.value(QStringLiteral("Red")))},
            {QStringLiteral("green"), componentFromStore(record.value(QStringLiteral("Green")))},
            {QStringLiteral("blue"), componentFromStore(record.value(QStringLiteral("Blue")))}};
}

QVariantMap groupFromStore(const QVariantMap &group, QvCoreDataFormatter::GroupRandomField random)
{
    QVariantMap settings;
    copyIfPresent(group, "Angle", settings, "angle");
    if (group.contains(QStringLiteral("Duration"))) {
        settings.insert(QStringLiteral("duration"),
                        static_cast<float>(group.value(QStringLiteral("Duration")).toDouble()) / 1000.0f);
    }
    if (random == QvCoreDataFormatter::GroupRandomField::Random)
        copyIfPresent(group, "Random", settings, "random");
    translateTrigger(group, "End", settings, "endOption", false);
    copyIfPresent(group, "Pause", settings, "pause");
    copyIfPresent(group, "Repeats", settings, "endAfterRepeats");
    copyIfPresent(group, "Speed", settings, "speed");
    copyIfPresent(group, "Split", settings, "split");
    translateTrigger(group, "Trigger", settings, "trigger", false);
    copyIfPresent(group, "Width", settings, "width");

    QVariantList records = group.value(QStringLiteral("Colors")).toList();
    std::stable_sort(records.begin(), records.end(), [](const QVariant &a, const QVariant &b) {
        return a.toMap().value(QStringLiteral("id")).toLongLong() < b.toMap().value(QStringLiteral("id")).toLongLong();
    });
    QVariantList colors;
    for (const QVariant &entry : std::as_const(records)) {
        const QVariantMap record = entry.toMap();
        QVariantMap color = colorFromStore(record);
        copyIfPresent(record, "id", color, "id");
        color.insert(QStringLiteral("random"), record.value(QStringLiteral("random")).toLongLong() != 0);
        colors.append(color);
    }
    if (!colors.isEmpty())
        settings.insert(QStringLiteral("colors"), colors);

    QVariantMap pattern;
    copyIfPresent(group, "Pattern", pattern, "name");
    QVariantList stops;
    for (const QVariant &entry : group.value(QStringLiteral("Stops")).toList()) {
        const QVariantMap record = entry.toMap();
        QVariantMap stop = colorFromStore(record);
        copyIfPresent(record, "marker", stop, "marker");
        stops.append(stop);
    }
    if (!stops.isEmpty())
        pattern.insert(QStringLiteral("stops"), stops);
    settings.insert(QStringLiteral("pattern"), pattern);
    return settings;
}

} // namespace

std::optional<QVariantMap> QvCoreDataFormatter::convertRGBLayerDictionaryToCoreData(
    const std::optional<QVariantMap> &layer, GroupRandomField random)
{
    if (!layer)
        return std::nullopt;
    QVariantMap details;
    copyIfPresent(*layer, "uuid", details, "uuid");
    if (layer->contains(QStringLiteral("effect"))) {
        const QString effect = layer->value(QStringLiteral("effect")).toString();
        details.insert(QStringLiteral("effect"), effect == kSpectrumCycling ? kSpectrum : effect);
    }
    if (layer->contains(QStringLiteral("enabled")))
        details.insert(QStringLiteral("enabled"), layer->value(QStringLiteral("enabled")).toBool() ? 1 : 0);
    if (layer->contains(QStringLiteral("version")))
        details.insert(QStringLiteral("Version"), leadingDouble(layer->value(QStringLiteral("version")).toString()));
    copyIfPresent(*layer, "template", details, "template");

    QVariantList keys;
    const QVariantMap layerKeys = layer->value(QStringLiteral("layerKeys")).toMap();
    for (const QVariant &entry : layerKeys) {
        const QVariantMap key = entry.toMap();
        if (!key.contains(QStringLiteral("row")) || !key.contains(QStringLiteral("column")) ||
            !key.contains(QStringLiteral("groupid")))
            continue;
        keys.append(QVariantMap{{QStringLiteral("row"), key.value(QStringLiteral("row"))},
                                {QStringLiteral("column"), key.value(QStringLiteral("column"))},
                                {QStringLiteral("id"), key.value(QStringLiteral("groupid"))}});
    }
    if (!keys.isEmpty())
        details.insert(QStringLiteral("LayerKeys"), keys);

    QVariantList groups;
    const QVariantMap groupSettings = layer->value(QStringLiteral("groups")).toMap();
    for (auto it = groupSettings.cbegin(); it != groupSettings.cend(); ++it) {
        if (it.key().isEmpty() || it.value().metaType().id() != QMetaType::QVariantMap)
            continue;
        groups.append(groupToStore(static_cast<int>(leadingInteger(it.key())), it.value().toMap(), random));
    }
    if (!groups.isEmpty())
        details.insert(QStringLiteral("Groups"), groups);
    return details;
}

std::optional<QVariantMap> QvCoreDataFormatter::convertCoreDataToRGBLayerDictionary(
    const std::optional<QVariantMap> &details, GroupRandomField random)
{
    if (!details)
        return std::nullopt;
    QVariantMap layer;
    copyIfPresent(*details, "uuid", layer, "uuid");
    if (details->contains(QStringLiteral("effect"))) {
        const QString effect = details->value(QStringLiteral("effect")).toString();
        layer.insert(QStringLiteral("effect"), effect == kSpectrum ? kSpectrumCycling : effect);
    }
    if (details->contains(QStringLiteral("enabled")))
        layer.insert(QStringLiteral("enabled"), details->value(QStringLiteral("enabled")).toLongLong() != 0);
    if (details->contains(QStringLiteral("Version")))
        layer.insert(QStringLiteral("version"),
                     QString::number(details->value(QStringLiteral("Version")).toDouble(), 'f', 6));
    copyIfPresent(*details, "template", layer, "template");

    QVariantMap keys;
    for (const QVariant &entry : details->value(QStringLiteral("LayerKeys")).toList()) {
        const QVariantMap record = entry.toMap();
        if (!record.contains(QStringLiteral("row")) || !record.contains(QStringLiteral("column")) ||
            !record.contains(QStringLiteral("id")))
            continue;
        const qint64 row = record.value(QStringLiteral("row")).toLongLong();
        const qint64 column = record.value(QStringLiteral("column")).toLongLong();
        qint64 position = 0;
        if (__builtin_mul_overflow(row, qint64(100), &position) || __builtin_add_overflow(position, column, &position))
            continue; // no key sits at such a place
        keys.insert(QString::number(position),
                    QVariantMap{{QStringLiteral("row"), record.value(QStringLiteral("row"))},
                                {QStringLiteral("column"), record.value(QStringLiteral("column"))},
                                {QStringLiteral("groupid"), record.value(QStringLiteral("id"))}});
    }
    if (!keys.isEmpty())
        layer.insert(QStringLiteral("layerKeys"), keys);

    QVariantMap groups;
    for (const QVariant &entry : details->value(QStringLiteral("Groups")).toList()) {
        const QVariantMap group = entry.toMap();
        groups.insert(QString::number(group.value(QStringLiteral("id")).toLongLong()), groupFromStore(group, random));
    }
    if (!groups.isEmpty())
        layer.insert(QStringLiteral("groups"), groups);
    return layer;
}

} // namespace qv
