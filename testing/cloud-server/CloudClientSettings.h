#pragma once
// Points the cloud client of the process at a running test cloud service.

#include "testing/cloud-server/CloudServerProcess.h"

namespace qv::cloudserver {

enum class FeedbackHost { Unchanged, TheService };

// Writes the client's settings: the service's address as the API host (and
// as the feedback host when asked) and the CA that signed its certificate.
// False when a setting could not be written.
[[nodiscard]] bool pointCloudClientAt(const CloudServerProcess &server,
                                      FeedbackHost feedback = FeedbackHost::Unchanged);

} // namespace qv::cloudserver
