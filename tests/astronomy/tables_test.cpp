/*
 * Guards the constant tables that InitializeSharedState places in the shared state: polynomial
 * coefficients, nutation terms and the two polar star catalogues. Selected entries are compared
 * exactly with decimal text, while the catalogues are also scanned row by row for size, order and
 * coordinate ranges. The last test feeds the precession polynomials through
 * ComputePrecessionAngles to check that their constant terms cancel.
 */
#include "app/astronomy/tables.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "app/astronomy/precession.h"

namespace corvane {
namespace {

// The decimal text of the published table, read by the C library, must give the stored double bit
// for bit (a typo in a literal shows up as a different double).
struct SpotValue {
  const char* where;
  double stored;
  const char* published;
};

TEST(AstronomicalTables, SpotValuesAreBitExactCopies) {
  const auto state = InitializeSharedState();
  const SharedState& s = *state;
  // The catalogue samples include the last rows, 76 of 77 and 65 of 66, so a dropped or inserted
  // row shifts them and fails. The columns are right ascension, declination, the two proper
  // motions and parallax.
  const SpotValue cases[] = {
      {"gmst T^0", s.gmstPolynomial[0], "0.014506"},
      {"gmst T^5", s.gmstPolynomial[5], "-0.0000000368"},
      {"obliquity T^0", s.obliquityPolynomial[0], "84381.406"},
      {"obliquity T^3", s.obliquityPolynomial[3], "0.0020034"},
      {"zeta T^1", s.zetaPolynomial[1], "2306.083227"},
      {"z T^0", s.zPolynomial[0], "-2.650545"},
      {"theta T^2", s.thetaPolynomial[2], "-0.4294934"},
      {"l T^1", s.delaunayPolynomials[0][1], "1717915923.2178"},
      {"l' T^4", s.delaunayPolynomials[1][4], "-0.00001149"},
      {"D T^1", s.delaunayPolynomials[3][1], "1602961601.209"},
      {"Omega T^0", s.delaunayPolynomials[4][0], "450160.398036"},
      {"dpsi term 0", s.nutationLongitudeTerms[0], "-17.209210756"},
      {"dpsi term 12", s.nutationLongitudeTerms[12], "0.0156994"},
      {"deps term 6", s.nutationObliquityTerms[6], "-0.000675"},
      {"deps term 9", s.nutationObliquityTerms[9], "-0.0095929"},
      {"north 0 RA", s.catalogueNorth[0][0], "37.9522807"},
      {"north 0 parallax", s.catalogueNorth[0][4], "7.2918"},
      {"north 1 pm Dec", s.catalogueNorth[1][3], "171.457"},
      {"north 76 Dec", s.catalogueNorth[76][1], "80.49461465"},
      {"north 76 parallax", s.catalogueNorth[76][4], "6.4446"},
      {"south 0 pm RA", s.catalogueSouth[0][2], "2219.6"},
      {"south 25 Dec", s.catalogueSouth[25][1], "-88.95647909"},
      {"south 65 RA", s.catalogueSouth[65][0], "341.3805556"},
      {"south 65 pm Dec", s.catalogueSouth[65][3], "-35.866"},
  };
  for (const SpotValue& c : cases) {
    SCOPED_TRACE(c.where);
    // EXPECT_DOUBLE_EQ would accept neighboring doubles up to 4 units in the last place; plain
    // equality does not.
    EXPECT_EQ(c.stored, std::strtod(c.published, nullptr));
  }
}

TEST(AstronomicalTables, NutationMultipliersFollowTheSeriesOrder) {
  const auto state = InitializeSharedState();
  using Row = std::array<int, 5>;
  // A row holds the integer factors of the Delaunay arguments, with Omega last, and shares its
  // index with the nutation coefficients. Row 0 is Omega alone and belongs to the -17.2" term;
  // swapping rows would attach coefficients to the wrong angles.
  EXPECT_EQ(state->nutationMultipliers[0], (Row{0, 0, 0, 0, 1}));
  EXPECT_EQ(state->nutationMultipliers[1], (Row{0, 0, 2, -2, 2}));
  EXPECT_EQ(state->nutationMultipliers[9], (Row{0, -1, 2, -2, 2}));
  EXPECT_EQ(state->nutationMultipliers[12], (Row{-1, 0, 0, 2, 0}));
}

TEST(AstronomicalTables, CataloguesKeepTheirStoredOrderAndDeclinationRange) {
  const auto state = InitializeSharedState();
  struct Case {
    const char* name;
    // A span lets catalogues with different row counts share one case type without copying them.
    std::span<const std::array<double, kCatalogueColumns>> rows;
    std::size_t rowCount;
    double nearestPoleDec;
    std::size_t nearestPoleRow;
    double lowestAbsDec, highestAbsDec;  // the range of |Dec| the catalogue covers
  };
  const Case cases[] = {
      {"north", state->catalogueNorth, 77, 89.2641023, 0, 76.22, 89.27},
      {"south", state->catalogueSouth, 66, -88.95647909, 25, 76.30, 88.96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must stop the test on a mismatch: with no rows, max_element would return the end iterator,
    // which is dereferenced below.
    ASSERT_EQ(c.rows.size(), c.rowCount);
    const auto nearest = std::max_element(c.rows.begin(), c.rows.end(),
                                          [](const auto& a, const auto& b) { return std::abs(a[1]) < std::abs(b[1]); });
    // The catalogues are not sorted by declination: the southern star nearest the pole sits at row
    // 25, so sorting the table would fail here.
    EXPECT_EQ(static_cast<std::size_t>(nearest - c.rows.begin()), c.nearestPoleRow);
    EXPECT_EQ((*nearest)[1], c.nearestPoleDec);
    for (const auto& row : c.rows) {
      EXPECT_GE(std::abs(row[1]), c.lowestAbsDec - 0.01);
      EXPECT_LE(std::abs(row[1]), c.highestAbsDec);
      EXPECT_GE(row[0], 0);
      EXPECT_LT(row[0], 360);
    }
  }
  EXPECT_EQ(state->catalogueSouth[0][1], -77.25424528);
}

TEST(AstronomicalTables, PrecessionVanishesAtJ2000) {
  auto state = InitializeSharedState();
  // Entry k is T to the power k, so T = 0 still needs the leading 1. With 0 there, the constant
  // terms would drop out and the test would pass without checking them.
  state->powersOfT = {1, 0, 0, 0, 0, 0};
  const PrecessionAngles angles = ComputePrecessionAngles(*state);
  // Neither angle is zero alone: z starts at -2.650545" and zeta has to start at the opposite
  // value, so only their sum vanishes.
  EXPECT_EQ(angles.zeta + angles.z, 0);
  EXPECT_EQ(angles.theta, 0);
}

}  // namespace
}  // namespace corvane
