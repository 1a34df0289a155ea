#pragma once
// A FIFO on a list: queue() appends, dequeue() takes the first element out
// and hands it to the caller.

#include <QList>

#include <optional>
#include <utility>

class QvArrayQueue
{
public:
    template<typename T, typename U>
    static void queue(QList<T> &list, U &&object)
    {
        list.append(std::forward<U>(object));
    }

    // Nothing for an empty list, which stays empty.
    template<typename T>
    [[nodiscard]] static std::optional<T> dequeue(QList<T> &list)
    {
        if (list.isEmpty())
            return std::nullopt;
        return list.takeFirst();
    }
};
