#pragma once
// What a cloud client's user implements to hear its replies: one CloudReply
// a request, delivered by value on the main thread.

#include <QVariantMap>

namespace qv::sdk {

class QvPelluxStorageControllerDelegate
{
public:
    virtual ~QvPelluxStorageControllerDelegate() = default;
    virtual void didReceiveResponse(const QVariantMap &reply) = 0;
};

} // namespace qv::sdk
