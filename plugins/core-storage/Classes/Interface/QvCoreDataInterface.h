#pragma once
// The store plug-in's principal class: the root object of the loaded bundle,
// with no state of its own. It holds the process's one storage object in a
// static slot, made on the first successful call; every instance answers
// from the same slot.

#include "plugins/core-storage/Classes/Interface/QvCoreDataInterfaceProtocol.h"

#include <QObject>

#include <memory>

namespace qv {

class QvCoreDataInterface : public QObject, public QvCoreDataInterfaceProtocol
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QvCoreDataInterfaceProtocol_iid FILE "QvCoreStorage.json")
    Q_INTERFACES(qv::QvCoreDataInterfaceProtocol)

public:
    // The storage object on the process's store engine; the same one until
    // deleteSharedObject(). None when the store cannot be opened: nothing is
    // kept then, and the next call tries again.
    std::shared_ptr<QvCoreDataStorageProtocol> sharedQvCoreDataStorage() override;
    // Empties the slot; holders keep their reference, and the next call makes
    // a new object.
    static void deleteSharedObject();
};

} // namespace qv
