#include "platform/mountreader/mount_site.h"

#include <string>

#include "platform/culture.h"
#include "platform/mountreader/mount_read_error.h"

namespace corvane::platform {

namespace {

constexpr std::string_view kApplicationKey = "SOFTWARE\\Corvane\\Corvane Vexoro";

// Written so that a not-a-number fails the test too.
bool IsWithin(double value, double low, double high) { return value >= low && value <= high; }

}  // namespace

StoredSite StoredSiteFromIndi(const IndiGeographicCoordinates& coordinates) {
  if (!IsWithin(coordinates.latitudeDeg, -90.0, 90.0)) {
    throw MountReadError("the mount's latitude is outside -90..90: " + FormatShortest(coordinates.latitudeDeg));
  }
  if (!IsWithin(coordinates.eastLongitudeDeg, 0.0, 360.0)) {
    throw MountReadError("the mount's longitude is outside 0..360: " +
                         FormatShortest(coordinates.eastLongitudeDeg));
  }
  StoredSite site;
  site.latitudeDeg = coordinates.latitudeDeg;
  site.longitudeDeg =
      coordinates.eastLongitudeDeg > 180.0 ? coordinates.eastLongitudeDeg - 360.0 : coordinates.eastLongitudeDeg;
  return site;
}

void WriteStoredSite(RegistryStore& store, const StoredSite& site) {
  try {
    store.WriteString(kApplicationKey, "Latitude", FormatShortest(site.latitudeDeg));
    store.WriteString(kApplicationKey, "Longitude", FormatShortest(site.longitudeDeg));
  } catch (const std::exception& error) {
    throw MountReadError(std::string("cannot store the site: ") + error.what());
  }
}

}  // namespace corvane::platform
