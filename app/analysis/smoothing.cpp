#include "app/analysis/smoothing.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "app/analysis/byte_range.h"

namespace corvane {
namespace {

constexpr int kLast = kImageColumns - 1;
constexpr int kMaxValue = 255;

// round(n / Denominator), ties to even, for every numerator a weighted mean of 0..255 values can
// have: the same values as the double forms of the means, looked up instead of computed. With
// values of 0..255 the numerators stay below 18 x 255, so no sum can overflow.
template <int Denominator>
struct RoundedQuotients {
  constexpr RoundedQuotients() {
    for (int n = 0; n <= Denominator * kMaxValue; ++n) {
      int quotient = n / Denominator;
      const int twice = 2 * (n % Denominator);
      if (twice > Denominator || (twice == Denominator && quotient % 2 != 0)) ++quotient;
      values[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(quotient);
    }
  }
  int operator()(int numerator) const { return values[static_cast<std::size_t>(numerator)]; }
  std::array<std::uint8_t, Denominator * kMaxValue + 1> values{};
};

constexpr RoundedQuotients<6> kSixths;
constexpr RoundedQuotients<12> kTwelfths;
constexpr RoundedQuotients<18> kEighteenths;

bool IsOddClass(int row, int column) { return ((row + column) & 1) != 0; }

void CopyCheckedRow(const int* row, int* copy) {
  RequireByteRange(row);
  std::copy_n(row, kImageColumns, copy);
}

// A top or bottom row: `vertical` is the one neighbouring row inside the image.
void SmoothBorderRow(int row, const int* own, const int* vertical, int* out) {
  // Corners: the corner pixel and its diagonal neighbour weigh 2, the other two pixels of the
  // 2 x 2 block 1, whatever the corner's own class.
  out[0] = kSixths(2 * own[0] + 2 * vertical[1] + own[1] + vertical[0]);
  for (int c = 1; c < kLast; ++c) {
    const int sides = own[c - 1] + own[c + 1];
    if (IsOddClass(row, c)) {
      out[c] = kSixths(2 * own[c] + 2 * vertical[c] + sides);
    } else {
      out[c] = kEighteenths(6 * own[c] + 3 * (vertical[c - 1] + vertical[c + 1]) + 2 * (sides + vertical[c]));
    }
  }
  out[kLast] = kSixths(2 * own[kLast] + 2 * vertical[kLast - 1] + own[kLast - 1] + vertical[kLast]);
}

// A row with rows above and below it; its first and last pixels are border pixels.
void SmoothInteriorRow(int row, const int* above, const int* own, const int* below, int* out) {
  const auto borderColumn = [&](int c, int inward) {
    const int verticals = above[c] + below[c];
    if (IsOddClass(row, c)) return kSixths(2 * own[c] + 2 * own[inward] + verticals);
    return kEighteenths(6 * own[c] + 3 * (above[inward] + below[inward]) + 2 * (verticals + own[inward]));
  };
  const auto odd = [&](int c) { return kSixths(2 * own[c] + above[c] + below[c] + own[c - 1] + own[c + 1]); };
  const auto even = [&](int c) {
    const int edges = above[c] + below[c] + own[c - 1] + own[c + 1];
    const int diagonals = above[c - 1] + above[c + 1] + below[c - 1] + below[c + 1];
    return kTwelfths(4 * own[c] + edges + diagonals);
  };
  out[0] = borderColumn(0, 1);
  // Columns 1 .. 1278 in pairs, whose classes alternate.
  if (IsOddClass(row, 1)) {
    for (int c = 1; c < kLast; c += 2) {
      out[c] = odd(c);
      out[c + 1] = even(c + 1);
    }
  } else {
    for (int c = 1; c < kLast; c += 2) {
      out[c] = even(c);
      out[c + 1] = odd(c + 1);
    }
  }
  out[kLast] = borderColumn(kLast, kLast - 1);
}

}  // namespace

void SmoothImage(SharedState& state) {
  // In place: rows r - 1, r and r + 1 are read from unchanged copies (each row is checked for
  // the 0..255 range as it is copied) while row r of the image is overwritten. Three rows of
  // scratch instead of a whole image.
  using Row = std::array<int, kImageColumns>;
  std::array<Row, 3> copies;
  int* above = copies[0].data();
  int* own = copies[1].data();
  int* below = copies[2].data();
  int* image = state.workImage.data();
  const auto rowAt = [image](int r) { return image + static_cast<std::ptrdiff_t>(r) * kImageColumns; };

  CopyCheckedRow(rowAt(0), own);
  CopyCheckedRow(rowAt(1), below);
  SmoothBorderRow(0, own, below, rowAt(0));
  for (int r = 1; r < kImageRows - 1; ++r) {
    std::swap(above, own);
    std::swap(own, below);
    CopyCheckedRow(rowAt(r + 1), below);
    SmoothInteriorRow(r, above, own, below, rowAt(r));
  }
  SmoothBorderRow(kImageRows - 1, below, own, rowAt(kImageRows - 1));
}

}  // namespace corvane
