/*
 * Turns a raw frame into a list of star centroids, brightest first, with all results left in the
 * shared state. RunImageSteps subtracts the dark frame and runs FindStars twice: the first pass on
 * the unsmoothed image fixes the list of stars, the second on the smoothed image refines them and
 * drops those it cannot find again. Each pass goes from local background through threshold and
 * flood fill to filtered groups. The passes communicate only through the state, so their order
 * matters.
 */
#pragma once
// Star detection and the image steps of the solve path written straight from the procedure, on
// whole images: row strips, a vertical-sum image, running box sums, whole-image clears and copies,
// the labelling scan over every pixel. The reference that the solve path must match bit for bit.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "app/core/shared_state.h"
#include "tests/analysis/plain_smoothing.h"

namespace corvane {

// Keeps a reference, so the state must outlive this object; its images, label arrays and star list
// are overwritten.
class PlainDetection {
 public:
  explicit PlainDetection(SharedState& state) : s_(state) {}

  // FindStars.
  void FindStars(bool firstPass) {
    const std::vector<int>& w = s_.workImage;
    std::vector<int>& d = s_.detectionImage;
    // 1-3. Row strips, vertical sums and box sums.
    std::vector<int> strip(kImageRows, 0);
    // Seeds for the 13 x 13 box sums: strip[r] covers columns 0 to 12 of row r and starts each row
    // of boxes at column 6, while v holds sums of 13 rows per column and moves the box sideways.
    for (int r = 0; r < kImageRows; ++r) {
      for (int c = 0; c <= 12; ++c) strip[r] += w[At(r, c)];
    }
    std::vector<int> v(kImagePixels, 0);
    for (int c = 0; c < kImageColumns; ++c) {
      for (int r = 0; r <= 12; ++r) v[At(6, c)] += w[At(r, c)];
      for (int r = 7; r <= 953; ++r) v[At(r, c)] = v[At(r - 1, c)] + w[At(r + 6, c)] - w[At(r - 7, c)];
    }
    std::fill(d.begin(), d.end(), 0);
    for (int r = 0; r <= 12; ++r) d[At(6, 6)] += strip[r];
    for (int c = 7; c <= 1273; ++c) d[At(6, c)] = d[At(6, c - 1)] + v[At(6, c + 6)] - v[At(6, c - 7)];
    for (int r = 7; r <= 953; ++r) {
      // Row r - 1 must still hold plain box sums here, which is why the background is taken off in
      // a separate loop afterwards.
      d[At(r, 6)] = d[At(r - 1, 6)] + strip[r + 6] - strip[r - 7];
      for (int c = 7; c <= 1273; ++c) d[At(r, c)] = d[At(r, c - 1)] + v[At(r, c + 6)] - v[At(r, c - 7)];
    }
    // 4. Interior background.
    for (int r = 6; r <= 953; ++r) {
      for (int c = 6; c <= 1273; ++c) {
        const int u = w[At(r, c)];
        // Subtracts the mean of the other 168 pixels of the box, rounded down, in whole numbers.
        // With u = 10 and the others summing to 300, f = 1680 - 300 = 1380 and the result is 1379
        // / 168 + 1 = 9, that is 10 - 1.
        const int f = 168 * u - (d[At(r, c)] - u);
        d[At(r, c)] = f > 0 ? (f - 1) / 168 + 1 : 0;
      }
    }
    // 5. Border bands, in their order.
    const auto border = [&](int r, int c) {
      int sum = 0, pixels = 0;
      for (int i = std::max(0, r - 6); i <= std::min(959, r + 6); ++i) {
        for (int j = std::max(0, c - 6); j <= std::min(1279, c + 6); ++j, ++pixels) sum += w[At(i, j)];
      }
      const int u = w[At(r, c)];
      // Here the mean of the neighbours is rounded up, unlike in the interior, and at least 1 is
      // taken off even when they are all zero. A corner box has 7 x 7 = 49 pixels, so it divides
      // by 48.
      d[At(r, c)] = std::max(0, u - ((sum - u - 1) / (pixels - 1) + 1));
    };
    for (int r = 0; r <= 5; ++r) {
      for (int c = 0; c < kImageColumns; ++c) border(r, c);
    }
    for (int r = 954; r <= 959; ++r) {
      for (int c = 0; c < kImageColumns; ++c) border(r, c);
    }
    for (int r = 6; r <= 953; ++r) {
      for (int c = 0; c <= 5; ++c) border(r, c);
    }
    for (int r = 6; r <= 953; ++r) {
      for (int c = 1274; c <= 1279; ++c) border(r, c);
    }
    // 6. Clearing.
    if (s_.maskCornerSet) {
      // The two corners may come in any order and may lie outside the image, hence the min, max
      // and bounds test.
      for (int r = std::min(s_.maskCorner1Row, s_.rubberBandRow); r <= std::max(s_.maskCorner1Row, s_.rubberBandRow);
           ++r) {
        for (int c = std::min(s_.maskCorner1Column, s_.rubberBandColumn);
             c <= std::max(s_.maskCorner1Column, s_.rubberBandColumn); ++c) {
          if (r >= 0 && r < kImageRows && c >= 0 && c < kImageColumns) d[At(r, c)] = 0;
        }
      }
    }
    for (int i = 0; i < kImagePixels; ++i) {
      if (s_.ignoreMask[i]) d[i] = 0;
    }
    // 7. Threshold.
    std::array<int, 256> histogram{};
    // Values index the histogram directly, so they must lie in 0 to 255; they do when the working
    // image does, as no step above raises a pixel.
    for (const int value : d) ++histogram[value];
    int threshold = 0;
    // Finds the highest level with more than 12288 pixels at or above it, one hundredth of 960 x
    // 1280. Pixels at that level become 0 below, so at most 12288 stay positive, which also bounds
    // the labels and the flood queue.
    for (int level = 255, count = 0; level >= 1; --level) {
      count += histogram[level];
      if (count > 12288) {
        threshold = level;
        break;
      }
    }
    for (int& value : d) value = value > threshold ? value - threshold : 0;
    // 8. Candidates.
    std::fill(s_.labelImage.begin(), s_.labelImage.end(), 0);
    for (int i = 0; i < kImagePixels; ++i) {
      if (d[i] > 0) s_.labelImage[i] = kUnlabelled;
    }
    std::fill(s_.labelFlux.begin(), s_.labelFlux.end(), 0.0);
    std::fill(s_.labelRowSums.begin(), s_.labelRowSums.end(), 0.0);
    std::fill(s_.labelColumnSums.begin(), s_.labelColumnSums.end(), 0.0);
    std::fill(s_.labelPixelCounts.begin(), s_.labelPixelCounts.end(), 0);
    // 9. Labelling.
    std::vector<int> labelList;
    int label = 1;
    for (int r = 0; r < kImageRows; ++r) {
      for (int c = 0; c < kImageColumns; ++c) {
        if (s_.labelImage[At(r, c)] != kUnlabelled) continue;
        s_.floodQueueCount = 0;
        AddPixel(r, c, label);
        // The queue grows while it is walked, so the loop ends only when the whole connected group
        // has been labelled.
        for (int next = 0; next < s_.floodQueueCount; ++next)
          Grow(s_.floodQueueRows[next], s_.floodQueueColumns[next], label);
        labelList.push_back(label++);
      }
    }
    // 10-11. Filter and centroids.
    int kept = 0;
    // Compacts in place: label l moves to index kept, which is at most l - 1, so no entry is
    // overwritten before it is read.
    for (int l = 1; l < label; ++l) {
      const int pixels = s_.labelPixelCounts[l];
      const double flux = s_.labelFlux[l];
      // A group of 6 pixels with flux 17 passes the first three tests but fails the last, at 2.83
      // per pixel. The flux minimum also keeps the centroid division below away from zero.
      if (pixels < 4 || pixels > 80 || flux < 16.0 || flux / pixels < 3.0) continue;
      s_.labelFlux[kept] = flux;
      s_.labelRowSums[kept] = s_.labelRowSums[l];
      s_.labelColumnSums[kept] = s_.labelColumnSums[l];
      s_.labelPixelCounts[kept] = pixels;
      // Indexes change here but the label image does not, so the original label number is kept for
      // painting the stars later.
      labelList[kept] = labelList[l - 1];
      ++kept;
    }
    for (int k = 0; k < kept; ++k) {
      s_.labelRowSums[k] /= s_.labelFlux[k];
      s_.labelColumnSums[k] /= s_.labelFlux[k];
    }
    // 12. End of the pass.
    if (firstPass) {
      // Copies the whole capacity, so entries past kept hold leftovers; detectedStarCount marks
      // where the list ends.
      std::copy_n(s_.labelRowSums.begin(), kLabelListCapacity, s_.starRows.begin());
      std::copy_n(s_.labelColumnSums.begin(), kLabelListCapacity, s_.starColumns.begin());
      s_.detectedStarCount = kept;
      return;
    }
    const int n = s_.detectedStarCount;
    std::fill(s_.starFlux.begin(), s_.starFlux.end(), 0.0);
    for (int star = 0; star < n; ++star) {
      s_.starFlux[star] = 0;
      s_.starPixelCounts[star] = 0;
      // Takes the first group within 1.5 pixels in both row and column, not the nearest. A star
      // without one keeps flux 0 and sinks to the end in the sort.
      for (int m = 0; m < kept; ++m) {
        if (std::fabs(s_.starRows[star] - s_.labelRowSums[m]) < 1.5 &&
            std::fabs(s_.starColumns[star] - s_.labelColumnSums[m]) < 1.5) {
          s_.starRows[star] = s_.labelRowSums[m];
          s_.starColumns[star] = s_.labelColumnSums[m];
          s_.starFlux[star] = s_.labelFlux[m];
          s_.starPixelCounts[star] = s_.labelPixelCounts[m];
          s_.starLabels[star] = labelList[m];
          break;
        }
      }
    }
    // This exchange sort can reorder equal fluxes: 5a, 5b, 9 becomes 9, 5b, 5a. Another sort could
    // break ties differently and no longer match bit for bit.
    for (int i = 0; i < n - 1; ++i) {
      for (int j = i + 1; j < n; ++j) {
        if (s_.starFlux[j] > s_.starFlux[i]) {
          std::swap(s_.starFlux[i], s_.starFlux[j]);
          std::swap(s_.starRows[i], s_.starRows[j]);
          std::swap(s_.starColumns[i], s_.starColumns[j]);
          std::swap(s_.starLabels[i], s_.starLabels[j]);
          std::swap(s_.starPixelCounts[i], s_.starPixelCounts[j]);
        }
      }
    }
    int listed = 0;
    while (listed < n && s_.starFlux[listed] >= 1.0 && s_.starPixelCounts[listed] >= 1) ++listed;
    s_.detectedStarCount = listed;
  }

