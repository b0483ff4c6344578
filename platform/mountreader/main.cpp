// CorvaneModule03: reads the site from the connected INDI telescope into the program's settings
// store. Exit code 0 only once "Latitude" and "Longitude" are both written; otherwise a non-zero
// code, nothing written, and one line on standard error saying why.

#include <cstdio>
#include <exception>

#include "platform/mountreader/indi_site_query.h"
#include "platform/mountreader/mount_site.h"
#include "platform/registry_store.h"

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
