#pragma once
// The product's preset colour patterns, turned from the property-list form
// (name -> marker text -> {"Red", "Green", "Blue"}) into the form effects
// look up by "pattern" / "name" (name -> array of {"red", "green", "blue",
// "marker"}). Components are fractions 0 to 1 in both forms.

#include <QVariantMap>

namespace qv {

class QvPrismelPresetPatterns
{
public:
    // One element per marker in the input's order; "marker" is the marker
    // text and each component is copied only when the input has it. Entries
    // that are not dictionaries are skipped.
    static QVariantMap heldForm(const QVariantMap &input);
};

} // namespace qv
