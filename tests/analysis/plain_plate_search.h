/*
 * Finds the celestial pole in the image by matching detected stars to catalogue slots. Run tries
 * each anchor pairing of a star with a slot; Attempt collects the pairings that agree with the
 * anchor's distances, Prune removes those that contradict each other, and Refine computes a pole
 * from the rest and compares it with the best so far. The current pairing lives in stars_ and
 * slots_, two parallel lists that must change together. A better solution raises the bar for later
 * anchors, so the order of the search affects the result.
 */
#pragma once
// The plate solve written straight from the procedure, with none of the solve's shortcuts: the
// reference that the solve must match bit for bit on every star list.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "app/analysis/plate_fit_test.h"
#include "app/analysis/plate_solve.h"
#include "app/astronomy/angles.h"
#include "app/core/checked_arithmetic.h"
#include "app/core/shared_state.h"

namespace corvane {

// When solved is false the other fields keep their defaults; otherwise slots, rows and columns are
// parallel, one entry per matched star.
struct PlainSolution {
  bool solved = false;
  double poleRow = 0, poleColumn = 0;
  std::vector<int> slots;
  std::vector<double> rows, columns;
};

class PlainSearch {
 public:
  PlainSearch(const SharedState& state, bool withFitTest) : state_(state), withFitTest_(withFitTest) {}

