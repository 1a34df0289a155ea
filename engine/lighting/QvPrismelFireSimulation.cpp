#include "engine/lighting/QvPrismelFireSimulation.h"

#include "engine/lighting/QvPrismelEffectUtility.h"
#include "engine/lighting/QvPrismelKeys.h"
#include "engine/lighting/QvPrismelValue.h"

#include <QVariantMap>

#include <algorithm>
#include <limits>

namespace qv {

namespace {
template<size_t Rows, size_t Columns>
using Table = std::array<std::array<quint8, Columns>, Rows>;

// Row 0 is the top row.
constexpr Table<6, 22> smallCooling{{
    {128, 128, 96, 128, 128, 96, 64, 32, 64, 96, 128, 128, 128, 128, 128, 96, 64, 64, 96, 128, 128, 128},
    {128, 96, 64, 96, 96, 64, 32, 16, 32, 64, 96, 96, 96, 128, 96, 64, 32, 32, 64, 96, 128, 128},
    {96, 64, 32, 64, 64, 32, 16, 8, 16, 32, 64, 64, 64, 96, 64, 32, 16, 16, 32, 64, 96, 128},
    {64, 32, 16, 32, 32, 16, 8, 6, 8, 16, 32, 32, 32, 64, 32, 16, 8, 8, 16, 32, 64, 96},
    {32, 16, 8, 16, 16, 8, 6, 4, 6, 8, 16, 16, 16, 32, 16, 8, 6, 6, 8, 16, 32, 64},
    {16, 8, 6, 8, 8, 6, 4, 2, 4, 6, 8, 8, 8, 16, 8, 6, 4, 4, 6, 8, 16, 32},
}};
constexpr Table<6, 22> smallShade{{
    {224, 224, 192, 224, 224, 192, 160, 128, 160, 192, 224, 224, 224, 224, 224, 192, 160, 160, 192, 224, 224, 224},
    {224, 192, 160, 192, 192, 160, 128, 96, 128, 160, 192, 192, 192, 224, 192, 160, 128, 128, 160, 192, 224, 224},
    {192, 160, 128, 160, 160, 128, 96, 64, 96, 128, 160, 160, 160, 192, 160, 128, 96, 96, 128, 160, 192, 224},
    {160, 128, 96, 128, 128, 96, 64, 32, 64, 96, 128, 128, 128, 160, 128, 96, 64, 64, 96, 128, 160, 192},
    {128, 96, 64, 96, 96, 64, 32, 16, 32, 64, 96, 96, 96, 128, 96, 64, 32, 32, 64, 96, 128, 160},
    {96, 64, 32, 64, 64, 32, 16, 8, 16, 32, 64, 64, 64, 96, 64, 32, 16, 16, 32, 64, 96, 128},
}};
constexpr Table<7, 23> largeCooling{{
    {128, 128, 96, 128, 128, 96, 64, 32, 64, 96, 128, 128, 96, 128, 128, 128, 96, 64, 64, 96, 128, 128, 128},
    {128, 96, 64, 96, 96, 64, 32, 16, 32, 64, 96, 96, 64, 96, 128, 96, 64, 32, 32, 64, 96, 128, 128},
    {96, 64, 32, 64, 64, 32, 16, 8, 16, 32, 64, 64, 32, 64, 96, 64, 32, 16, 16, 32, 64, 96, 128},
    {64, 32, 16, 32, 32, 16, 8, 6, 8, 16, 32, 32, 16, 32, 64, 32, 16, 8, 8, 16, 32, 64, 96},
    {32, 16, 8, 16, 16, 8, 6, 4, 6, 8, 16, 16, 8, 16, 32, 16, 8, 6, 6, 8, 16, 32, 64},
    {16, 8, 6, 8, 8, 6, 4, 2, 4, 6, 8, 8, 6, 8, 16, 8, 6, 4, 4, 6, 8, 16, 32},
    {8, 6, 4, 6, 6, 4, 2, 0, 2, 4, 6, 6, 4, 6, 8, 6, 4, 2, 2, 4, 6, 8, 16},
}};
constexpr Table<7, 23> largeShade{{
    {224, 224, 192, 224, 224, 192, 160, 128, 160, 192, 224, 224, 192, 224, 224, 224, 192, 160, 160, 192, 224, 224, 224},
    {224, 192, 160, 192, 192, 160, 128, 96, 128, 160, 192, 192, 160, 192, 224, 192, 160, 128, 128, 160, 192, 224, 224},
    {192, 160, 128, 160, 160, 128, 96, 64, 96, 128, 160, 160, 128, 160, 192, 160, 128, 96, 96, 128, 160, 192, 224},
    {160, 128, 96, 128, 128, 96, 64, 32, 64, 96, 128, 128, 96, 128, 160, 128, 96, 64, 64, 96, 128, 160, 192},
    {128, 96, 64, 96, 96, 64, 32, 16, 32, 64, 96, 96, 64, 96, 128, 96, 64, 32, 32, 64, 96, 128, 160},
    {96, 64, 32, 64, 64, 32, 16, 8, 16, 32, 64, 64, 32, 64, 96, 64, 32, 16, 16, 32, 64, 96, 128},
    {64, 32, 16, 32, 32, 16, 8, 0, 8, 16, 32, 32, 16, 32, 64, 32, 16, 8, 8, 16, 32, 64, 96},
}};

// Simulated steps land on every fifth frame; four in-between frames follow each.
constexpr qint64 frameStride = QvPrismelFireSimulation::framesCount / QvPrismelFireSimulation::simulatedFrames;
constexpr qint64 paletteSize = 256;

bool isLarge(QvPrismelFireSimulation::Geometry geometry)
{
    return geometry == QvPrismelFireSimulation::largeGeometry;
}

std::optional<qint64> idOf(const QVariant &entry)
{
    const QVariantMap colour = entry.toMap();
    if (!colour.contains(prismelkey::id))
        return std::nullopt;
    return QvPrismelValue::integerValue(colour.value(prismelkey::id));
}

void setId(QVariant &entry, const QString &id)
{
    if (entry.typeId() != QMetaType::QVariantMap)
        return;
    QVariantMap colour = entry.toMap();
    colour.insert(prismelkey::id, id);
    entry = colour;
}

qint64 magnitude(qint64 value)
{
    if (value == std::numeric_limits<qint64>::min())
        return std::numeric_limits<qint64>::max();
    return value < 0 ? -value : value;
}

QvPrismelRgb grey(quint8 value)
{
    return {value, value, value};
}

quint8 tinted(quint8 paletteChannel, quint8 heat)
{
    return quint8(int(paletteChannel) * int(heat) / 255);
}
} // namespace

QvPrismelFireSimulation::Geometry QvPrismelFireSimulation::geometryForMatrix(qint64 matrixRows, qint64 matrixColumns)
{
    if (matrixRows >= largeGeometry.rows && matrixColumns >= largeGeometry.columns)
        return largeGeometry;
    return smallGeometry;
}

quint8 QvPrismelFireSimulation::cooling(Geometry geometry, qint64 row, qint64 column)
{
    return isLarge(geometry) ? largeCooling[size_t(row)][size_t(column)] : smallCooling[size_t(row)][size_t(column)];
}

quint8 QvPrismelFireSimulation::shade(Geometry geometry, qint64 row, qint64 column)
{
    return isLarge(geometry) ? largeShade[size_t(row)][size_t(column)] : smallShade[size_t(row)][size_t(column)];
}

std::optional<std::array<QvPrismelRgb, 3>> QvPrismelFireSimulation::paletteColors(const QVariant &colors)
{
    if (colors.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QVariantList list = colors.toList();
    if (list.size() == 2) {
        const std::optional<qint64> first = idOf(list[0]);
        const std::optional<qint64> second = idOf(list[1]);
        if (first && second && *first < 0 && *second < 0) {
            setId(list[0], QString::number(magnitude(*first)));
            setId(list[1], QString::number(magnitude(*second)));
        } else {
            for (QVariant &entry : list) {
                const std::optional<qint64> id = idOf(entry);
                if (id && (*id == 0 || *id == -1)) {
                    setId(entry, QStringLiteral("2"));
                    break;
                }
            }
        }
    }

    // Entries with an id are ordered among the places they hold; the others
    // keep theirs.
    std::vector<qsizetype> places;
    std::vector<std::pair<qint64, QVariant>> ordered;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (const std::optional<qint64> id = idOf(list[i])) {
            places.push_back(i);
            ordered.emplace_back(*id, list[i]);
        }
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (size_t i = 0; i < places.size(); ++i)
        list[places[i]] = ordered[i].second;

    // Black ends the palette; two colours must come before it.
    if (list.size() != 2)
        return std::nullopt;
    const QvPrismelColorScale scale = QvPrismelColor::scaleOfColors(list);
    return std::array<QvPrismelRgb, 3>{QvPrismelColor::gradientColor(list[0].toMap(), scale),
                                       QvPrismelColor::gradientColor(list[1].toMap(), scale), QvPrismelRgb{}};
}

std::vector<QvPrismelRgb> QvPrismelFireSimulation::generateFire(const QVariant &colors, Geometry geometry,
                                                                QvPrismelRandomSource &random)
{
    const std::optional<std::array<QvPrismelRgb, 3>> paletteStops = paletteColors(colors);
    if (!paletteStops)
        return {};
    const qint64 rows = geometry.rows;
    const qint64 columns = geometry.columns;
    const qint64 cells = geometry.cells();

    // The heat is grey, so one value stands for its three channels.
    std::vector<quint8> heat(size_t(framesCount * cells), 0);
    auto at = [&](qint64 frame, qint64 row, qint64 column) -> quint8 & {
        return heat[size_t(frame * cells + row * columns + column)];
    };

    // Random heat in the bottom row of each simulated step.
    for (qint64 f = 0; f < simulatedFrames; ++f) {
        for (qint64 x = 0; x < columns; ++x) {
            int v = int(random.nextRandom() % 192) + 32;
            v -= cooling(geometry, rows - 1, x) * v / 255;
            at(f, rows - 1, x) = quint8(v);
        }
    }
    // Heat rises one row per step, cooling as it goes; the last step feeds
    // the first.
    for (qint64 r = rows - 1; r >= 1; --r) {
        for (qint64 f = 0; f < simulatedFrames; ++f) {
            const qint64 next = (f + 1) % simulatedFrames;
            for (qint64 x = 0; x < columns; ++x) {
                const int s = at(f, r, x);
                const int loss = cooling(geometry, r - 1, x) * s / 255;
                at(next, r - 1, x) = s > loss ? quint8(s - loss) : quint8(1);
            }
        }
    }
    // Each step to every fifth frame, from the back so nothing is overwritten
    // before it moves.
    for (qint64 k = simulatedFrames - 1; k >= 1; --k)
        std::copy_n(heat.begin() + k * cells, cells, heat.begin() + k * frameStride * cells);
    // Smooth frames between the steps; the last blends into the first. (A
    // byte taken as a fraction and back is the same byte, so the blend runs
    // on the bytes.)
    constexpr std::array<qint64, 2> blendStops{0, 100};
    for (qint64 s = 0; s < framesCount; s += frameStride) {
        const qint64 n = (s + frameStride) % framesCount;
        for (qint64 c = 0; c < cells; ++c) {
            const std::array<QvPrismelRgb, 2> ends{grey(heat[size_t(s * cells + c)]), grey(heat[size_t(n * cells + c)])};
            const std::vector<QvPrismelRgb> blend =
                QvPrismelEffectUtility::generateColors(10, blendStops, ends, frameStride);
            for (qint64 i = 1; i < frameStride; ++i)
                heat[size_t((s + i) * cells + c)] = blend[size_t(i)].red;
        }
    }

    constexpr std::array<qint64, 3> paletteStopPositions{0, 50, 100};
    const std::vector<QvPrismelRgb> palette =
        QvPrismelEffectUtility::generateColors(10, paletteStopPositions, *paletteStops, paletteSize);

    std::vector<QvPrismelRgb> result;
    result.reserve(heat.size());
    for (qint64 f = 0; f < framesCount; ++f) {
        for (qint64 row = 0; row < rows; ++row) {
            for (qint64 column = 0; column < columns; ++column) {
                const QvPrismelRgb p = palette[shade(geometry, row, column)];
                const quint8 h = at(f, row, column);
                result.push_back({tinted(p.red, h), tinted(p.green, h), tinted(p.blue, h)});
            }
        }
    }
    return result;
}

} // namespace qv
