// Encoding and decoding nested dictionaries of about 1 KB, 100 KB and 1 MB
// (binary size), through the codec and through libplist's own calls on the
// same tree, so the wrapper's overhead reads as the ratio of neighbouring
// lines ("qv" against "libplist"); decoding also through the codec with
// libplist reading everything ("qv_libplist_only"), the baseline of the
// direct binary reader. Each line is labelled with the real size of its
// encoded form.
#include "platform/foundation/PlistLibplistReader.h"
#include "platform/foundation/PropertyList.h"

#include <benchmark/benchmark.h>

#include <QDateTime>

#include <plist/plist.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

namespace {

using qv::PlistFormat;
using qv::PropertyList;

QVariantMap profile(int id)
{
    QVariantList keys;
    for (int k = 0; k < 8; ++k)
        keys.append(QVariantMap{{"page", 7}, {"argument", 4 + k}, {"command", 1}, {"delay", 0}});
    return {
        {"ProfileID", id},
        {"Name", QStringLiteral("Profile %1").arg(id)},
        {"Active", id % 2 == 0},
        {"Brightness", 0.75},
        {"Color", QByteArray("\x10\x80\xff", 3)},
        {"Modified", QDateTime::fromSecsSinceEpoch(1700000000 + id, Qt::UTC)},
        {"Keys", keys},
    };
}

QVariantMap deviceTree(int profiles)
{
    QVariantList list;
    for (int i = 0; i < profiles; ++i)
        list.append(profile(i + 1));
    return {{"ProductID", 0x1234}, {"ActiveProfile", 1}, {"Profiles", list}};
}

// The tree whose binary form is about `bytes` long.
const QVariantMap &treeOfSize(qint64 bytes)
{
    static std::map<qint64, QVariantMap> trees;
    auto it = trees.find(bytes);
    if (it == trees.end()) {
        const qint64 one = PropertyList::toBinary(deviceTree(1)).size();
        const qint64 each = PropertyList::toBinary(deviceTree(2)).size() - one;
        const int count = int(std::max<qint64>(1, 1 + (bytes - one) / std::max<qint64>(1, each)));
        it = trees.emplace(bytes, deviceTree(count)).first;
    }
    return it->second;
}

// The same tree built straight in libplist.
plist_t nativeNode(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return plist_new_bool(v.toBool());
    case QMetaType::Int:
        return plist_new_uint(uint64_t(v.toLongLong()));
    case QMetaType::Double:
        return plist_new_real(v.toDouble());
    case QMetaType::QString:
        return plist_new_string(v.toString().toUtf8().constData());
    case QMetaType::QByteArray: {
        const QByteArray d = v.toByteArray();
        return plist_new_data(d.constData(), uint64_t(d.size()));
    }
    case QMetaType::QDateTime:
        return plist_new_date(int32_t(v.toDateTime().toSecsSinceEpoch() - 978307200), 0);
    case QMetaType::QVariantList: {
        plist_t array = plist_new_array();
        for (const QVariant &item : v.toList())
            plist_array_append_item(array, nativeNode(item));
        return array;
    }
    default: {
        plist_t dict = plist_new_dict();
        const QVariantMap map = v.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            plist_dict_set_item(dict, it.key().toUtf8().constData(), nativeNode(it.value()));
        return dict;
    }
    }
}

void Encode_qv(benchmark::State &state, qint64 target, PlistFormat format)
{
    const QVariantMap &tree = treeOfSize(target);
    qint64 size = 0;
    for (auto _ : state) {
        const QByteArray bytes = PropertyList::encode(tree, format);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.SetBytesProcessed(state.iterations() * size);
}

void Encode_libplist(benchmark::State &state, qint64 target, PlistFormat format)
{
    plist_t root = nativeNode(treeOfSize(target));
    qint64 size = 0;
    for (auto _ : state) {
        char *out = nullptr;
        uint32_t length = 0;
        if (format == PlistFormat::Xml)
            plist_to_xml(root, &out, &length);
        else
            plist_to_bin(root, &out, &length);
        benchmark::DoNotOptimize(out);
        size = length;
        std::free(out);
    }
    plist_free(root);
    state.SetBytesProcessed(state.iterations() * size);
}

void Decode_qv(benchmark::State &state, qint64 target, PlistFormat format)
{
    const QByteArray bytes = PropertyList::encode(treeOfSize(target), format);
    for (auto _ : state) {
        const QVariant value = PropertyList::decode(bytes);
        if (!value.isValid())
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(value.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The codec with libplist reading all of it (no direct binary reader): what
// the codec's decoding cost before the direct reader.
void Decode_qv_libplist_only(benchmark::State &state, qint64 target, PlistFormat format)
{
    const QByteArray bytes = PropertyList::encode(treeOfSize(target), format);
    for (auto _ : state) {
        const QVariant value = qv::PlistLibplistReader::decode(bytes);
        if (!value.isValid())
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(value.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void Decode_libplist(benchmark::State &state, qint64 target, PlistFormat format)
{
    const QByteArray bytes = PropertyList::encode(treeOfSize(target), format);
    for (auto _ : state) {
        plist_t root = nullptr;
        if (format == PlistFormat::Xml)
            plist_from_xml(bytes.constData(), uint32_t(bytes.size()), &root);
        else
            plist_from_bin(bytes.constData(), uint32_t(bytes.size()), &root);
        if (!root)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(root);
        plist_free(root);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

std::string realSize(qint64 bytes)
{
    char text[32];
    if (bytes >= (1 << 20))
        std::snprintf(text, sizeof text, "%.2fMB", double(bytes) / (1 << 20));
    else
        std::snprintf(text, sizeof text, "%.1fKB", double(bytes) / (1 << 10));
    return text;
}

} // namespace

// Registered so that each codec line sits right above libplist's line for
// the same work: Encode/binary/1KB_tree/1.1KB/qv, then .../libplist, ...
int main(int argc, char **argv)
{
    using Run = void (*)(benchmark::State &, qint64, PlistFormat);
    const std::pair<const char *, std::pair<Run, Run>> operations[] = {
        {"Encode", {Encode_qv, Encode_libplist}},
        {"Decode", {Decode_qv, Decode_libplist}},
    };
    const std::pair<const char *, qint64> sizes[] = {{"1KB", 1 << 10}, {"100KB", 100 << 10}, {"1MB", 1 << 20}};
    for (const auto &[operation, runs] : operations) {
        for (const PlistFormat format : {PlistFormat::Binary, PlistFormat::Xml}) {
            for (const auto &[sizeName, bytes] : sizes) {
                // The tree is sized by its binary form: the label gives the
                // real size of the bytes this line encodes or decodes.
                const std::string base = std::string(operation) + '/'
                                         + (format == PlistFormat::Xml ? "xml" : "binary") + '/' + sizeName + "_tree/"
                                         + realSize(PropertyList::encode(treeOfSize(bytes), format).size());
                benchmark::RegisterBenchmark((base + "/qv").c_str(), runs.first, bytes, format);
                if (runs.first == Decode_qv)
                    benchmark::RegisterBenchmark((base + "/qv_libplist_only").c_str(), Decode_qv_libplist_only,
                                                 bytes, format);
                benchmark::RegisterBenchmark((base + "/libplist").c_str(), runs.second, bytes, format);
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
