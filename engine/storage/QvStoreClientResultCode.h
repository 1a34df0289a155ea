#pragma once
// The integer result of the engine's store client operations.

namespace qv {

enum StoreClientResultCode : int {
    StoreClientResultDone = 0,
    StoreClientResultFailed = 1,           // the store refused, or the user object lacks the operation
    StoreClientResultNoUser = 2,           // no active (or local) user
    StoreClientResultNoDeviceSettings = 3, // no device settings were collected
    StoreClientResultNoStore = 4,          // the store is not loaded
    StoreClientResultNotFound = 5,         // nothing found, or nothing left after conversion
};

} // namespace qv
