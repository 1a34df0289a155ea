#pragma once
// What the on-board macro synchronisation keeps per product: the macro
// being written into the device (name, number, the awaited delete and
// event write, the events) and the progress of a fetch of every on-board
// macro. Read and written from the main thread and from the products'
// command-queue workers: every step runs under one lock, and works on a
// copy it takes out, never calling out while the lock is held.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

#include <mutex>
#include <optional>

struct QvPendingOnBoardMacro
{
    std::optional<QString> pendingMacroName; // once set only ever replaced
    qint32 pendingMacroId = 0;
    bool pendingMacroDelete = false;
    bool pendingMacroData = false;
    QVariantList pendingMacroSequence;
};

struct QvOnBoardMacroFetch
{
    enum class Phase {
        Counting,     // the count is asked
        Listing,      // the number list is asked
        ReadingNames, // names and events are queued
        Stored,       // every name came: the stored macros were replaced
    };
    Phase phase = Phase::Counting;
    QList<int> numbers;
    QHash<int, QString> names;
};

class QvOnBoardMacroState
{
public:
    // Runs step on the product's pending macro under the lock.
    template<typename Step>
    decltype(auto) pending(int productId, Step &&step)
    {
        std::lock_guard guard(_lock);
        return step(_pending[productId]);
    }

    // Runs step on the product's fetch (none when no fetch was started)
    // under the lock.
    template<typename Step>
    decltype(auto) fetch(int productId, Step &&step)
    {
        std::lock_guard guard(_lock);
        const auto it = _fetches.find(productId);
        return step(it == _fetches.end() ? nullptr : &it.value());
    }
    void startFetch(int productId)
    {
        std::lock_guard guard(_lock);
        _fetches.insert(productId, QvOnBoardMacroFetch {});
    }
    void endFetch(int productId)
    {
        std::lock_guard guard(_lock);
        _fetches.remove(productId);
    }

private:
    std::mutex _lock;
    QHash<int, QvPendingOnBoardMacro> _pending;
    QHash<int, QvOnBoardMacroFetch> _fetches;
};
