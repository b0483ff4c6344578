#include "app/astronomy/refraction.h"

#include <cmath>

#include "app/astronomy/angles.h"

namespace corvane {
namespace {

constexpr double kLowestEmpiricalAltitude = -0.574175;
constexpr double kHorizonShift = 0.574175;  // lifts the lowest altitude of the formula to the horizon
constexpr double kRefinedAboveAltitude = 19.88695;
constexpr double kZeroCelsiusKelvin = 273.15;
constexpr double kHumidity = 0.5;
constexpr double kWavelengthMicrons = 0.55;

// Correction of the empirical formula, arcseconds, by the first band that holds (the order matters).
// A squared term is its coefficient times the square, as the formula is written.
double BandCorrectionArcsec(double a) {
  const double a2 = a * a;
  if (a >= 18.89 && a < 88) return 1.76516 - 0.01141 * a;
  if (a >= 9.92 && a < 18.89) return -0.01253 * a2 + 0.43364 * a - 2.17117;
  if (a >= 6.84 && a < 9.92) return 0.50606 * a - 4.11987;
  if (a >= 88) return 40.6786 - 0.45307 * a;
  if (a >= 2.84 && a < 6.84) return 1.80102 * a - 11.02978 - 0.0416 * a2;
  if (a > 0.39 && a < 2.84) return 2.9022 * a2 - 15.90538 * a + 15.51393;
  if (a >= -0.11 && a <= 0.39) return 15.39925 * a + 8.43094 - 33.9827 * a2;
  return 6.92712 - 1.06435 * a - 97.03579 * a2;
}

}  // namespace

double TrueToApparentAltitude(double altitude, double temperature, double pressure) {
  // 1. Below the formula's range, or above the zenith.
  const double a = altitude;
  if (a < kLowestEmpiricalAltitude) return a + kHorizonShift;
  if (a > 90) return 90;
  // 2. The band's correction.
  const double correction = BandCorrectionArcsec(a);
  // 3. Refraction in degrees, scaled from the nominal atmosphere.
  const double refraction = (0.993 / std::tan((a + 8.847 / (a + 4.515)) / kDegreesPerRadian) / 60 - correction / 3600) *
                            pressure / 101325 * 283.15 / (temperature + kZeroCelsiusKelvin);
  // 4. Never above the zenith.
  const double apparent = a + refraction;
  return apparent >= 90 ? 90 : apparent;
}

double ApparentToTrueAltitude(double altitude, double temperature, double pressure, double humidity,
                              double wavelength) {
  // 1. Above the zenith.
  if (altitude > 90) return 90;
  const double t = temperature;
  // 2. Saturation vapour pressure, hPa, with the enhancement factor.
  double saturation = std::pow(10, (0.7859 + 0.03477 * t) / (1 + 0.00412 * t));
  saturation *= 1 + pressure * (4.5e-8 + 6e-12 * t * t);
  // 3. Water vapour pressure.
  const double vapour = humidity * saturation / (1 - (1 - humidity) * saturation * 100 / pressure);
  // 4. Refractivity and the height factor.
  const double kelvin = t + kZeroCelsiusKelvin;
  const double w = wavelength * wavelength;
  const double gamma = ((7.753484e-7 + (4.39108e-9 + 3.666e-11 / w) / w) * pressure - 1.12684e-5 * vapour) / kelvin;
  const double beta = 4.4474e-6 * kelvin;
  // 5. The refraction constants, degrees.
  const double refA = gamma * (1 - beta) * kDegreesPerRadian;
  const double refB = -gamma * (beta - gamma / 2) * kDegreesPerRadian;
  // 6. Refraction at this zenith distance.
  const double tanZ = std::tan((90 - altitude) / kDegreesPerRadian);
  return altitude - (refA * tanZ + refB * tanZ * tanZ * tanZ);
}

void ApplyRefraction(const SharedState& state, double ra, double dec, double& ra2, double& dec2, bool& belowHorizon) {
  const double t = state.temperature - kZeroCelsiusKelvin;
  const double pressure = static_cast<double>(state.barometricPressure);
  // 1. Azimuth and true altitude.
  const double phi = state.latitude / kDegreesPerRadian;
  const double delta = dec / kDegreesPerRadian;
  const double q = (ra - state.siderealTime) / kDegreesPerRadian;
  const double azimuth = std::atan2(std::sin(q), std::cos(q) * std::sin(phi) - std::tan(delta) * std::cos(phi));
  const double altitude =
      kDegreesPerRadian * std::asin(std::cos(delta) * std::cos(phi) * std::cos(q) + std::sin(delta) * std::sin(phi));

  // 2. Apparent altitude; above 19.88695 the empirical lift is refined by the A/B model.
  double apparent;
  if (altitude > kRefinedAboveAltitude) {
    if (altitude > 90) {
      apparent = 90;
    } else {
      const double empirical = TrueToApparentAltitude(altitude, t, pressure);
      apparent = empirical - (ApparentToTrueAltitude(empirical, t, pressure, kHumidity, kWavelengthMicrons) - altitude);
      if (apparent > 90) apparent = 90;
    }
  } else {
    apparent = TrueToApparentAltitude(altitude, t, pressure);
  }

  // 3. Still below the horizon.
  if (apparent < 0) {
    belowHorizon = true;
    ra2 = 0;
    dec2 = 0;
    return;
  }

  // 4. Back to equatorial coordinates at the apparent altitude.
  belowHorizon = false;
  const double f = apparent / kDegreesPerRadian;
  ra2 = ReduceDegreesChecked(kDegreesPerRadian * std::atan2(std::sin(azimuth), std::tan(f) * std::cos(phi) +
                                                                                   std::sin(phi) * std::cos(azimuth)) +
                             state.siderealTime);
  dec2 = kDegreesPerRadian * std::asin(std::sin(phi) * std::sin(f) - std::cos(phi) * std::cos(f) * std::cos(azimuth));
}

}  // namespace corvane
