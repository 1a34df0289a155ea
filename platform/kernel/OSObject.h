#pragma once
// Root of the driver framework's objects: an intrusive, thread-safe reference
// count and a class-name chain for matching by name. An object starts with
// one reference; the last release() runs free(), whose base form deletes the
// object. Subclasses that hold resources override free() and end it with
// super::free().

#include <atomic>
#include <string_view>

namespace qv::kernel {

class OSObject
{
public:
    static constexpr std::string_view kClassName = "OSObject";

    OSObject() = default;
    OSObject(const OSObject &) = delete;
    OSObject &operator=(const OSObject &) = delete;

    void retain() const;
    void release() const;
    // Adds a reference unless the last one is already being given back.
    [[nodiscard]] bool tryRetain() const;
    int getRetainCount() const;

    virtual std::string_view getClassName() const { return kClassName; }
    // True when this object is of the named class or derives from it.
    virtual bool isKindOfClass(std::string_view name) const { return name == kClassName; }

protected:
    virtual ~OSObject() = default;
    virtual void free();

private:
    mutable std::atomic<int> m_retainCount{1};
};

} // namespace qv::kernel

// Declares a framework class: its name for matching, its base as `super`.
#define QV_KERNEL_CLASS(Class, Base)                                                   \
public:                                                                                \
    static constexpr std::string_view kClassName = #Class;                             \
    std::string_view getClassName() const override { return kClassName; }             \
    bool isKindOfClass(std::string_view name) const override                           \
    {                                                                                  \
        return name == kClassName || Base::isKindOfClass(name);                        \
    }                                                                                  \
                                                                                       \
private:                                                                               \
    using super = Base;                                                                \
                                                                                       \
public:
