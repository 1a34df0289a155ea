#include "engine/devices/QvMacroDataHandles.h"

#include <cstring>

QvMacroDataHandles &QvMacroDataHandles::shared()
{
    static QvMacroDataHandles *table = new QvMacroDataHandles; // never freed: writers may run until exit
    return *table;
}

quint64 QvMacroDataHandles::add(const void *owner, Buffers buffers)
{
    std::lock_guard guard(_lock);
    const quint64 handle = _next++;
    _buffers.emplace(handle, std::make_shared<const Buffers>(std::move(buffers)));
    _byOwner[owner].push_back(handle);
    return handle;
}

std::shared_ptr<const QvMacroDataHandles::Buffers> QvMacroDataHandles::find(quint64 handle) const
{
    std::lock_guard guard(_lock);
    const auto found = _buffers.find(handle);
    return found == _buffers.end() ? nullptr : found->second;
}

void QvMacroDataHandles::releaseOldest(const void *owner)
{
    std::lock_guard guard(_lock);
    const auto found = _byOwner.find(owner);
    if (found == _byOwner.end())
        return;
    _buffers.erase(found->second.front());
    found->second.pop_front();
    if (found->second.empty())
        _byOwner.erase(found);
}

void QvMacroDataHandles::releaseAll(const void *owner)
{
    std::lock_guard guard(_lock);
    const auto found = _byOwner.find(owner);
    if (found == _byOwner.end())
        return;
    for (const quint64 handle : found->second)
        _buffers.erase(handle);
    _byOwner.erase(found);
}

std::size_t QvMacroDataHandles::count(const void *owner) const
{
    std::lock_guard guard(_lock);
    const auto found = _byOwner.find(owner);
    return found == _byOwner.end() ? 0 : found->second.size();
}

void QvMacroDataHandles::storeHandle(quint8 *descriptor, quint64 handle)
{
    const quint32 tag = kHandleTag;
    std::memcpy(descriptor + kTagOffset, &tag, sizeof tag);
    std::memcpy(descriptor + kHandleOffset, &handle, sizeof handle);
}

quint64 QvMacroDataHandles::handleOf(const quint8 *descriptor)
{
    quint32 tag = 0;
    std::memcpy(&tag, descriptor + kTagOffset, sizeof tag);
    if (tag != kHandleTag)
        return 0;
    quint64 handle = 0;
    std::memcpy(&handle, descriptor + kHandleOffset, sizeof handle);
    return handle;
}
