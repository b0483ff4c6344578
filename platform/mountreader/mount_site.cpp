#include "platform/mountreader/mount_site.h"

#include <optional>
#include <string>
#include <variant>

#include "platform/culture.h"
#include "platform/mountreader/mount_read_error.h"
#include "platform/paths.h"

namespace corvane::platform {

namespace {

// Written so that a not-a-number fails the test too.
bool IsWithin(double value, double low, double high) { return value >= low && value <= high; }

}  // namespace

StoredSite StoredSiteFromIndi(const IndiGeographicCoordinates& coordinates) {
  if (!IsWithin(coordinates.latitudeDeg, -90.0, 90.0)) {
    throw MountReadError("the mount's latitude is outside -90..90: " + FormatShortest(coordinates.latitudeDeg));
  }
  if (!IsWithin(coordinates.eastLongitudeDeg, 0.0, 360.0)) {
    throw MountReadError("the mount's longitude is outside 0..360: " + FormatShortest(coordinates.eastLongitudeDeg));
  }
  StoredSite site;
  site.latitudeDeg = coordinates.latitudeDeg;
  site.longitudeDeg =
      coordinates.eastLongitudeDeg > 180.0 ? coordinates.eastLongitudeDeg - 360.0 : coordinates.eastLongitudeDeg;
  return site;
}

void WriteStoredSite(RegistryStore& store, const StoredSite& site) {
  const std::optional<RegistryValue> previousLatitude =
      store.ReadValue(RegistryHive::CurrentUser, kApplicationKeyPath, "Latitude");
  try {
    store.WriteString(kApplicationKeyPath, "Latitude", FormatShortest(site.latitudeDeg));
  } catch (const std::exception& error) {
    throw MountReadError(std::string("cannot store the site: ") + error.what());
  }
  try {
    store.WriteString(kApplicationKeyPath, "Longitude", FormatShortest(site.longitudeDeg));
  } catch (const std::exception& error) {
    // A latitude without its longitude would pair with the old one at the next start: put the
    // old text back. The store cannot remove a value, so a latitude that was missing stays.
    if (previousLatitude && std::holds_alternative<std::string>(*previousLatitude)) {
      try {
        store.WriteString(kApplicationKeyPath, "Latitude", std::get<std::string>(*previousLatitude));
      } catch (const std::exception&) {
        // The longitude's failure is the one to report.
      }
    }
    throw MountReadError(std::string("cannot store the site: ") + error.what());
  }
}

}  // namespace corvane::platform