  // The image steps of the solve path: dark subtraction, both passes about the smoothing, the
  // detection image shown, the cap at 29 stars, the kept stars painted and the list cleared beyond.
  // Returns the background.
  double RunImageSteps(const std::uint8_t* frame) {
    std::int64_t sum = 0;
    for (int i = 0; i < kImagePixels; ++i) {
      // Saturation is judged on the raw value, since subtracting the dark frame could bring a
      // saturated pixel below the limit.
      s_.saturationMask[i] = frame[i] > 239 ? 1 : 0;
      s_.workImage[i] = frame[i] >= s_.darkFrame[i] ? frame[i] - s_.darkFrame[i] : 0;
      sum += s_.workImage[i];
    }
    FindStars(true);
    s_.workImage = ReferenceSmoothedImage(s_.workImage);
    FindStars(false);
    s_.workImage = s_.detectionImage;
    const int count = std::min(s_.detectedStarCount, 29);
    // A starCount of 30 stands for "more than 29": 35 detected stars give starCount 30 but
    // detectedStarCount 29.
    s_.starCount = s_.detectedStarCount > 29 ? 30 : count;
    s_.detectedStarCount = count;
    // Relies on the label image and starLabels both coming from the second pass.
    for (int i = 0; i < kImagePixels; ++i) {
      for (int k = 0; k < count; ++k) {
        if (s_.labelImage[i] == s_.starLabels[k]) s_.workImage[i] = 255;
      }
    }
    std::fill(s_.starRows.begin() + count, s_.starRows.end(), 0.0);
    std::fill(s_.starColumns.begin() + count, s_.starColumns.end(), 0.0);
    return static_cast<double>(sum) / kImagePixels;
  }

