#pragma once
// Dictionary keys and word values of lighting layers, group settings, effect
// settings, frames and preset patterns. The texts are shared with the device
// manager and the storage bridge, which build the layers.

#include <QString>

namespace qv::prismelkey {

// Layer dictionary.
inline const QString uuid = QStringLiteral("uuid");
inline const QString effect = QStringLiteral("effect");
inline const QString enabled = QStringLiteral("enabled");
inline const QString layerKeys = QStringLiteral("layerKeys");
inline const QString groups = QStringLiteral("groups");
inline const QString version = QStringLiteral("version");
inline const QString templateKey = QStringLiteral("template");

// Layer key and frame entry.
inline const QString row = QStringLiteral("row");
inline const QString column = QStringLiteral("column");
inline const QString groupid = QStringLiteral("groupid");

// Colours.
inline const QString red = QStringLiteral("red");
inline const QString green = QStringLiteral("green");
inline const QString blue = QStringLiteral("blue");
inline const QString random = QStringLiteral("random");
inline const QString id = QStringLiteral("id");

// Group settings.
inline const QString colors = QStringLiteral("colors");
inline const QString speed = QStringLiteral("speed");
inline const QString duration = QStringLiteral("duration");
inline const QString trigger = QStringLiteral("trigger");
inline const QString endOption = QStringLiteral("endOption");
inline const QString endAfterRepeats = QStringLiteral("endAfterRepeats");
inline const QString pause = QStringLiteral("pause");
inline const QString width = QStringLiteral("width");
inline const QString angle = QStringLiteral("angle");
inline const QString split = QStringLiteral("split");
inline const QString pattern = QStringLiteral("pattern");
inline const QString name = QStringLiteral("name");
inline const QString stops = QStringLiteral("stops");
inline const QString marker = QStringLiteral("marker");

// Effect settings handed to one effect object.
inline const QString settings = QStringLiteral("settings");

// Word values.
inline const QString triggerAuto = QStringLiteral("AUTO");
inline const QString triggerOnKeyPress = QStringLiteral("ONKEYPRESS");
inline const QString endNever = QStringLiteral("NEVER");
inline const QString endAfter = QStringLiteral("AFTER");
inline const QString endOnKeyPress = QStringLiteral("ONKEYPRESS");

// Preset patterns in the product property list.
inline const QString presetRed = QStringLiteral("Red");
inline const QString presetGreen = QStringLiteral("Green");
inline const QString presetBlue = QStringLiteral("Blue");

} // namespace qv::prismelkey
