#pragma once
// Asks an INDI server for the site of its connected telescope, through Debian's INDI client
// library. Only reads: it never connects, disconnects or changes a device.

#include <chrono>

#include "platform/mountreader/indi_server_address.h"
#include "platform/mountreader/mount_site.h"

namespace corvane::platform {

struct IndiSiteQueryLimits {
  // The longest wait for the server's host name to be looked up.
  std::chrono::milliseconds hostLookup{3000};
  // The longest wait for the server to accept the connection.
  std::chrono::milliseconds connection{3000};
  // The server has told all its devices once no new property was defined for this long.
  std::chrono::milliseconds quietAfterLastDefinition{2000};
  // The longest wait from the start of the query to an answer.
  std::chrono::milliseconds total{8000};
};

// The GEOGRAPHIC_COORD values that a connected telescope (a device whose driver interface says
// telescope, with CONNECTION at CONNECT) sent while it was connected; of several such telescopes,
// the first the server told of. Raises MountReadError naming why no such values came within the
// limits: a host without an address, no server, the connection lost, no telescope, no connected
// one, no coordinates.
IndiGeographicCoordinates QueryMountCoordinates(const IndiServerAddress& address,
                                                const IndiSiteQueryLimits& limits = {});

}  // namespace corvane::platform
