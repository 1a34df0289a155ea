#include "engine/lighting/QvPrismelMatrixSize.h"

#include "engine/lighting/QvPrismelValue.h"

#include <QString>

#include <algorithm>
#include <optional>

namespace qv {

namespace {
// A property that is present, readable and not 0.
std::optional<qint64> setValue(const QVariantMap &product, const char *key)
{
    const std::optional<qint64> value = QvPrismelValue::integerValue(product.value(QLatin1StringView(key)));
    if (!value || *value == 0)
        return std::nullopt;
    return value;
}
} // namespace

QvPrismelMatrixSize QvPrismelMatrixSize::fromProductProperties(const QVariantMap &product)
{
    QvPrismelMatrixSize size;
    const std::optional<qint64> rows = setValue(product, "MatrixMaxRow");
    const std::optional<qint64> columns = setValue(product, "MatrixMaxColumns");
    const std::optional<qint64> columnEnd = setValue(product, "MatrixColumnEndValue");
    size.rows = clampedRows(rows.value_or(defaultRows));
    size.columns = clampedColumns(columns.value_or(defaultColumns));
    if (columns)
        size.columnEnd = clampedColumnEnd(*columns - 1);
    else if (columnEnd)
        size.columnEnd = clampedColumnEnd(*columnEnd);
    return size;
}

qint64 QvPrismelMatrixSize::clampedRows(qint64 rows)
{
    return std::clamp<qint64>(rows, 1, maxRows);
}

qint64 QvPrismelMatrixSize::clampedColumns(qint64 columns)
{
    return std::clamp<qint64>(columns, 1, maxColumns);
}

quint8 QvPrismelMatrixSize::clampedColumnEnd(qint64 columnEnd)
{
    return quint8(std::clamp<qint64>(columnEnd, 0, maxColumns - 1));
}

} // namespace qv
