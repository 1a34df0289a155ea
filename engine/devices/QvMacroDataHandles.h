#pragma once
// The process's table of macro event buffers that travel with a macro data
// write. The write's 32-byte descriptor carries a handle into this table
// instead of buffer addresses: the table owns the buffers, a retried write
// finds them unchanged, and the writer only borrows them. The controller
// that queued the write releases its oldest handle when a write's answer
// arrives (records of one product run in order, so that write has finished
// or was dropped) and all of its handles when it goes away; a write whose
// handle is gone fails instead of touching freed memory. Thread-safe.

#include <QtGlobal>

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

class QvMacroDataHandles
{
public:
    // Bytes 12-15 of a descriptor that carries a handle at bytes 16-23.
    static constexpr quint32 kHandleTag = 0x484D5651;
    static constexpr std::size_t kTagOffset = 12;
    static constexpr std::size_t kHandleOffset = 16;

    struct Buffers
    {
        std::vector<quint8> eventIds;
        std::vector<qint32> values;
    };

    [[nodiscard]] static QvMacroDataHandles &shared();

    // Takes the buffers for an owner; the handle is never 0.
    [[nodiscard]] quint64 add(const void *owner, Buffers buffers);
    // The buffers of a live handle; nothing when it was released.
    [[nodiscard]] std::shared_ptr<const Buffers> find(quint64 handle) const;
    void releaseOldest(const void *owner);
    void releaseAll(const void *owner);
    [[nodiscard]] std::size_t count(const void *owner) const;

    // Descriptor fields of a handle.
    static void storeHandle(quint8 *descriptor, quint64 handle);
    // The handle of a descriptor; nothing (0) when it carries none.
    [[nodiscard]] static quint64 handleOf(const quint8 *descriptor);

private:
    mutable std::mutex _lock;
    quint64 _next = 1;
    std::map<quint64, std::shared_ptr<const Buffers>> _buffers;
    std::map<const void *, std::deque<quint64>> _byOwner;
};
