#include "engine/core/QvRecordedMacroItems.h"

#include <QVariantMap>

namespace {

constexpr char kPage[] = "page";
constexpr char kArgument[] = "argument";
constexpr char kCommand[] = "command";

int field(const QVariant &item, const char *name)
{
    return item.toMap().value(QLatin1String(name)).toInt();
}

} // namespace

bool QvRecordedMacroItems::isMouseButton1Press(const QVariant &item)
{
    return field(item, kPage) == kMouseButtonPage && field(item, kCommand) == 1 && field(item, kArgument) == 1;
}

QVariantList QvRecordedMacroItems::droppingLast(QVariantList items, qsizetype count)
{
    if (count >= items.size())
        return {};
    items.resize(items.size() - count);
    return items;
}

QVariantList QvRecordedMacroItems::prepareForSaving(QVariantList items)
{
    if (items.isEmpty())
        return items;
    if (field(items.first(), kPage) == kDelayPage) {
        QVariantMap first = items.first().toMap();
        first.insert(QLatin1String(kArgument), 0);
        items[0] = first;
    }
    if (isMouseButton1Press(items.last()))
        return droppingLast(std::move(items), 2);
    return items;
}

QVariantList QvRecordedMacroItems::droppingTrailingPress(QVariantList items)
{
    if (!items.isEmpty() && field(items.last(), kCommand) == 1)
        return droppingLast(std::move(items), 2);
    return items;
}
