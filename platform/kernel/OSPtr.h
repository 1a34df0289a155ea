#pragma once
// Owning handle to one reference of an OSObject: copying retains, dropping
// releases. adopt() takes over a reference the caller already has (a fresh
// object), retain() adds one.

#include <cstddef>
#include <type_traits>
#include <utility>

namespace qv::kernel {

template <class T>
class OSPtr
{
public:
    OSPtr() = default;
    OSPtr(std::nullptr_t) {}
    OSPtr(const OSPtr &other) : m_object(other.m_object) { if (m_object) m_object->retain(); }
    OSPtr(OSPtr &&other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U *, T *>>>
    OSPtr(const OSPtr<U> &other) : m_object(other.get()) { if (m_object) m_object->retain(); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U *, T *>>>
    OSPtr(OSPtr<U> &&other) noexcept : m_object(other.detach()) {}
    ~OSPtr() { if (m_object) m_object->release(); }

    OSPtr &operator=(OSPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    static OSPtr adopt(T *object) { OSPtr p; p.m_object = object; return p; }
    static OSPtr retain(T *object) { if (object) object->retain(); return adopt(object); }

    T *get() const { return m_object; }
    T *operator->() const { return m_object; }
    T &operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    void reset() { OSPtr().swap(*this); }
    // Hands the reference to the caller.
    T *detach() { return std::exchange(m_object, nullptr); }
    void swap(OSPtr &other) noexcept { std::swap(m_object, other.m_object); }

    friend bool operator==(const OSPtr &a, const OSPtr &b) { return a.m_object == b.m_object; }
    friend bool operator==(const OSPtr &a, std::nullptr_t) { return a.m_object == nullptr; }

private:
    T *m_object = nullptr;
};

// A new object with its first reference.
template <class T, class... Args>
OSPtr<T> OSMake(Args &&...args)
{
    return OSPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

template <class T, class U>
T *OSDynamicCast(U *object)
{
    return dynamic_cast<T *>(object);
}

template <class T, class U>
OSPtr<T> OSDynamicPtrCast(const OSPtr<U> &object)
{
    return OSPtr<T>::retain(dynamic_cast<T *>(object.get()));
}

} // namespace qv::kernel
