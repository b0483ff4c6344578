/*
 * Checks the steps behind the settings window: confirming site and atmosphere, restoring the
 * default atmosphere, setting or clearing the camera centre, and the switches and dark frame
 * requests. Each step changes the shared state, and those that store something write through the
 * context to the fake store. The tests then compare state and writes, including their order.
 * Values that do not parse leave the state as it was, and how that is reported differs between
 * fields.
 */
#include "app/core/settings_steps.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "tests/core/settings_fixture.h"

namespace corvane::testing {
namespace {

// Fields are latitude, longitude, temperature in Celsius and pressure in pascals. The southern
// latitude matters, as it selects the other pole's targets.
const SiteEntry kSydney{u"-33°52’10”", u"+151°12’30”", u"+25.5", u"100800"};

// Starts from 47.25 north, 8.5 east, 10 °C and 101325 Pa, which the refusal cases expect to find
// again.
class SiteAndAtmosphere : public SettingsStepsTest {
 protected:
  SiteAndAtmosphere() { StartOver(); }

  // A fresh state at a northern site and the standard atmosphere, nothing written yet.
  void StartOver() {
    // Assigned in place, so the context built by the base fixture goes on writing to this same
    // object while the earlier writes are gone.
    store_ = FakeSettingsStore();
    state_ = InitializeSharedState();
    state_->latitude = 47.25;
    state_->longitude = 8.5;
    state_->temperature = 283.15;
    state_->barometricPressure = 101325;
  }
};

TEST_F(SiteAndAtmosphere, AcceptedValuesAreTakenStoredAndTheTargetsComputed) {
  const SiteEntryOutcome outcome = ConfirmSiteAndAtmosphere(*state_, context_, kSydney);
  EXPECT_FALSE(outcome.latitudeRefused);
  EXPECT_FALSE(outcome.longitudeRefused);
  EXPECT_DOUBLE_EQ(state_->latitude, -(33 + 52 / 60.0 + 10 / 3600.0));
  EXPECT_DOUBLE_EQ(state_->longitude, 151 + 12 / 60.0 + 30 / 3600.0);
  // 25.5 °C plus 273.15 is 298.65 K.
  EXPECT_DOUBLE_EQ(state_->temperature, 298.65);
  EXPECT_EQ(state_->barometricPressure, 100800);
  const Writes writes = WritesMade();
  ASSERT_EQ(writes.size(), 4u);
  // Only the names of the two angles are checked, as their text comes from values such as 33 +
  // 52/60 + 10/3600 that have no short decimal form. Pressure is written before temperature.
  EXPECT_EQ(writes[0].first, "Latitude");
  EXPECT_EQ(writes[1].first, "Longitude");
  EXPECT_EQ(writes[2], (std::pair<std::string, std::string>{"BarometricPressure", "100800"}));
  EXPECT_EQ(writes[3].first, "Temperature");
  // A southern site: the targets are the southern pole's.
  EXPECT_EQ(state_->usableStarCount[0], 0);
  // Index 0 counts the northern targets and index 1 the southern ones.
  EXPECT_GT(state_->usableStarCount[1], 0);
}

// Each field is judged on its own, so a refused latitude does not stop a valid longitude from
// being taken. The outcome reports only refused angles; a refused temperature or pressure just
// keeps its old value.
TEST_F(SiteAndAtmosphere, RefusedValuesAreKeptAndStoredAgain) {
  struct Case {
    const char* name;
    SiteEntry entry;
    bool latitudeRefused, longitudeRefused;
    double latitude, longitude, temperature;
    int pressure;
  };
  // Accepted angles repeat the starting site, 47°15’ being 47.25 and 8°30’ being 8.5, so a row
  // shows the effect of the field that it names.
  const Case cases[] = {
      {"latitude above 90",
       {u"+90°00’01”", u"+008°30’00”", u"+10.0", u"101325"},
       true,
       false,
       47.25,
       8.5,
       283.15,
       101325},
      {"latitude of exactly 90",
       {u"+90°00’00”", u"+008°30’00”", u"+10.0", u"101325"},
       false,
       false,
       90,
       8.5,
       283.15,
       101325},
      {"longitude above 180",
       {u"+47°15’00”", u"+180°00’01”", u"+10.0", u"101325"},
       false,
       true,
       47.25,
       8.5,
       283.15,
       101325},
      {"both, with an unfilled place",
       {u"+4 °15’00”", u"+ 80°00’00”", u"+10.0", u"101325"},
       true,
       true,
       47.25,
       8.5,
       283.15,
       101325},
      {"temperature +99.9",
       {u"+47°15’00”", u"+008°30’00”", u"+99.9", u"101325"},
       false,
       false,
       47.25,
       8.5,
       373.05,
       101325},
      {"temperature -99.9",
       {u"+47°15’00”", u"+008°30’00”", u"-99.9", u"101325"},
       false,
       false,
       47.25,
       8.5,
       173.25,
       101325},
      {"temperature unfilled, silently kept",
       {u"+47°15’00”", u"+008°30’00”", u"+  . ", u"101325"},
       false,
       false,
       47.25,
       8.5,
       283.15,
       101325},
      {"pressure 10000, silently kept",
       {u"+47°15’00”", u"+008°30’00”", u"+10.0", u"010000"},
       false,
       false,
       47.25,
       8.5,
       283.15,
       101325},
      {"pressure 10001", {u"+47°15’00”", u"+008°30’00”", u"+10.0", u"010001"}, false, false, 47.25, 8.5, 283.15, 10001},
      {"pressure 140000, silently kept",
       {u"+47°15’00”", u"+008°30’00”", u"+10.0", u"140000"},
       false,
       false,
       47.25,
       8.5,
       283.15,
       101325},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, writes would add up over the cases and an accepted value would carry over into
    // the next one.
    StartOver();
    const SiteEntryOutcome outcome = ConfirmSiteAndAtmosphere(*state_, context_, c.entry);
    EXPECT_EQ(outcome.latitudeRefused, c.latitudeRefused);
    EXPECT_EQ(outcome.longitudeRefused, c.longitudeRefused);
    EXPECT_DOUBLE_EQ(state_->latitude, c.latitude);
    EXPECT_DOUBLE_EQ(state_->longitude, c.longitude);
    EXPECT_DOUBLE_EQ(state_->temperature, c.temperature);
    EXPECT_EQ(state_->barometricPressure, c.pressure);
    // Both pairs are written also when nothing changed.
    EXPECT_EQ(WritesMade().size(), 4u);
  }
}

TEST_F(SiteAndAtmosphere, TheDefaultAtmosphereIsStoredAndTheTargetsComputedAgain) {
  state_->temperature = 300;
  state_->barometricPressure = 90000;
  // A count can't be negative, so a positive value afterwards proves that the targets were
  // computed again.
  state_->usableStarCount = {-1, -1};
  RestoreDefaultAtmosphere(*state_, context_);
  EXPECT_DOUBLE_EQ(state_->temperature, 283.15);
  EXPECT_EQ(state_->barometricPressure, 101325);
  // The site is not written here, only the atmosphere.
  EXPECT_EQ(WritesMade(), (Writes{{"BarometricPressure", "101325"}, {"Temperature", "283.15"}}));
  EXPECT_GT(state_->usableStarCount[0], 0);  // a northern site
}

TEST_F(SettingsStepsTest, ATypedCenterIsClampedStoredAndKnown) {
  // The row goes beyond its bound of 960 and is clamped, while the column is within range and
  // kept.
  EXPECT_TRUE(ConfirmCenter(*state_, context_, u"1000.0", u"0640.5"));
  EXPECT_EQ(state_->centerX, 960);
  EXPECT_EQ(state_->centerY, 640.5);
  EXPECT_TRUE(state_->centerKnown);
  // A typed centre counts as all three positions confirmed, which leaves nothing for the confirm
  // button to do.
  EXPECT_EQ(state_->confirmedCount, 3);
  EXPECT_TRUE(state_->captionsDirty);
  // Stored as tenths: 960 becomes "9600" and 640.5 becomes "6405".
  EXPECT_EQ(WritesMade(), (Writes{{"CenterX", "9600"}, {"CenterY", "6405"}}));
  EXPECT_EQ(log_.Texts().back(), "Center: (960,640.5).");
}

// Zero in both boxes is valid input, so the call succeeds and writes, but it neither marks a
// centre as known nor forgets one.
TEST_F(SettingsStepsTest, ACenterOfZeroIsStoredButLeavesWhetherOneIsKnown) {
  for (const bool known : {false, true}) {
    SCOPED_TRACE(known);
    state_->centerKnown = known;
    state_->confirmedCount = known ? 3 : 1;
    EXPECT_TRUE(ConfirmCenter(*state_, context_, u"0000.0", u"0000.0"));
    EXPECT_EQ(state_->centerKnown, known);
    EXPECT_EQ(state_->confirmedCount, known ? 3 : 1);
  }
  // The store is not replaced between the two passes, so both pairs of writes are listed.
  EXPECT_EQ(WritesMade(), (Writes{{"CenterX", "0"}, {"CenterY", "0"}, {"CenterX", "0"}, {"CenterY", "0"}}));
}

TEST_F(SettingsStepsTest, ACenterThatDoesNotReadChangesNothing) {
  state_->centerX = 480.5;
  state_->centerY = 640;
  state_->centerKnown = true;
  state_->confirmedCount = 3;
  // In each pair one coordinate is valid and the other is not. The valid one must not be taken
  // alone, so both have to be parsed before either is assigned.
  for (const auto& [row, column] : {std::pair{u"480 .5", u"0640.0"}, std::pair{u"0480.5", u"    . "}}) {
    EXPECT_FALSE(ConfirmCenter(*state_, context_, row, column));
    EXPECT_EQ(state_->centerX, 480.5);
    EXPECT_EQ(state_->centerY, 640);
    EXPECT_TRUE(state_->centerKnown);
  }
  EXPECT_TRUE(WritesMade().empty());
}

TEST_F(SettingsStepsTest, ClearingTheCenterForgetsTheConfirmedPositions) {
  state_->centerX = 480.5;
  state_->centerY = 640;
  state_->centerKnown = true;
  state_->confirmedCount = 3;
  state_->confirmedPoleX = {1, 2, 3};
  state_->confirmedPoleY = {4, 5, 6};
  ClearCenter(*state_, context_);
  EXPECT_EQ(state_->centerX, 0);
  EXPECT_EQ(state_->centerY, 0);
  EXPECT_FALSE(state_->centerKnown);
  EXPECT_EQ(state_->confirmedCount, 0);
  // An empty-braced array is all zeros, so no earlier position can enter a later centre.
  EXPECT_EQ(state_->confirmedPoleX, (std::array<double, 3>{}));
  EXPECT_EQ(state_->confirmedPoleY, (std::array<double, 3>{}));
  EXPECT_TRUE(state_->captionsDirty);
  // Clearing is stored as zeros; the entries are not removed.
  EXPECT_EQ(WritesMade(), (Writes{{"CenterX", "0"}, {"CenterY", "0"}}));
}

TEST_F(SettingsStepsTest, AutoConfirmIsStoredAndSurvivesAFailingStore) {
  SetAutoConfirm(*state_, context_, true);
  EXPECT_TRUE(state_->autoConfirm);
  SetAutoConfirm(*state_, context_, false);
  EXPECT_FALSE(state_->autoConfirm);
  EXPECT_EQ(WritesMade(), (Writes{{"AutoConfirm", "1"}, {"AutoConfirm", "0"}}));

  store_.FailWritesOf("AutoConfirm");
  // The store now fails for this name. The step has to absorb that, and the choice still holds in
  // memory although it was not stored.
  EXPECT_NO_THROW(SetAutoConfirm(*state_, context_, true));
  EXPECT_TRUE(state_->autoConfirm);
  EXPECT_TRUE(state_->captionsDirty);
}

TEST_F(SettingsStepsTest, RawPreviewIsNotStored) {
  SetRawPreview(*state_, true);
  EXPECT_TRUE(state_->rawPreview);
  EXPECT_TRUE(state_->captionsDirty);
  // Unlike auto confirm, this choice lasts only as long as the shared state.
  EXPECT_TRUE(WritesMade().empty());
}

TEST_F(SettingsStepsTest, DarkFrameRequests) {
  // Only sets flags; the step takes nothing but the state, so it has no store to write to.
  RequestDarkFrame(*state_);
  EXPECT_TRUE(state_->darkFrameRequested);
  EXPECT_TRUE(state_->captionsDirty);

  // A second load after a tried one is tried again.
  state_->darkFrameLoadTried = true;
  RequestDarkFrameLoad(*state_);
  EXPECT_TRUE(state_->darkFrameLoadRequested);
  // The tried flag has to be cleared along with the new request, or the earlier attempt would
  // still count for this one.
  EXPECT_FALSE(state_->darkFrameLoadTried);
}

}  // namespace
}  // namespace corvane::testing
