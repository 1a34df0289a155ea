#pragma once
// What the starlight effect derives from its effect settings: the star
// lifetime, how many stars may shine at once and how often a new one comes,
// whether stars take their own colours, and the colour sequences a star
// plays over its life. Stateless; used on the effect's settings queue.

#include "engine/lighting/QvPrismelColor.h"

#include <QVariantMap>

#include <vector>

namespace qv {

class QvPrismelStarlightSettings
{
public:
    using Sequence = std::vector<QvPrismelRgb>;

    static constexpr qint64 maximumStars = 20;

    // The "duration" level of the group settings ("Duration" when that is
    // absent; 0 when both are).
    static double durationFromSettings(const QVariantMap &groupSettings);
    // Star lifetime in milliseconds: 3000 without group settings; else 1500
    // for a level up to 1, 3500 below 3, 7000 from 3.
    static double calculatedDuration(const QVariantMap &effectSettings);
    // The number of layer keys from 1 to 19, else 20.
    static qint64 calculatedMaximumStars(qint64 keyCount);
    // Producer steps between new stars.
    static qint64 calculatedStarGenerationInterval(double duration, qint64 maximumStars);

    // "random", or "IsRandomColor" when "random" is absent.
    static bool valueOfKeyRandomInSettings(const QVariantMap &groupSettings);
    // Random-colour mode: the random flag, or a non-empty "colors".
    static bool randomColorStatusFromSettings(const QVariantMap &groupSettings);
    // The candidate colours of "colors", read on the list's scale; black
    // entries are skipped.
    static std::vector<QvPrismelRgb> colorListFromSettings(const QVariantMap &groupSettings);

    // Pattern mode: the one sequence all stars share, one colour per tick of
    // the lifetime (empty when there is no usable pattern or colour).
    static Sequence framesGeneratedFromPatterns(const QVariantMap &groupSettings, const QVariantMap &presetPatterns,
                                                double duration);
    // Random-colour mode: one sequence per candidate colour (the random
    // palette when the random flag is set, else colorListFromSettings),
    // black - colour (at 35 % of the life) - black (from 50 %).
    static std::vector<Sequence> framesGeneratedFromRandomColours(const QVariantMap &groupSettings, double duration);
};

} // namespace qv
