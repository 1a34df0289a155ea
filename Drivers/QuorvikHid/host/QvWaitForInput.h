#pragma once
// The wait the host's reader threads share: until their descriptor has
// something or their wake descriptor is signalled.

#include <cerrno>
#include <poll.h>

namespace qv {

// The descriptor's poll events; 0 once the wake descriptor is signalled or
// the wait fails.
inline short QvWaitForInput(int fd, int wakeFd)
{
    for (;;) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return 0;
        }
        return fds[1].revents ? short(0) : fds[0].revents;
    }
}

} // namespace qv
