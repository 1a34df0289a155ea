#include "platform/input/UinputSyntheticInput.h"

#include "platform/input/MacKeyCodes.h"

#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>

#include <cerrno>
#include <cstring>

namespace qv::input {

namespace {

struct EvdevDeleter
{
    void operator()(libevdev *device) const { libevdev_free(device); }
};
struct UinputDeleter
{
    void operator()(libevdev_uinput *device) const { libevdev_uinput_destroy(device); }
};

} // namespace

struct UinputSyntheticInput::Handles
{
    std::unique_ptr<libevdev, EvdevDeleter> device;
    std::unique_ptr<libevdev_uinput, UinputDeleter> uinput;
};

std::shared_ptr<UinputSyntheticInput> UinputSyntheticInput::shared()
{
    static std::mutex lock;
    static std::shared_ptr<UinputSyntheticInput> device;
    std::lock_guard guard(lock);
    if (!device)
        device = std::make_shared<UinputSyntheticInput>();
    return device;
}

UinputSyntheticInput::UinputSyntheticInput(const QString &name)
{
    std::unique_ptr<libevdev, EvdevDeleter> device(libevdev_new());
    if (!device) {
        _error = QStringLiteral("no memory for the input device");
        return;
    }
    const QByteArray utf8 = name.toUtf8();
    libevdev_set_name(device.get(), utf8.constData());
    libevdev_enable_event_type(device.get(), EV_KEY);
    for (quint16 mac = 0; mac < 128; ++mac) {
        if (const quint16 key = linuxKeyOfMacKeyCode(mac))
            libevdev_enable_event_code(device.get(), EV_KEY, key, nullptr);
    }
    for (quint8 type = 0; type < 32; ++type) {
        if (const quint16 key = linuxKeyOfSystemKeyType(type))
            libevdev_enable_event_code(device.get(), EV_KEY, key, nullptr);
    }
    for (quint8 button = 0; const quint16 code = linuxButtonOfMouseButton(button); ++button)
        libevdev_enable_event_code(device.get(), EV_KEY, code, nullptr);
    libevdev_enable_event_type(device.get(), EV_REL);
    for (const unsigned code : {REL_X, REL_Y, REL_WHEEL, REL_HWHEEL})
        libevdev_enable_event_code(device.get(), EV_REL, code, nullptr);

    libevdev_uinput *uinput = nullptr;
    const int status = libevdev_uinput_create_from_device(device.get(), LIBEVDEV_UINPUT_OPEN_MANAGED, &uinput);
    if (status != 0) {
        _error = QStringLiteral("cannot create the uinput device: %1").arg(QString::fromLocal8Bit(std::strerror(-status)));
        return;
    }
    _handles = std::make_unique<Handles>();
    _handles->device = std::move(device);
    _handles->uinput.reset(uinput);
}

UinputSyntheticInput::~UinputSyntheticInput() = default;

bool UinputSyntheticInput::isOpen() const
{
    std::lock_guard guard(_lock);
    return _handles != nullptr;
}

int UinputSyntheticInput::post(std::span<const SyntheticInputEvent> events)
{
    std::lock_guard guard(_lock);
    if (!_handles)
        return kNoDevice;
    for (const SyntheticInputEvent &event : events) {
        const int status = libevdev_uinput_write_event(_handles->uinput.get(), event.type, event.code, event.value);
        if (status != 0)
            return -status;
    }
    const int status = libevdev_uinput_write_event(_handles->uinput.get(), EV_SYN, SYN_REPORT, 0);
    return status != 0 ? -status : 0;
}

QString UinputSyntheticInput::devnode() const
{
    std::lock_guard guard(_lock);
    if (!_handles)
        return {};
    const char *node = libevdev_uinput_get_devnode(_handles->uinput.get());
    return node ? QString::fromLocal8Bit(node) : QString();
}

} // namespace qv::input
