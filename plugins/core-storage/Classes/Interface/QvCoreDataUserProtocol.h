#pragma once
// The service object of the active cloud user, as the storage object hands it
// out. Shared between the storage object and the clients that obtained it;
// once invalid it stays invalid and refuses every operation.

#include <QString>

namespace qv {

class QvCoreDataUserProtocol
{
public:
    virtual ~QvCoreDataUserProtocol() = default;

    // The bound user name.
    virtual QString username() const = 0;
    // True while the bound user exists and is the active one; looks it up.
    virtual bool isValid() = 0;
};

} // namespace qv
