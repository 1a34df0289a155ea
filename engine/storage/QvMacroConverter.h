#pragma once
// Converts macros between the engine's form ({"macroID", "MacroName",
// "sequence" of items {"page", "argument", "command"}}) and the store's
// Macro details ({"UUID", "MacroName", "Sequence", "event"}). It numbers the
// macros it writes with a counter that reading raises to the highest stored
// "Sequence". Not thread-safe: the owner's single worker uses it.

#include <QVariantMap>

#include <optional>

namespace qv {

class QvMacroConverter
{
public:
    // New Macro details, numbered with the next "Sequence"; none for none.
    [[nodiscard]] std::optional<QVariantMap> parsedMacroToCoreData(const std::optional<QVariantMap> &macro);
    // New engine macro; none for none. Raises the counter to the stored
    // "Sequence" when that is higher.
    [[nodiscard]] std::optional<QVariantMap> parsedMacroFromCoreData(const std::optional<QVariantMap> &details);

    [[nodiscard]] quint64 macroSequence() const { return _macroSequence; }
    // The owner resets the counter before reading a user's macros.
    void setMacroSequence(quint64 value) { _macroSequence = value; }

private:
    quint64 _macroSequence = 0;
};

} // namespace qv
