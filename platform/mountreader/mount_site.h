#pragma once
// The site as a mount reports it over INDI, and as the program stores it.

#include "platform/registry_store.h"

namespace corvane::platform {

// The values of a telescope's GEOGRAPHIC_COORD property.
//   latitudeDeg       LAT, degrees north, −90..90
//   eastLongitudeDeg  LONG, degrees east, 0..360 as INDI defines it
struct IndiGeographicCoordinates {
  double latitudeDeg = 0;
  double eastLongitudeDeg = 0;
};

// The site in the program's convention: longitude −180..180, east positive.
struct StoredSite {
  double latitudeDeg = 0;
  double longitudeDeg = 0;
};

// Folds the longitude above 180 to the west (350 gives −10, 360 gives 0). Raises MountReadError
// when a value lies outside its INDI range or is not a number.
StoredSite StoredSiteFromIndi(const IndiGeographicCoordinates& coordinates);

// Writes "Latitude" and then "Longitude" into the application key as shortest round-trip text.
// Raises MountReadError when a write fails; when only the longitude's fails, the latitude's old
// text is written back.
void WriteStoredSite(RegistryStore& store, const StoredSite& site);

}  // namespace corvane::platform
