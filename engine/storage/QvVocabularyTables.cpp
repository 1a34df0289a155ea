#include "engine/storage/QvVocabularyTables.h"

#include <span>
#include <string_view>

namespace qv {

namespace {

// One row of a table. A one-way row is an alias known only from number to
// word: the word leads back to another row's number.
struct WordRow
{
    int number;
    std::string_view word;
    bool oneWay = false;
};

constexpr WordRow kDpad[] = {
    {79, "RIGHT"}, {80, "LEFT"}, {81, "DOWN"}, {82, "UP"},
    {232, "UL"}, {233, "UR"}, {234, "LL"}, {235, "LR"},
};

// "DKMM13" is 81, not 44.
constexpr WordRow kQvKeys[] = {
    {32, "DKMM1"}, {33, "DKMM2"}, {34, "DKMM3"}, {35, "DKMM4"}, {36, "DKMM5"},
    {37, "DKMM6"}, {38, "DKMM7"}, {39, "DKMM8"}, {40, "DKMM9"}, {41, "DKMM10"},
    {42, "DKMM11"}, {43, "DKMM12"}, {81, "DKMM13"},
};

// 57 (multimedia key) and 60 (shortcut) have no word: their records carry
// the multimedia or shortcut word instead.
constexpr WordRow kCommands[] = {
    {1, "CLICK"},        {2, "RTCLICK"},      {3, "SCROLL"},         {4, "FORWARD"},
    {5, "BACKWARD"},     {9, "DBLCLICK"},     {10, "MACRO"},         {11, "DPIUP"},
    {12, "DPIDOWN"},     {13, "FORWARD", true}, {14, "BACKWARD", true}, {15, "OTFS"},
    {16, "SINGLEKEY"},   {17, "PROFILE"},     {18, "SCRUP"},         {19, "SCRDOWN"},
    {20, "DISABLE"},     {45, "DEFAULT"},     {46, "APPLICATION"},   {49, "TEMPDPI"},
    {50, "KEYMAP"},      {51, "INTERDEVICE"}, {52, "DPICYCLEUP"},    {53, "DPICYCLEDOWN"},
    {58, "SCRLEFT"},     {59, "SCRRIGHT"},    {61, "RPTSCRUP"},      {62, "RPTSCRDOWN"},
};
constexpr int kDisableCommand = 20;

constexpr WordRow kFunctions[] = {
    {11, "DPIUP"}, {12, "DPIDOWN"}, {15, "OTFS"}, {17, "PROFILE"},
    {49, "TEMPDPI"}, {52, "DPICYCLEUP"}, {53, "DPICYCLEDOWN"},
};

constexpr WordRow kMultimedia[] = {
    {2, "MUTEVOLUME"}, {3, "VOLUMEDOWN"}, {4, "VOLUMEUP"}, {5, "PREVTRACK"},
    {6, "PLAY", true}, {7, "PLAY"}, {8, "NEXTTRACK"}, {18, "MICVOLUMEUP"},
    {19, "MICVOLUMEDOWN"}, {20, "MUTEMIC"}, {21, "MUTEALL"},
};

constexpr WordRow kShortcuts[] = {
    {0, "COPY"}, {1, "CUT"}, {2, "PASTE"}, {3, "SCFORWARD"}, {4, "SCBACK"},
    {5, "TAKESCREENSHOT"}, {6, "SHOWDESKTOP"}, {7, "CLOSEAPP"}, {8, "SWITCHAPPS"},
    {9, "SPACELEFT"}, {10, "SPACERIGHT"},
};
constexpr int kUnknownShortcut = 255;

constexpr WordRow kLeds[] = {
    {1, "SWLED"},   {2, "DPILED"},  {3, "BATLED"},    {4, "LOGLED"},    {5, "BKLLED"},
    {6, "APMLED"},  {7, "MACLED"},  {8, "GAMLED"},    {9, "WCLED"},     {10, "UGLED"},
    {11, "SSLED"},  {12, "KMRLED"}, {13, "KMGLED"},   {14, "KMBLED"},   {15, "DGLLED"},
    {16, "RIGHTLED"}, {17, "LEFTLED"}, {18, "ALTLOGOLED"}, {30, "WASDLED"},
};

constexpr WordRow kLedEffects[] = {
    {0, "STATIC"}, {1, "BLINK"}, {2, "BREATHING"}, {3, "SWCONTROL"},
    {4, "SPECTRUM"}, {6, "REACTIVE"}, {7, "CUSTOM"}, {8, "WAVE"},
    {11, "RIPPLE"}, {12, "CUSTOM", true}, {13, "STARLIGHT"}, {14, "FIRE"},
};

struct TriggerRow
{
    std::string_view engineWord;
    std::string_view storedWord;
};

constexpr TriggerRow kTriggers[] = {
    {"AUTO", "AUTO"}, {"ONKEYPRESS", "KEYPRESS"}, {"AFTER", "ENDAFTER"}, {"NEVER", "NEVER"},
};

QString toQString(std::string_view word)
{
    return QString::fromLatin1(word.data(), qsizetype(word.size()));
}

bool matches(const QString &text, std::string_view word)
{
    return text == QLatin1StringView(word.data(), qsizetype(word.size()));
}

std::optional<QString> wordOf(std::span<const WordRow> rows, int number)
{
    for (const WordRow &row : rows) {
        if (row.number == number)
            return toQString(row.word);
    }
    return std::nullopt;
}

std::optional<int> numberOf(std::span<const WordRow> rows, const QString &word)
{
    if (word.isNull())
        return std::nullopt;
    for (const WordRow &row : rows) {
        if (!row.oneWay && matches(word, row.word))
            return row.number;
    }
    return std::nullopt;
}

} // namespace

QString QvVocabularyTables::getDpadString(quint8 number)
{
    return wordOf(kDpad, number).value_or(QStringLiteral(""));
}

quint8 QvVocabularyTables::getDpadHID(const QString &word)
{
    return quint8(numberOf(kDpad, word).value_or(0));
}

QString QvVocabularyTables::getQvKeyString(quint8 number)
{
    return wordOf(kQvKeys, number).value_or(QStringLiteral(""));
}

quint8 QvVocabularyTables::getQvKeyHID(const QString &word)
{
    return quint8(numberOf(kQvKeys, word).value_or(0));
}

QString QvVocabularyTables::getCommandString(quint8 number)
{
    return wordOf(kCommands, number).value_or(QStringLiteral("DISABLE"));
}

quint8 QvVocabularyTables::getCommand(const QString &word)
{
    return quint8(numberOf(kCommands, word).value_or(kDisableCommand));
}

std::optional<QString> QvVocabularyTables::getFunctionString(quint8 number)
{
    return wordOf(kFunctions, number);
}

quint8 QvVocabularyTables::getFunction(const QString &word)
{
    return quint8(numberOf(kFunctions, word).value_or(kDisableCommand));
}

std::optional<QString> QvVocabularyTables::getMultimediaString(qint32 number)
{
    return wordOf(kMultimedia, number);
}

qint32 QvVocabularyTables::getMultimediaValue(const QString &word)
{
    return numberOf(kMultimedia, word).value_or(0);
}

std::optional<QString> QvVocabularyTables::getShortcutString(quint16 number)
{
    return wordOf(kShortcuts, number);
}

quint16 QvVocabularyTables::getShortcutValue(const QString &word)
{
    return quint16(numberOf(kShortcuts, word).value_or(kUnknownShortcut));
}

std::optional<QString> QvVocabularyTables::getLEDString(qint32 number)
{
    return wordOf(kLeds, number);
}

qint32 QvVocabularyTables::getLEDID(const QString &word)
{
    return numberOf(kLeds, word).value_or(0);
}

std::optional<QString> QvVocabularyTables::getLEDEffectString(qint32 number)
{
    return wordOf(kLedEffects, number);
}

qint32 QvVocabularyTables::getLEDEffectID(const QString &word)
{
    return numberOf(kLedEffects, word).value_or(0);
}

std::optional<QString> QvVocabularyTables::getTriggerStringForXML(const QString &engineWord)
{
    for (const TriggerRow &row : kTriggers) {
        if (!engineWord.isNull() && matches(engineWord, row.engineWord))
            return toQString(row.storedWord);
    }
    return std::nullopt;
}

std::optional<QString> QvVocabularyTables::getTriggerStringForNative(const QString &storedWord)
{
    for (const TriggerRow &row : kTriggers) {
        if (!storedWord.isNull() && matches(storedWord, row.storedWord))
            return toQString(row.engineWord);
    }
    return std::nullopt;
}

} // namespace qv
