#pragma once
// Opaque handles that the discovery finds and the links open: the device's
// HID service and its kernel-extension user-client connection. 0 is none.

#include <QtGlobal>

using QvServiceHandle = quint64;
using QvConnectionHandle = quint64;
