#pragma once
// Converts one key, button, paged-key or D-pad assignment between the
// engine's AssignmentRecord ({"command", "param1", "param2"} under its
// control's name) and the store's assignment record ("id", "Assignment" and
// the assignment parameters), including the inter-device parameters of
// command 51. Pure; runs on its caller's thread.

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace qv {

class QvAssignmentConverter
{
public:
    // Control kinds, the list a record belongs to.
    enum ControlKind : quint8 { Key = 0, Button = 1, PagedKey = 2, Dpad = 3 };

    // Appends the store record of `data`, the assignment under control name
    // `key` (text or number), to `list`.
    static void populateCoreButtonKeyList(QVariantList &list, const QVariantMap &data, const QVariant &key,
                                          quint8 type);
    // Enters the engine assignment of the store record `record` in `dict`
    // under its control name; records without "Assignment" or "id", or whose
    // control cannot be told, add nothing.
    static void populateButtonKeyList(QVariantMap &dict, const QVariantMap &record, quint8 type);

    // The inter-device attributes of an assignment record, from the engine's
    // {"device", "command", "param1", "param2"}.
    [[nodiscard]] static QVariantMap parsedInterDeviceToCoreData2(const QVariantMap &parameters);
    // The engine's inter-device parameters, from a whole assignment record.
    [[nodiscard]] static QVariantMap parsedInterDeviceFromCoreData2(const QVariantMap &record);

    // The stored "id" of an engine button number and back. 6 to 10 are
    // renumbered among themselves; every other number is kept.
    [[nodiscard]] static qint64 storedButtonNumber(qint64 engineNumber);
    [[nodiscard]] static qint64 engineButtonNumber(qint64 storedNumber);
};

} // namespace qv
