// The site as the reader takes it from INDI and stores it.

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <utility>

#include "platform/mountreader/mount_read_error.h"
#include "platform/mountreader/mount_site.h"
#include "tests/mountreader/stored_value_text.h"
#include "tests/support/temporary_folder.h"

namespace corvane::platform {
namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

TEST(StoredSiteFromIndi, FoldsEastLongitudeAboveHalfCircleToTheWest) {
  struct Case {
    double latitude, eastLongitude, expectedLongitude;
  };
  const Case cases[] = {
      {52.25, 13.5, 13.5}, {-33.875, 350, -10},         {10, 180, 180}, {10, 180.5, -179.5}, {90, 360, 0},
      {-90, 0, 0},         {0.1, 359.9, 359.9 - 360.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "lat " << c.latitude << " long " << c.eastLongitude);
    const StoredSite site = StoredSiteFromIndi({c.latitude, c.eastLongitude});
    EXPECT_EQ(site.latitudeDeg, c.latitude);
    EXPECT_EQ(site.longitudeDeg, c.expectedLongitude);
  }
}

TEST(StoredSiteFromIndi, RejectsValuesOutsideTheirIndiRange) {
  const IndiGeographicCoordinates cases[] = {
      {90.5, 10},
      {-91, 10},
      {kNotANumber, 10},
      {10, -10},
      {10, 360.5},
      {10, kNotANumber},
      {10, std::numeric_limits<double>::infinity()},
  };
  for (const IndiGeographicCoordinates& c : cases) {
    SCOPED_TRACE(::testing::Message() << "lat " << c.latitudeDeg << " long " << c.eastLongitudeDeg);
    EXPECT_THROW(StoredSiteFromIndi(c), MountReadError);
  }
}

TEST(WriteStoredSite, StoresBothValuesAsShortestText) {
  const TemporaryFolder scratch;
  RegistryStore store(scratch.path() / "user.reg", scratch.path() / "machine.reg");
  WriteStoredSite(store, {0.1 + 0.2, -10});
  EXPECT_EQ(StoredText(store, "Latitude"), "0.30000000000000004");
  EXPECT_EQ(StoredText(store, "Longitude"), "-10");
}

TEST(WriteStoredSite, ReportsAFailedWriteAsAReadFailure) {
  const TemporaryFolder scratch;
  // A plain file where the store's folder should be: no write can succeed, even as root.
  const std::filesystem::path blocker = scratch.path() / "blocker";
  { std::ofstream(blocker) << "file"; }
  RegistryStore store(blocker / "user.reg", scratch.path() / "machine.reg");
  EXPECT_THROW(WriteStoredSite(store, {52.25, 13.5}), MountReadError);
}

// Refuses every write of one value name, as a full disk might refuse the second of two writes.
class StoreRefusing : public RegistryStore {
 public:
  StoreRefusing(const std::filesystem::path& folder, std::string refusedName)
      : RegistryStore(folder / "user.reg", folder / "machine.reg"), refusedName_(std::move(refusedName)) {}
  void WriteString(std::string_view keyPath, std::string_view name, std::string_view text) override {
    if (name == refusedName_) throw RegistryWriteError("refused");
    RegistryStore::WriteString(keyPath, name, text);
  }

 private:
  std::string refusedName_;
};

TEST(WriteStoredSite, LeavesTheOldSiteWhenEitherWriteFails) {
  for (const char* refused : {"Latitude", "Longitude"}) {
    SCOPED_TRACE(refused);
    const TemporaryFolder scratch;
    StoreRefusing store(scratch.path(), refused);
    store.RegistryStore::WriteString(kProgramKey, "Latitude", "1.5");
    store.RegistryStore::WriteString(kProgramKey, "Longitude", "2.5");
    EXPECT_THROW(WriteStoredSite(store, {52.25, 13.5}), MountReadError);
    EXPECT_EQ(StoredText(store, "Latitude"), "1.5");
    EXPECT_EQ(StoredText(store, "Longitude"), "2.5");
  }
}

}  // namespace
}  // namespace corvane::platform
