#pragma once
// The size of a product's key matrix, read from its product property list
// ("MatrixMaxRow", "MatrixMaxColumns", "MatrixColumnEndValue") and bounded by
// what the lighting engine's key matrices hold: 7 rows and 23 columns (the
// widest row command carries columns 0 to 22).

#include <QVariantMap>

namespace qv {

struct QvPrismelMatrixSize
{
    static constexpr qint64 maxRows = 7;
    static constexpr qint64 maxColumns = 23;
    static constexpr qint64 defaultRows = 6;
    static constexpr qint64 defaultColumns = 22;
    static constexpr quint8 defaultColumnEnd = 21;

    qint64 rows = defaultRows;
    qint64 columns = defaultColumns;
    // Last column index sent in the class-0x0F row command.
    quint8 columnEnd = defaultColumnEnd;

    // Rows: "MatrixMaxRow" when present and not 0, else 6. Columns:
    // "MatrixMaxColumns" when present and not 0, else 22. Column end:
    // "MatrixMaxColumns" - 1 when that is present and not 0, else
    // "MatrixColumnEndValue" when present and not 0, else 21. Each is
    // clamped into the matrix (rows 1 to 7, columns 1 to 23, end 0 to 22).
    static QvPrismelMatrixSize fromProductProperties(const QVariantMap &product);

    static qint64 clampedRows(qint64 rows);
    static qint64 clampedColumns(qint64 columns);
    static quint8 clampedColumnEnd(qint64 columnEnd);

    friend bool operator==(const QvPrismelMatrixSize &, const QvPrismelMatrixSize &) = default;
};

} // namespace qv
