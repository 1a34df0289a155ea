#include "engine/macros/qvMacroObj.h"

void qvMacroObj::setSequence(const QVariantList &items)
{
    // A value copy: later changes on either side stay apart.
    _sequence = items;
}

void qvMacroObj::removeSequences()
{
    _sequence.clear();
}