  PlainSolution Run() {
    const int n = state_.starCount;
    // The least number of matches to accept: 20 stars ask for 6, 10 stars for the minimum 4, and
    // 29 for 9.
    bestCount_ = std::clamp((n - 2) / 3, 4, 9);
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        const double dr = state_.starRows[i] - state_.starRows[j], dc = state_.starColumns[i] - state_.starColumns[j];
        // The zero for a star with itself matters in Prune: paired with any positive catalogue
        // distance it gives an infinite ratio, so two slots for one star conflict.
        pairAngles_[i][j] = i == j ? 0 : ImageAngle(std::sqrt(dr * dr + dc * dc), NominalScale);
      }
    }
    for (int c = 0; c < kHemispheres; ++c) {
      // bestCount_ may have grown in the first hemisphere, so the second can be skipped for having
      // too few usable stars to compete.
      if (state_.usableStarCount[c] < bestCount_) continue;
      // Later stars alone are paired with the anchor, so it needs at least three after it.
      for (int a = 0; a <= n - 4; ++a) {
        for (int slot = 0; slot < state_.usableStarCount[c]; ++slot) Attempt(c, a, slot);
      }
    }
    best_.solved = bestResidual_ < kNoResidual;
    return best_;
  }

 private:
  static constexpr double kNoResidual = 2147483647;

  // Treats the pixel distance times the scale, in arcseconds per pixel, as a chord of the unit
  // sphere and returns its angle in degrees.
  static double ImageAngle(double pixels, double scale) {
    return 2 * std::asin(0.5 * pixels * scale / kArcsecondsPerRadian) * kDegreesPerRadian;
  }
  static double Ratio(double d, double t) { return d > t ? d / t : t / d; }
  static double RoundToHundredth(double value) { return RoundHalfEvenChecked<int>(100 * value) / 100.0; }

  // The angle in degrees between the pole and a catalogue star, by the spherical law of cosines.
  double PoleAngle(int c, int slot) const {
    const double poleDec = state_.poleDec[c] / kDegreesPerRadian, dec = state_.targetDec[c][slot] / kDegreesPerRadian;
    return std::acos(std::cos((state_.poleRA[c] - state_.targetRA[c][slot]) / kDegreesPerRadian) * std::cos(poleDec) *
                         std::cos(dec) +
                     std::sin(poleDec) * std::sin(dec)) *
           kDegreesPerRadian;
  }
  double EntryRatio(int c, std::size_t e, std::size_t f) const {
    return Ratio(pairAngles_[stars_[e]][stars_[f]], state_.catalogueDistances[c][slots_[e]][slots_[f]]);
  }

  void Attempt(int c, int a, int anchorSlot) {
    stars_ = {a};
    slots_ = {anchorSlot};
    int distinct = 1;
    for (int other = a + 1; other < state_.starCount; ++other) {
      bool used = false;
      for (int slot = 0; slot < state_.usableStarCount[c]; ++slot) {
        if (slot == anchorSlot || Ratio(pairAngles_[a][other], state_.catalogueDistances[c][anchorSlot][slot]) > 1.03) {
          continue;
        }
        stars_.push_back(other);
        slots_.push_back(slot);
        // A star may enter with several slots but counts once, so four entries of two stars are
        // not enough.
        if (!used) ++distinct;
        used = true;
      }
    }
    if (stars_.size() < 4 || distinct < 4) return;
    if (!Prune(c)) return;
    Refine(c);
  }

  // Rounds of conflict counting from scratch; false when fewer than 4 entries are left.
  bool Prune(int c) {
    // Every round removes at least one entry or returns, so the loop ends; the list never drops
    // below 4 here, so max_element has an element to point to.
    while (true) {
      const std::size_t m = stars_.size();
      std::vector<int> conflicts(m, 0);
      for (std::size_t e = 0; e < m; ++e) {
        for (std::size_t f = e + 1; f < m; ++f) {
          if (EntryRatio(c, e, f) > 1.03) ++conflicts[e], ++conflicts[f];
        }
      }
      const int most = *std::max_element(conflicts.begin(), conflicts.end());
      if (most == 0) return true;
      std::vector<bool> removed(m, false);
      // When no entry has more than one conflict, a pair gives no majority to decide by, so the
      // one entry with the largest sum of squared ratios goes, the first on a tie. Otherwise all
      // entries with the highest count go together: counts 3, 1, 1, 1 lose just the first.
      if (most < 2) {
        std::vector<double> sums(m, 0.0);
        for (std::size_t e = 0; e < m; ++e) {
          for (std::size_t f = e + 1; f < m; ++f) {
            const double ratio = EntryRatio(c, e, f);
            sums[e] += ratio * ratio;
            sums[f] += ratio * ratio;
          }
        }
        std::size_t largest = 0;
        for (std::size_t e = 1; e < m; ++e) {
          if (sums[e] > sums[largest]) largest = e;
        }
        removed[largest] = true;
      } else {
        for (std::size_t e = 0; e < m; ++e) removed[e] = conflicts[e] == most;
      }
      std::vector<int> keptStars, keptSlots;
      for (std::size_t e = 0; e < m; ++e) {
        if (!removed[e]) keptStars.push_back(stars_[e]), keptSlots.push_back(slots_[e]);
      }
      stars_ = keptStars;
      slots_ = keptSlots;
      if (stars_.size() < 4) return false;
    }
  }

  void Refine(int c) {
    const int m = static_cast<int>(stars_.size());
    const auto catalogueOverImage = [&](int e, int f) {
      return state_.catalogueDistances[c][slots_[e]][slots_[f]] / pairAngles_[stars_[e]][stars_[f]];
    };
    const double t01 = catalogueOverImage(0, 1), t02 = catalogueOverImage(0, 2), t12 = catalogueOverImage(1, 2);
    // Corrects the nominal scale by the root mean square of the three ratios, so that the pole
    // distances below are in true pixels.
    const double scale = NominalScale * std::sqrt((t01 * t01 + t02 * t02 + t12 * t12) / 3);
    double r[3], col[3], rho[3];
    for (int k = 0; k < 3; ++k) {
      r[k] = state_.starRows[stars_[k]];
      col[k] = state_.starColumns[stars_[k]];
      rho[k] = PoleAngle(c, slots_[k]) * 3600 / scale;
    }
    // Subtracting pairs of circle equations about the first three stars leaves two linear ones, e
    // + a * x + b * y = 0. Stars at (0,0), (0,4), (3,4) with radii 3, 5, 4 give e1 = 0, e2 = -18,
    // g = 1, hence x = -18 / -6 = 3 and y = 0.
    const double e1 = r[0] * r[0] - r[1] * r[1] + col[0] * col[0] - col[1] * col[1] - rho[0] * rho[0] + rho[1] * rho[1];
    const double e2 = r[0] * r[0] - r[2] * r[2] + col[0] * col[0] - col[2] * col[2] - rho[0] * rho[0] + rho[2] * rho[2];
    const double a1 = 2 * (r[1] - r[0]), b1 = 2 * (col[1] - col[0]), a2 = 2 * (r[2] - r[0]), b2 = 2 * (col[2] - col[0]);
    const double g = b1 / b2;
    const double x = (e2 * g - e1) / (a1 - a2 * g);
    const double y = -(e1 + a1 * x) / b1;
    // The negated comparisons also reject NaN, which a zero divisor above can produce.
    if (m < bestCount_ || !(std::fabs(x) < 3000) || !(std::fabs(y) < 3000)) return;

    double bestRow = RoundToHundredth(x), bestColumn = RoundToHundredth(y), residual = kNoResidual, fitted = 1;
    std::vector<double> pixels(static_cast<std::size_t>(m));
    const auto level = [&](double step) {  // whether the level's best point lies on its edge
      // The start is fixed before the scan, so improvements found on the way do not shift the
      // grid. The residual carries over between levels, and a finer level moves the point only
      // when it is strictly better.
      const double startRow = bestRow - 10 * step, startColumn = bestColumn - 10 * step;
      bool onEdge = false;
      for (int i = 0; i <= 20; ++i) {
        for (int j = 0; j <= 20; ++j) {
          const double gridRow = startRow + i * step, gridColumn = startColumn + j * step;
          double sum = 0;
          for (int k = 0; k < m; ++k) {
            const double dr = state_.starRows[stars_[k]] - gridRow, dc = state_.starColumns[stars_[k]] - gridColumn;
            pixels[k] = std::sqrt(dr * dr + dc * dc);
            const double q = PoleAngle(c, slots_[k]) / ImageAngle(pixels[k], NominalScale);
            sum += q * q;
          }
          const double pointScale = NominalScale * std::sqrt(sum / m);
          double pointResidual = 0;
          for (int k = 0; k < m; ++k) {
            double q = PoleAngle(c, slots_[k]) / ImageAngle(pixels[k], pointScale);
            // Folding each ratio to at least 1 makes a perfect fit score exactly m, so residual /
            // m - 1 is the mean excess.
            if (q < 1) q = 1 / q;
            pointResidual += q * q;
          }
          if (pointResidual < residual) {
            residual = pointResidual;
            bestRow = gridRow;
            bestColumn = gridColumn;
            fitted = pointScale;
            onEdge = i == 0 || i == 20 || j == 0 || j == 20;
          }
        }
      }
      return onEdge;
    };
    // The 1-pixel level follows a best point on its edge, as the solve does after a poor trilateration.
    while (level(1) && std::fabs(bestRow) < 3000 && std::fabs(bestColumn) < 3000) {
    }
    level(0.1);
    level(0.01);

    // Wins with a smaller residual, or with more matches at up to 3 times the excess for each
    // extra one. Against 5 matches with excess 0.0001, 7 matches may have up to 9 x 0.0001 =
    // 0.0009.
    if (!(bestResidual_ > residual) &&
        !(m > bestCount_ && std::pow(3.0, m - bestCount_) * (bestResidual_ / bestCount_ - 1) > residual / m - 1)) {
      return;
    }
    const double u = fitted < NominalScale ? NominalScale / fitted : fitted / NominalScale;
    if (!(u < 1.03)) return;
    std::vector<double> rows(m), columns(m);
    for (int e = 0; e < m; ++e) {
      rows[e] = state_.starRows[stars_[e]];
      columns[e] = state_.starColumns[stars_[e]];
    }
    // Runs before the best is touched, so a refused candidate leaves it as it was; lists longer
    // than FitMaxMatches go without this test.
    if (withFitTest_ && m <= FitMaxMatches &&
        !PassesFitTest(state_, c, slots_.data(), rows.data(), columns.data(), m)) {
      return;
    }
    bestCount_ = m;
    bestResidual_ = residual;
    best_ = {true, RoundToHundredth(bestRow), RoundToHundredth(bestColumn), slots_, rows, columns};
  }

  // Held by reference and read throughout Run, so the state must outlive the search and stay
  // unchanged meanwhile.
  const SharedState& state_;
  const bool withFitTest_;
  std::array<std::array<double, kMaxSolvedStars>, kMaxSolvedStars> pairAngles_{};
  std::vector<int> stars_, slots_;
  int bestCount_ = 0;
  double bestResidual_ = kNoResidual;
  PlainSolution best_;
};

}  // namespace corvane
