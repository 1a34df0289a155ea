#pragma once
// The contract of the store plug-in's principal class: the bundle's root
// object hands out the process's one storage object.

#include "plugins/core-storage/Classes/Interface/QvCoreDataStorageProtocol.h"

#include <QtPlugin>

#include <memory>

#define QvCoreDataInterfaceProtocol_iid "com.quorvikhub.QvCoreStorage.QvCoreDataInterfaceProtocol/1.0"

namespace qv {

class QvCoreDataInterfaceProtocol
{
public:
    virtual ~QvCoreDataInterfaceProtocol() = default;
    // The process's storage object, made on the first call; none when the
    // store cannot be opened (a later call tries again).
    virtual std::shared_ptr<QvCoreDataStorageProtocol> sharedQvCoreDataStorage() = 0;
};

} // namespace qv

Q_DECLARE_INTERFACE(qv::QvCoreDataInterfaceProtocol, QvCoreDataInterfaceProtocol_iid)
