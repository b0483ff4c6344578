// CorvaneModule03: reads the site from the connected INDI telescope into the program's settings
// store. Exit code 0 only once "Latitude" and "Longitude" are both written; otherwise a non-zero
// code, nothing written, and one line on standard error saying why.

#include <cstdio>
#include <exception>

#include "platform/mountreader/indi_site_query.h"
#include "platform/mountreader/mount_site.h"
#include "platform/registry_store.h"

#if defined(__SANITIZE_ADDRESS__)
// Debian's libindiclient 1.9.9 keeps its devices and properties in a cycle of shared pointers that
// outlives disconnectServer(), even for a client that only connects and disconnects.
extern "C" const char* __lsan_default_suppressions() { return "leak:libindiclient.so\n"; }
// The summary of suppressions would be a second line on standard error.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

int main() {
  using namespace corvane::platform;
  try {
    const IndiServerAddress address = IndiServerAddressFromEnvironment();
    const StoredSite site = StoredSiteFromIndi(QueryMountCoordinates(address));
    RegistryStore store = RegistryStore::ForThisUser();
    WriteStoredSite(store, site);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "CorvaneModule03: %s\n", error.what());
  }
  return 1;
}
