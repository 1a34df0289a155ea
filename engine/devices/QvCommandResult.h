#pragma once
// Result codes of device commands: 0 for success, 242 to 255 for the
// failures of the command pipeline. Every platform method, transport call and
// dispatcher path answers one of them; they travel as plain integers.

namespace QvCommandResult {

enum Code : int {
    success = 0,
    deviceBusy = 242,          // no final status within the polling limit
    replyTooLong = 243,        // multi-packet answer longer than the reply holds
    transactionMismatch = 244, // answer of another transaction
    missingBuffer = 245,       // no parameter or reply buffer where one is needed
    unknownCommand = 246,      // unknown command within a known class
    unknownCommandClass = 247, // unknown class for the platform
    unknownPlatformMark = 248, // internal mark only, never returned
    noPlatform = 249,          // no device, or no platform class for the number
    notAttached = 250,         // the device is not attached
    unused = 251,
    sendFailed = 252,          // no link, or the transport refused the write
    deviceFailure = 253,       // a read failed or the device reported a failure
    openFailed = 254,          // the HID interface could not be opened
    invalidPacket = 255,       // bad packet arguments, or no Bluetooth LE answer in time
};

} // namespace QvCommandResult
