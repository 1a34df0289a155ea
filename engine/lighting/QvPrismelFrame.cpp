#include "engine/lighting/QvPrismelFrame.h"

#include "engine/lighting/QvPrismelKeys.h"
#include "engine/lighting/QvPrismelValue.h"

#include <algorithm>

namespace qv {

quint8 QvPrismelFrameEntry::channelByte(double value)
{
    return quint8(quint64(QvPrismelValue::truncated(value)) & 0xFF);
}

namespace {
auto lowerBound(const std::vector<QvPrismelFrame::Item> &items, qint64 key)
{
    return std::lower_bound(items.begin(), items.end(), key,
                            [](const QvPrismelFrame::Item &item, qint64 k) { return item.key < k; });
}
} // namespace

void QvPrismelFrame::insert(qint64 key, const QvPrismelFrameEntry &entry)
{
    // Effects mostly insert in rising order: try the end first.
    if (_items.empty() || _items.back().key < key) {
        _items.push_back({key, entry});
        return;
    }
    auto it = lowerBound(_items, key);
    if (it != _items.end() && it->key == key) {
        _items[size_t(it - _items.begin())].entry = entry;
        return;
    }
    _items.insert(it, {key, entry});
}

const QvPrismelFrameEntry *QvPrismelFrame::find(qint64 key) const
{
    auto it = lowerBound(_items, key);
    if (it == _items.end() || it->key != key)
        return nullptr;
    return &it->entry;
}

QvPrismelFrame QvPrismelFrame::filled(double red, double green, double blue) const
{
    QvPrismelFrame result = *this;
    for (Item &item : result._items) {
        item.entry.red = red;
        item.entry.green = green;
        item.entry.blue = blue;
    }
    return result;
}

QVariantMap QvPrismelFrame::toVariantMap() const
{
    QVariantMap result;
    for (const Item &item : _items) {
        result.insert(QString::number(item.key),
                      QVariantMap{{prismelkey::row, item.entry.row},
                                  {prismelkey::column, item.entry.column},
                                  {prismelkey::red, item.entry.red},
                                  {prismelkey::green, item.entry.green},
                                  {prismelkey::blue, item.entry.blue}});
    }
    return result;
}

QvPrismelFrame QvPrismelFrame::fromVariantMap(const QVariantMap &frame)
{
    QvPrismelFrame result;
    for (auto it = frame.cbegin(); it != frame.cend(); ++it) {
        bool ok = false;
        const qint64 key = it.key().toLongLong(&ok);
        if (!ok)
            continue;
        const QVariantMap value = it.value().toMap();
        const std::optional<qint64> row = QvPrismelValue::integerValue(value.value(prismelkey::row));
        const std::optional<qint64> column = QvPrismelValue::integerValue(value.value(prismelkey::column));
        if (!row || !column)
            continue;
        QvPrismelFrameEntry entry;
        entry.row = qint32(*row);
        entry.column = qint32(*column);
        entry.red = QvPrismelValue::realValue(value.value(prismelkey::red)).value_or(0);
        entry.green = QvPrismelValue::realValue(value.value(prismelkey::green)).value_or(0);
        entry.blue = QvPrismelValue::realValue(value.value(prismelkey::blue)).value_or(0);
        result.insert(key, entry);
    }
    return result;
}

} // namespace qv
