#pragma once
// What a service controller asks of its dispatcher: to run a reply's parse
// job on the client's parse queue. The one method of every controller's
// delegate protocol (QvLoginControllerDelegate, ...).

#include <functional>

namespace qv::sdk {

class QvControllerDelegate
{
public:
    using Job = std::function<void()>;

    virtual ~QvControllerDelegate() = default;
    virtual void addOperationToQueue(Job job) = 0;
};

} // namespace qv::sdk
