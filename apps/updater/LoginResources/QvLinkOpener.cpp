#include "apps/updater/LoginResources/QvLinkOpener.h"

#include "apps/updater/LoginResources/QvAccountLinks.h"

namespace qv::updater {

void QvLinkOpener::didClickTextFieldWithLink(const std::optional<QString> &link)
{
    if (link)
        (void)QvAccountLinks::open(*link);
}

} // namespace qv::updater
