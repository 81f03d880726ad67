#pragma once

#include <QStringList>

namespace vesnorweb {

// The command line of vesnor-web: without a command it serves; the publisher's commands create a
// signing key, sign files, print the public key and check a signature.
// Exit codes: 0 done, 1 runtime error, 2 usage error.
int SpustPrikazWebu(const QStringList& argumenty);

} // namespace vesnorweb
