#include "app/analysis/smoothing.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace corvane {
namespace {

// round(numerator / Denominator), ties to even, in exact integer arithmetic (the same value as
// the double form of each weighted mean).
//
// The numerators are sums of at most 18 weighted ints, so in 64 bits no sum can overflow for any
// int input; and a weighted mean lies between the smallest and the largest input, so the
// quotient always fits an int. That is the whole of the checked arithmetic this step needs.
template <int Denominator>
int RoundedQuotient(std::int64_t numerator) {
  std::int64_t quotient = numerator / Denominator;
  std::int64_t remainder = numerator % Denominator;
  if (remainder < 0) {  // floor, so that the tie test below holds for negative inputs too
    quotient -= 1;
    remainder += Denominator;
  }
  const std::int64_t twice = 2 * remainder;
  if (twice > Denominator || (twice == Denominator && (quotient & 1) != 0)) quotient += 1;
  return static_cast<int>(quotient);
}

bool IsOddClass(int row, int column) { return ((row + column) & 1) != 0; }

using Row = std::array<int, kImageColumns>;
constexpr int kLast = kImageColumns - 1;

// A top or bottom row: `vertical` is the one neighbouring row inside the image.
void SmoothBorderRow(int row, const int* own, const int* vertical, int* out) {
  // Corners: the corner pixel and its diagonal neighbour weigh 2, the other two pixels of the
  // 2 x 2 block 1, whatever the corner's own class.
  out[0] = RoundedQuotient<6>(std::int64_t{2} * own[0] + 2 * std::int64_t{vertical[1]} + own[1] + vertical[0]);
  for (int c = 1; c < kLast; ++c) {
    const std::int64_t sides = std::int64_t{own[c - 1]} + own[c + 1];
    if (IsOddClass(row, c)) {
      out[c] = RoundedQuotient<6>(2 * std::int64_t{own[c]} + 2 * std::int64_t{vertical[c]} + sides);
    } else {
      const std::int64_t diagonals = std::int64_t{vertical[c - 1]} + vertical[c + 1];
      out[c] = RoundedQuotient<18>(6 * std::int64_t{own[c]} + 3 * diagonals + 2 * (sides + vertical[c]));
    }
  }
  out[kLast] = RoundedQuotient<6>(std::int64_t{2} * own[kLast] + 2 * std::int64_t{vertical[kLast - 1]} +
                                  own[kLast - 1] + vertical[kLast]);
}

// A row with rows above and below it; its first and last pixels are border pixels.
void SmoothInteriorRow(int row, const int* above, const int* own, const int* below, int* out) {
  const auto borderColumn = [&](int c, int inward) {
    const std::int64_t verticals = std::int64_t{above[c]} + below[c];
    if (IsOddClass(row, c)) return RoundedQuotient<6>(2 * std::int64_t{own[c]} + 2 * std::int64_t{own[inward]} + verticals);
    const std::int64_t diagonals = std::int64_t{above[inward]} + below[inward];
    return RoundedQuotient<18>(6 * std::int64_t{own[c]} + 3 * diagonals + 2 * (verticals + own[inward]));
  };
  out[0] = borderColumn(0, 1);
  for (int c = 1; c < kLast; ++c) {
    const std::int64_t edges = std::int64_t{above[c]} + below[c] + own[c - 1] + own[c + 1];
    if (IsOddClass(row, c)) {
      out[c] = RoundedQuotient<6>(2 * std::int64_t{own[c]} + edges);
    } else {
      const std::int64_t diagonals = std::int64_t{above[c - 1]} + above[c + 1] + below[c - 1] + below[c + 1];
      out[c] = RoundedQuotient<12>(4 * std::int64_t{own[c]} + edges + diagonals);
    }
  }
  out[kLast] = borderColumn(kLast, kLast - 1);
}

}  // namespace

void SmoothImage(SharedState& state) {
  // In place: the rows above and at the pixel are kept as unchanged copies, the row below is
  // still unchanged in the image. Two rows of scratch instead of a whole image.
  std::array<Row, 2> copies;
  int* previous = copies[0].data();
  int* current = copies[1].data();
  int* image = state.workImage.data();
  const auto rowAt = [image](int r) { return image + static_cast<std::ptrdiff_t>(r) * kImageColumns; };
  const auto keepOriginal = [&](int r) {
    std::swap(previous, current);
    std::copy_n(rowAt(r), kImageColumns, current);
  };

  keepOriginal(0);
  SmoothBorderRow(0, current, rowAt(1), rowAt(0));
  for (int r = 1; r < kImageRows - 1; ++r) {
    keepOriginal(r);
    SmoothInteriorRow(r, previous, current, rowAt(r + 1), rowAt(r));
  }
  const int last = kImageRows - 1;
  keepOriginal(last);
  SmoothBorderRow(last, current, previous, rowAt(last));
}

}  // namespace corvane
