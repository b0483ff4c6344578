#include "app/astronomy/tables.h"

#include "app/astronomy/catalogues.h"

namespace corvane {

void FillAstronomicalTables(SharedState& state) {
  // IAU 2006: the sidereal-time polynomial added to the Earth rotation angle, the mean obliquity of
  // the ecliptic and the equatorial precession angles zetaA, zA, thetaA (arcseconds, T^0..T^5).
  state.gmstPolynomial = {0.014506, 4612.156534, 1.3915817, -0.00000044, -0.000029956, -0.0000000368};
  state.obliquityPolynomial = {84381.406, -46.836769, -0.0001831, 0.0020034, -0.000000576, -0.0000000434};
  state.zetaPolynomial = {2.650545, 2306.083227, 0.2988499, 0.01801828, -0.000005971, -0.0000003173};
  state.zPolynomial = {-2.650545, 2306.077181, 1.0927348, 0.01826837, -0.000028596, -0.0000002904};
  state.thetaPolynomial = {0.0, 2004.191903, -0.4294934, -0.04182264, -0.000007089, -0.0000001274};

  // IERS Conventions 2003 fundamental arguments (Simon et al. 1994), arcseconds, T^0..T^4.
  state.delaunayPolynomials = {{
      {485868.249036, 1717915923.2178, 31.8792, 0.051635, -0.0002447},  // l, mean anomaly of the Moon
      {1287104.793048, 129596581.0481, -0.5532, 0.000136, -0.00001149},  // l', mean anomaly of the Sun
      {335779.526232, 1739527262.8478, -12.7512, -0.001037, 0.00000417},  // F, Moon's argument of latitude
      {1072260.703692, 1602961601.209, -6.3706, 0.006593, -0.00003169},  // D, mean elongation of the Moon from the Sun
      {450160.398036, -6962890.5431, 7.4722, 0.007702,
       -0.00005939},  // Omega, mean longitude of the Moon's ascending node
  }};

  // The 13 largest luni-solar terms of IAU 2000B, in-phase amplitudes only (arcseconds); the first
  // longitude amplitude carries its rate at T = 0.16: -17.2064161 - 0.0174666 * 0.16.
  state.nutationMultipliers = {{
      {0, 0, 0, 0, 1},
      {0, 0, 2, -2, 2},
      {0, 0, 2, 0, 2},
      {0, 0, 0, 0, 2},
      {0, 1, 0, 0, 0},
      {0, 1, 2, -2, 2},
      {1, 0, 0, 0, 0},
      {0, 0, 2, 0, 1},
      {1, 0, 2, 0, 2},
      {0, -1, 2, -2, 2},
      {0, 0, 2, -2, 1},
      {-1, 0, 2, 0, 2},
      {-1, 0, 0, 2, 0},
  }};
  state.nutationLongitudeTerms = {-17.209210756, -1.3170906, -0.2276413, 0.2074554, 0.1475877, -0.0516821, 0.0711159,
                                  -0.0387298,    -0.0301461, 0.0215829,  0.0128227, 0.0123457, 0.0156994};
  state.nutationObliquityTerms = {9.2052331, 0.5730336, 0.0978459,  -0.0897492, 0.0073871,  0.0224386, -0.000675,
                                  0.0200728, 0.0129025, -0.0095929, -0.0068982, -0.0053311, -0.0001235};

  FillCatalogues(state);
}

}  // namespace corvane