 private:
  static constexpr int kUnlabelled = std::numeric_limits<int>::max();

  static std::size_t At(int r, int c) {
    return static_cast<std::size_t>(r) * kImageColumns + static_cast<std::size_t>(c);
  }

  void AddPixel(int r, int c, int label) {
    const int value = s_.detectionImage[At(r, c)];
    s_.labelImage[At(r, c)] = label;
    s_.labelFlux[label] += value;
    s_.labelRowSums[label] += r * value;
    s_.labelColumnSums[label] += c * value;
    // One saturated pixel makes the count hugely negative, and later increments cannot bring it
    // back to 4, so the filter rejects the whole group.
    s_.labelPixelCounts[label] = s_.saturationMask[At(r, c)] ? -2147483647 : s_.labelPixelCounts[label] + 1;
    s_.floodQueueRows[s_.floodQueueCount] = r;
    s_.floodQueueColumns[s_.floodQueueCount] = c;
    ++s_.floodQueueCount;
  }

  void Grow(int r, int c, int label) {
    const int neighbours[8][2] = {{1, 1}, {1, 0}, {1, -1}, {0, 1}, {0, -1}, {-1, 1}, {-1, 0}, {-1, -1}};
    for (const auto& [dr, dc] : neighbours) {
      const int i = r + dr, j = c + dc;
      // AddPixel replaces the unlabelled mark at once, so no pixel is queued twice.
      if (i >= 0 && i < kImageRows && j >= 0 && j < kImageColumns && s_.labelImage[At(i, j)] == kUnlabelled) {
        AddPixel(i, j, label);
      }
    }
  }

  SharedState& s_;
};

}  // namespace corvane
