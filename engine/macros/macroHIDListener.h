#pragma once
// Records what the user types and clicks into macro sequence items, or
// captures the next key (with its modifiers) for an assignment. Input is
// open only while a recording or capture runs and closed when it ends. One
// run at a time in the whole process: a start while another recorder runs
// is refused. Each recorded event is announced on the user's session bus as
// "MacroSequence<product id>" {"messagesArray": its display lines}; a
// captured key as "SingleKeyEvent<product id>" (plus 777 when editing) or
// "SingleKeyEventOTF<product id>" {"singleKey", "singleKeyModif"}. Owned by
// one device manager; used on the thread that starts the runs, whose event
// loop delivers the input.

#include "engine/macros/MacroRecordingState.h"
#include "platform/input/InputSource.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <array>
#include <memory>
#include <vector>

class macroHIDListener
{
public:
    using Poster = MacroRecordingState::Poster;

    static constexpr int kInputUnavailable = 5;

    // Announcements go to the poster; by default to the session bus.
    explicit macroHIDListener(qv::input::InputSource &source, Poster poster = {});
    ~macroHIDListener(); // stops a run of this recorder
    macroHIDListener(const macroHIDListener &) = delete;
    macroHIDListener &operator=(const macroHIDListener &) = delete;

    // A macro recording; the macro name is not used. 0, or 5 when the mouse
    // input cannot be opened or another recorder runs. A second start on a
    // running recorder starts the recording afresh and opens nothing again.
    [[nodiscard]] int startListenCallerProductID(quint16 productID, const QString &macroName, qint32 macroDelay,
                                                 bool toShowDelay);
    // A recording announced with product id 0, waits in real time.
    [[nodiscard]] int startListenOTF();
    // Captures keys of every keyboard, or only of the product's own keyboard
    // on the fly. 0, or 5 when the keyboard input cannot be opened or
    // another recorder runs.
    [[nodiscard]] int startListenSingle(quint16 productID, bool isOTF);
    // The next capture is an assignment edit.
    void turnEditToggle();
    // End the recording (eventArray then holds it) or the capture. 0.
    int stopListen();
    int stopSingleKey();

    [[nodiscard]] const QVariantList &eventArray() const { return _eventArray; }
    void setEventArray(const QVariantList &items) { _eventArray = items; }
    [[nodiscard]] bool isRunning() const { return _isRunning; }

    // Opens the matching keyboards or mice of the current run; 5 when their
    // input cannot be reached.
    int openKeyboardHID(bool single);
    int openMouseHID();

private:
    enum class Mode { none, recording, singleKey };
    enum class Handler { single, internalSingle, keyboard, model, internal };

    void keyboardReport(Handler handler, int stack, int result, QByteArrayView report);
    void mouseReport(int result, QByteArrayView report);
    void recordKeys(Handler handler, QList<quint32> &previous, const QList<quint32> &current);
    void announceSingleKey(Handler handler, quint8 modifiers, quint8 firstSlot);
    void removed();
    void closeRun();

    qv::input::InputSource &m_source;
    Poster m_poster;
    Mode m_mode = Mode::none;

    std::unique_ptr<qv::input::InputManager> myHIDmanager;
    std::unique_ptr<qv::input::InputManager> myMouseHIDManager;
    // Every device opened in this run; the last of each kind is remembered.
    std::vector<std::unique_ptr<qv::input::InputDevice>> m_devices;
    qv::input::InputDevice *myInternalKeyDevRef = nullptr;
    qv::input::InputDevice *myExternalKeyDevRef = nullptr;
    qv::input::InputDevice *myMouseDevRef = nullptr;
    bool _isRunning = false;
    QVariantList _eventArray;
    std::vector<QList<quint32>> stacksArray; // previous keys of each ordinary keyboard
    quint32 numStacks = 0;
    // Each report as the handlers read it: cut to 10 bytes, zeros after it.
    std::array<quint8, 10> internalReport {};
};
