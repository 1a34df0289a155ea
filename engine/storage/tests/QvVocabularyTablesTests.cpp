// Each word table both ways, with its aliases and defaults.
#include "engine/storage/QvVocabularyTables.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace QvVocabularyTablesTests {

using T = QvVocabularyTables;

// A row of a table; a one-way row is only known from number to word.
struct Row
{
    int number;
    const char *word;
    bool oneWay = false;
};

QString w(const char *word)
{
    return QString::fromLatin1(word);
}

// Both directions of every row: the number gives the word, and the word of
// a two-way row gives the number back.
template <typename ToWord, typename ToNumber>
void expectBothWays(const std::vector<Row> &rows, ToWord toWord, ToNumber toNumber)
{
    for (const Row &row : rows) {
        EXPECT_EQ(toWord(row.number), w(row.word)) << row.number;
        if (!row.oneWay) {
            EXPECT_EQ(toNumber(w(row.word)), row.number) << row.word;
        }
    }
}

TEST(VocabularyTables, DpadDirections)
{
    const std::vector<Row> rows = {
        {79, "RIGHT"}, {80, "LEFT"}, {81, "DOWN"}, {82, "UP"},
        {232, "UL"}, {233, "UR"}, {234, "LL"}, {235, "LR"},
    };
    expectBothWays(rows, [](int n) { return T::getDpadString(quint8(n)); }, T::getDpadHID);
    // An unknown number gives the empty word, not an absent one.
    const QString unknown = T::getDpadString(83);
    EXPECT_TRUE(unknown.isEmpty());
    EXPECT_FALSE(unknown.isNull());
    EXPECT_EQ(T::getDpadHID(w("up")), 0);
    EXPECT_EQ(T::getDpadHID(QString()), 0);
}

TEST(VocabularyTables, PagedKeys)
{
    const std::vector<Row> rows = {
        {32, "DKMM1"}, {33, "DKMM2"}, {34, "DKMM3"}, {35, "DKMM4"}, {36, "DKMM5"},
        {37, "DKMM6"}, {38, "DKMM7"}, {39, "DKMM8"}, {40, "DKMM9"}, {41, "DKMM10"},
        {42, "DKMM11"}, {43, "DKMM12"}, {81, "DKMM13"},
    };
    expectBothWays(rows, [](int n) { return T::getQvKeyString(quint8(n)); }, T::getQvKeyHID);
    EXPECT_EQ(T::getQvKeyString(44), w(""));
    EXPECT_EQ(T::getQvKeyString(31), w(""));
    EXPECT_EQ(T::getQvKeyHID(w("DKMM14")), 0);
    EXPECT_EQ(T::getQvKeyHID(w("dkmm1")), 0);
}

TEST(VocabularyTables, AssignmentCommands)
{
    const std::vector<Row> rows = {
        {1, "CLICK"},       {2, "RTCLICK"},        {3, "SCROLL"},          {4, "FORWARD"},
        {5, "BACKWARD"},    {9, "DBLCLICK"},       {10, "MACRO"},          {11, "DPIUP"},
        {12, "DPIDOWN"},    {13, "FORWARD", true}, {14, "BACKWARD", true}, {15, "OTFS"},
        {16, "SINGLEKEY"},  {17, "PROFILE"},       {18, "SCRUP"},          {19, "SCRDOWN"},
        {20, "DISABLE"},    {45, "DEFAULT"},       {46, "APPLICATION"},    {49, "TEMPDPI"},
        {50, "KEYMAP"},     {51, "INTERDEVICE"},   {52, "DPICYCLEUP"},     {53, "DPICYCLEDOWN"},
        {58, "SCRLEFT"},    {59, "SCRRIGHT"},      {61, "RPTSCRUP"},       {62, "RPTSCRDOWN"},
    };
    expectBothWays(rows, [](int n) { return T::getCommandString(quint8(n)); }, T::getCommand);

    // Numbers without a word, among them the multimedia (57) and shortcut
    // (60) commands, are stored as "DISABLE".
    for (int n : {0, 6, 7, 8, 21, 30, 44, 47, 48, 54, 55, 56, 57, 60, 63, 100, 255})
        EXPECT_EQ(T::getCommandString(quint8(n)), w("DISABLE")) << n;
    EXPECT_EQ(T::getCommand(w("forward")), 20);
    EXPECT_EQ(T::getCommand(w("VOLUMEUP")), 20);
    EXPECT_EQ(T::getCommand(QString()), 20);
}

TEST(VocabularyTables, InterDeviceFunctions)
{
    const std::vector<Row> rows = {
        {11, "DPIUP"}, {12, "DPIDOWN"}, {15, "OTFS"}, {17, "PROFILE"},
        {49, "TEMPDPI"}, {52, "DPICYCLEUP"}, {53, "DPICYCLEDOWN"},
    };
    expectBothWays(rows, [](int n) { return T::getFunctionString(quint8(n)).value_or(w("?")); },
                   T::getFunction);
    for (int n : {0, 1, 10, 16, 20, 50, 51, 83})
        EXPECT_EQ(T::getFunctionString(quint8(n)), std::nullopt) << n;
    // Command words outside the function table are unknown here.
    for (const char *word : {"CLICK", "KEYMAP", "MACRO", "DISABLE", "dpiup"})
        EXPECT_EQ(T::getFunction(w(word)), 20) << word;
}

