#pragma once
// The key matrices the lighting benchmarks run on.

#include <QVariantList>
#include <QVariantMap>

#include <benchmark/benchmark.h>

namespace qv::prismelbench {

// Every key of a rows x columns matrix, as layer keys of group 0.
inline QVariantList matrixKeys(qint64 rows, qint64 columns)
{
    QVariantList keys;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            keys.append(QVariantMap{{"row", row}, {"column", column}, {"groupid", 0}});
    }
    return keys;
}

// The 6 x 22 and 7 x 23 matrices, as the arguments rows and columns.
inline void matrices(benchmark::internal::Benchmark *b)
{
    b->Args({6, 22})->Args({7, 23})->ArgNames({"rows", "columns"});
}

} // namespace qv::prismelbench
