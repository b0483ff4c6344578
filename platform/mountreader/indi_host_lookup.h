#pragma once
// The INDI server's host name turned into an address before the client library sees it: the
// library looks names up with a call that no timeout reaches, and aborts the process when it is
// torn down while that call still waits on a name server that does not answer.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace corvane::platform {

// The host's first IPv4 address as dotted text, or nothing when it has none. May block for as
// long as the system's resolver takes.
using HostLookup = std::function<std::optional<std::string>(const std::string& host)>;

// The system's resolver, IPv4 only, as the client library itself connects.
std::optional<std::string> LookUpIpv4Address(const std::string& host);

// Runs the lookup on a thread of its own and waits for it at most `limit`; a lookup still running
// then is left to finish on its own. Raises MountReadError when the host has no address or the
// lookup did not answer in time.
std::string LookUpIndiHost(const std::string& host, std::chrono::milliseconds limit,
                           const HostLookup& lookup = LookUpIpv4Address);

}  // namespace corvane::platform