TEST(VocabularyTables, MultimediaKeys)
{
    const std::vector<Row> rows = {
        {2, "MUTEVOLUME"}, {3, "VOLUMEDOWN"}, {4, "VOLUMEUP"}, {5, "PREVTRACK"},
        {6, "PLAY", true}, {7, "PLAY"},       {8, "NEXTTRACK"}, {18, "MICVOLUMEUP"},
        {19, "MICVOLUMEDOWN"}, {20, "MUTEMIC"}, {21, "MUTEALL"},
    };
    expectBothWays(rows, [](int n) { return T::getMultimediaString(n).value_or(w("?")); },
                   T::getMultimediaValue);
    for (int n : {-1, 0, 1, 9, 17, 22, 99})
        EXPECT_EQ(T::getMultimediaString(n), std::nullopt) << n;
    EXPECT_EQ(T::getMultimediaValue(w("PLAY")), 7);
    EXPECT_EQ(T::getMultimediaValue(w("COPY")), 0);
}

TEST(VocabularyTables, Shortcuts)
{
    const std::vector<Row> rows = {
        {0, "COPY"}, {1, "CUT"}, {2, "PASTE"}, {3, "SCFORWARD"}, {4, "SCBACK"},
        {5, "TAKESCREENSHOT"}, {6, "SHOWDESKTOP"}, {7, "CLOSEAPP"}, {8, "SWITCHAPPS"},
        {9, "SPACELEFT"}, {10, "SPACERIGHT"},
    };
    expectBothWays(rows, [](int n) { return T::getShortcutString(quint16(n)).value_or(w("?")); },
                   T::getShortcutValue);
    for (int n : {11, 255, 65535})
        EXPECT_EQ(T::getShortcutString(quint16(n)), std::nullopt) << n;
    EXPECT_EQ(T::getShortcutValue(w("copy")), 255);
    EXPECT_EQ(T::getShortcutValue(QString()), 255);
}

TEST(VocabularyTables, Leds)
{
    const std::vector<Row> rows = {
        {1, "SWLED"},   {2, "DPILED"},  {3, "BATLED"},    {4, "LOGLED"},    {5, "BKLLED"},
        {6, "APMLED"},  {7, "MACLED"},  {8, "GAMLED"},    {9, "WCLED"},     {10, "UGLED"},
        {11, "SSLED"},  {12, "KMRLED"}, {13, "KMGLED"},   {14, "KMBLED"},   {15, "DGLLED"},
        {16, "RIGHTLED"}, {17, "LEFTLED"}, {18, "ALTLOGOLED"}, {30, "WASDLED"},
    };
    expectBothWays(rows, [](int n) { return T::getLEDString(n).value_or(w("?")); }, T::getLEDID);
    for (int n : {-1, 0, 19, 25, 29, 31})
        EXPECT_EQ(T::getLEDString(n), std::nullopt) << n;
    EXPECT_EQ(T::getLEDID(w("LogoLED")), 0);
}

TEST(VocabularyTables, LightingEffects)
{
    const std::vector<Row> rows = {
        {0, "STATIC"},   {1, "BLINK"},     {2, "BREATHING"},      {3, "SWCONTROL"},
        {4, "SPECTRUM"}, {6, "REACTIVE"},  {7, "CUSTOM"},         {8, "WAVE"},
        {11, "RIPPLE"},  {12, "CUSTOM", true}, {13, "STARLIGHT"}, {14, "FIRE"},
    };
    expectBothWays(rows, [](int n) { return T::getLEDEffectString(n).value_or(w("?")); }, T::getLEDEffectID);
    for (int n : {-1, 5, 9, 10, 15})
        EXPECT_EQ(T::getLEDEffectString(n), std::nullopt) << n;
    // An unknown word reads as "STATIC".
    EXPECT_EQ(T::getLEDEffectID(w("SPECTRUM CYCLING")), 0);
    EXPECT_EQ(T::getLEDEffectID(w("CUSTOM")), 7);
}

TEST(VocabularyTables, TriggerWordsKnowOnlyTheirOwnColumn)
{
    const std::pair<const char *, const char *> rows[] = {
        {"AUTO", "AUTO"}, {"ONKEYPRESS", "KEYPRESS"}, {"AFTER", "ENDAFTER"}, {"NEVER", "NEVER"},
    };
    for (const auto &[engineWord, storedWord] : rows) {
        EXPECT_EQ(T::getTriggerStringForXML(w(engineWord)), w(storedWord));
        EXPECT_EQ(T::getTriggerStringForNative(w(storedWord)), w(engineWord));
    }
    EXPECT_EQ(T::getTriggerStringForXML(w("KEYPRESS")), std::nullopt);
    EXPECT_EQ(T::getTriggerStringForXML(w("ENDAFTER")), std::nullopt);
    EXPECT_EQ(T::getTriggerStringForNative(w("ONKEYPRESS")), std::nullopt);
    EXPECT_EQ(T::getTriggerStringForNative(w("AFTER")), std::nullopt);
    EXPECT_EQ(T::getTriggerStringForXML(w("auto")), std::nullopt);
    EXPECT_EQ(T::getTriggerStringForXML(QString()), std::nullopt);
}

} // namespace QvVocabularyTablesTests
} // namespace qv
