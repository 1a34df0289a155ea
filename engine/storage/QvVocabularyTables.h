#pragma once
// The words under which the store keeps what the engine holds as numbers:
// D-pad directions, paged keys, assignment commands, inter-device functions,
// multimedia keys, shortcuts, LEDs, lighting effects and lighting-layer
// trigger words. The words are a stored format shared with the cloud, so
// they are matched exactly and case-sensitively. Pure; any thread.

#include <QString>

#include <optional>

namespace qv {

class QvVocabularyTables
{
public:
    // D-pad directions; "" for an unknown number, 0 for an unknown word.
    [[nodiscard]] static QString getDpadString(quint8 number);
    [[nodiscard]] static quint8 getDpadHID(const QString &word);

    // Paged keys ("QvKeys"); "" for an unknown number, 0 for an unknown word.
    [[nodiscard]] static QString getQvKeyString(quint8 number);
    [[nodiscard]] static quint8 getQvKeyHID(const QString &word);

    // Assignment commands; "DISABLE" for an unknown number, 20 for an unknown word.
    [[nodiscard]] static QString getCommandString(quint8 number);
    [[nodiscard]] static quint8 getCommand(const QString &word);

    // Inter-device functions; no word for an unknown number, 20 for an unknown word.
    [[nodiscard]] static std::optional<QString> getFunctionString(quint8 number);
    [[nodiscard]] static quint8 getFunction(const QString &word);

    // Multimedia keys (parameter of command 57); 0 for an unknown word.
    [[nodiscard]] static std::optional<QString> getMultimediaString(qint32 number);
    [[nodiscard]] static qint32 getMultimediaValue(const QString &word);

    // Shortcuts (parameter of command 60); 255 for an unknown word.
    [[nodiscard]] static std::optional<QString> getShortcutString(quint16 number);
    [[nodiscard]] static quint16 getShortcutValue(const QString &word);

    // LEDs; 0 for an unknown word.
    [[nodiscard]] static std::optional<QString> getLEDString(qint32 number);
    [[nodiscard]] static qint32 getLEDID(const QString &word);

    // Lighting effects; 0 ("STATIC") for an unknown word.
    [[nodiscard]] static std::optional<QString> getLEDEffectString(qint32 number);
    [[nodiscard]] static qint32 getLEDEffectID(const QString &word);

    // Trigger words of lighting layers: the lighting engine's word to the
    // stored word and back; each direction knows only its own column.
    [[nodiscard]] static std::optional<QString> getTriggerStringForXML(const QString &engineWord);
    [[nodiscard]] static std::optional<QString> getTriggerStringForNative(const QString &storedWord);
};

} // namespace qv
