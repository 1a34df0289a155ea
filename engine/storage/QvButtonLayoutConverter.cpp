#include "engine/storage/QvButtonLayoutConverter.h"

#include "engine/storage/QvStorageKeys.h"
#include "engine/storage/QvStorageValue.h"

#include <span>
#include <string_view>

namespace qv {

namespace sk = storagekey;

namespace {

constexpr qint32 kMirroredOrientation = 2;

// Where an entry goes in the mirrored layout.
enum class Source : unsigned char { Buttons, QvKeys };
struct MoveRow
{
    std::string_view to;
    Source from;
    std::string_view fromKey;
};

constexpr MoveRow kButtonMoves[] = {
    {"02", Source::Buttons, "01"}, {"01", Source::Buttons, "02"}, {"03", Source::Buttons, "03"},
    {"06", Source::Buttons, "06"}, {"07", Source::Buttons, "07"},
};
constexpr MoveRow kSideButtonMoves[] = {
    {"04", Source::QvKeys, "34"},
    {"05", Source::QvKeys, "35"},
};
// The simple form leaves the side buttons where they are.
constexpr MoveRow kSideButtonsKept[] = {
    {"04", Source::Buttons, "04"},
    {"05", Source::Buttons, "05"},
};
constexpr MoveRow kQvKeyMoves[] = {
    {"32", Source::QvKeys, "32"},
    {"33", Source::QvKeys, "33"},
    {"34", Source::Buttons, "04"},
    {"35", Source::Buttons, "05"},
};

// Entries that the exchange names; every other entry keeps its place.
constexpr std::string_view kExchangedButtons[] = {"01", "02", "03", "04", "05", "06", "07"};
constexpr std::string_view kExchangedQvKeys[] = {"32", "33", "34", "35"};

QString toQString(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

void applyMoves(QVariantMap &mappings, const QVariantMap &buttons, const QVariantMap &qvKeys,
                std::span<const MoveRow> moves)
{
    for (const MoveRow &move : moves) {
        const QVariantMap &source = move.from == Source::Buttons ? buttons : qvKeys;
        const auto it = source.constFind(toQString(move.fromKey));
        if (it != source.constEnd())
            mappings.insert(toQString(move.to), it.value());
    }
}

void keepOthers(QVariantMap &mappings, const QVariantMap &source, std::span<const std::string_view> exchanged)
{
    for (auto it = source.constBegin(); it != source.constEnd(); ++it) {
        bool named = false;
        for (std::string_view key : exchanged)
            named = named || it.key() == QLatin1StringView(key.data(), qsizetype(key.size()));
        if (!named)
            mappings.insert(it.key(), it.value());
    }
}

// Models with a mirrored orientation; the last one has the simple form.
constexpr std::string_view kAmbidextrousModels[] = {"Brakka Tournament Edition", "Brakka", "Mirrel"};
constexpr std::string_view kSimpleMirroredModel = "Mirrel";

const QString kButton08 = QStringLiteral("08");
const QString kButton09 = QStringLiteral("09");
const QString kPagedKey32 = QStringLiteral("32");
const QString kPagedKey33 = QStringLiteral("33");

} // namespace

QVariantMap QvButtonLayoutConverter::tolvane2013ToCoreData(const std::optional<QVariantMap> &profile)
{
    QVariantMap result = profile.value_or(QVariantMap());
    const auto buttonsValue = result.constFind(sk::buttons);
    if (buttonsValue == result.constEnd())
        return result;
    QVariantMap buttons = buttonsValue.value().toMap();
    QVariantMap qvKeys;
    if (buttons.contains(kButton08))
        qvKeys.insert(kPagedKey32, buttons.take(kButton08));
    if (buttons.contains(kButton09))
        qvKeys.insert(kPagedKey33, buttons.take(kButton09));
    result.insert(sk::buttons, buttons);
    result.insert(sk::qvKeys, qvKeys);
    return result;
}

QVariantMap QvButtonLayoutConverter::tolvane2013FromCoreData(const std::optional<QVariantMap> &profile)
{
    QVariantMap result = profile.value_or(QVariantMap());
    const auto qvKeysValue = result.constFind(sk::qvKeys);
    if (qvKeysValue == result.constEnd())
        return result;
    const QVariantMap qvKeys = qvKeysValue.value().toMap();
    QVariantMap buttons = result.value(sk::buttons).toMap();
    if (qvKeys.contains(kPagedKey32))
        buttons.insert(kButton08, qvKeys.value(kPagedKey32));
    if (qvKeys.contains(kPagedKey33))
        buttons.insert(kButton09, qvKeys.value(kPagedKey33));
    result.insert(sk::buttons, buttons);
    result.remove(sk::qvKeys);
    return result;
}

bool QvButtonLayoutConverter::isMirrored(const QVariantMap &profile, const QString &deviceName)
{
    bool ambidextrous = false;
    for (std::string_view model : kAmbidextrousModels)
        ambidextrous = ambidextrous || deviceName == toQString(model);
    if (!ambidextrous)
        return false;
    const auto current = profile.constFind(sk::mouseOrientationCurr);
    return current != profile.constEnd() && profile.contains(sk::mouseOrientationPrev)
        && QvStorageValue::integerValue(current.value()) == kMirroredOrientation;
}

bool QvButtonLayoutConverter::isSimpleMirroredModel(const QString &deviceName)
{
    return deviceName == toQString(kSimpleMirroredModel);
}

void QvButtonLayoutConverter::updateButtonMappings(QVariantMap &mappings, const QVariantMap &buttons,
                                                   const QVariantMap &qvKeys, qint32 orientation, bool isSimple)
{
    if (orientation != kMirroredOrientation)
        return;
    applyMoves(mappings, buttons, qvKeys, kButtonMoves);
    applyMoves(mappings, buttons, qvKeys, isSimple ? std::span<const MoveRow>(kSideButtonsKept)
                                                   : std::span<const MoveRow>(kSideButtonMoves));
    keepOthers(mappings, buttons, kExchangedButtons);
}

void QvButtonLayoutConverter::updateQvKeyMappings(QVariantMap &mappings, const QVariantMap &buttons,
                                                  const QVariantMap &qvKeys, qint32 orientation)
{
    if (orientation != kMirroredOrientation)
        return;
    applyMoves(mappings, buttons, qvKeys, kQvKeyMoves);
    keepOthers(mappings, qvKeys, kExchangedQvKeys);
}

} // namespace qv
