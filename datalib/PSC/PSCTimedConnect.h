// The last step of a non-blocking TCP connect shared by the quote sessions: start the connect
// to an address already filled in and wait for it at most a limit. Any thread.
#pragma once

#include "platform/WinTypes.h"

struct sockaddr_in;

namespace PSC {

// The connected descriptor, or -1 (with fd closed) when the server is not there in time.
int FinishTimedConnect(int fd, const sockaddr_in& target, DWORD limitMs);

}  // namespace PSC
