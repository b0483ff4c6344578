#include "app/analysis/smoothing.h"

#include <array>
#include <cstdint>
#include <utility>

#include "app/analysis/byte_range.h"
#include "app/analysis/byte_vectors.h"

namespace corvane {
namespace {

constexpr int kLast = kImageColumns - 1;

// round(n / Denominator), ties to even: the same values as the double forms of the means. With
// values of 0..255 the numerators stay below 18 x 255, so no sum can overflow.
template <unsigned Denominator>
unsigned RoundedQuotient(unsigned n) {
  const unsigned quotient = n / Denominator;
  const unsigned twiceRemainder = 2 * (n - quotient * Denominator);
  const bool up = (twiceRemainder > Denominator) | ((twiceRemainder == Denominator) & ((quotient & 1) != 0));
  return quotient + (up ? 1 : 0);
}

bool IsOddClass(int row, int column) { return ((row + column) & 1) != 0; }

// A top or bottom row: `vertical` is the one neighbouring row inside the image.
void SmoothBorderRow(int row, const std::uint8_t* own, const std::uint8_t* vertical, std::uint8_t* out) {
  // Corners: the corner pixel and its diagonal neighbour weigh 2, the other two pixels of the
  // 2 x 2 block 1, whatever the corner's own class.
  out[0] = static_cast<std::uint8_t>(RoundedQuotient<6>(2 * own[0] + 2 * vertical[1] + own[1] + vertical[0]));
  for (int c = 1; c < kLast; ++c) {
    const unsigned sides = own[c - 1] + own[c + 1];
    const unsigned smoothed =
        IsOddClass(row, c)
            ? RoundedQuotient<6>(2 * own[c] + 2 * vertical[c] + sides)
            : RoundedQuotient<18>(6 * own[c] + 3 * (vertical[c - 1] + vertical[c + 1]) + 2 * (sides + vertical[c]));
    out[c] = static_cast<std::uint8_t>(smoothed);
  }
  out[kLast] = static_cast<std::uint8_t>(
      RoundedQuotient<6>(2 * own[kLast] + 2 * vertical[kLast - 1] + own[kLast - 1] + vertical[kLast]));
}

// round(n / Denominator) for eight numerators at once, ties to even.
template <std::uint16_t Denominator>
WordVector RoundedQuotients(WordVector n) {
  const WordVector quotient = n / Denominator;
  const WordVector twiceRemainder = 2 * (n - quotient * Denominator);
  const WordVector up = LanesOf(twiceRemainder > Denominator) |
                        (LanesOf(twiceRemainder == Denominator) & -(quotient & 1));
  return quotient - up;  // an all-ones lane is -1
}

// A row with rows above and below it; each row may be read one pixel beyond either end. Every
// column takes the interior mean first, eight at a time: an odd-class mean (2c + edges) / 6 is taken
// as (4c + 2 edges) / 12, the same quotient, so both classes share one rounding. The first and last
// pixels are border pixels and are then taken again.
void SmoothInteriorRow(int row, const std::uint8_t* above, const std::uint8_t* own, const std::uint8_t* below,
                       std::uint8_t* out) {
  WordVector oddClass;  // all ones in the lanes of odd-class columns (the columns start even)
  for (int k = 0; k < kWordsPerVector; ++k) oddClass[k] = IsOddClass(row, k) ? 0xFFFF : 0;
  for (int c = 0; c < kImageColumns; c += kWordsPerVector) {
    const WordVector centre = LoadBytesAsWords(own + c);
    const WordVector edges = LoadBytesAsWords(above + c) + LoadBytesAsWords(below + c) +
                             LoadBytesAsWords(own + c - 1) + LoadBytesAsWords(own + c + 1);
    const WordVector diagonals = LoadBytesAsWords(above + c - 1) + LoadBytesAsWords(above + c + 1) +
                                 LoadBytesAsWords(below + c - 1) + LoadBytesAsWords(below + c + 1);
    const WordVector twelfths = 4 * centre + edges + ((edges & oddClass) | (diagonals & ~oddClass));
    StoreWordsAsBytes(out + c, RoundedQuotients<12>(twelfths));
  }
  const auto borderColumn = [&](int c, int inward) {
    const unsigned verticals = above[c] + below[c];
    if (IsOddClass(row, c)) return RoundedQuotient<6>(2 * own[c] + 2 * own[inward] + verticals);
    return RoundedQuotient<18>(6 * own[c] + 3 * (above[inward] + below[inward]) + 2 * (verticals + own[inward]));
  };
  out[0] = static_cast<std::uint8_t>(borderColumn(0, 1));
  out[kLast] = static_cast<std::uint8_t>(borderColumn(kLast, kLast - 1));
}

}  // namespace

void SmoothImage(SharedState& state) {
  // In place: rows r - 1, r and r + 1 are read from byte copies (each row is checked for the
  // 0..255 range as it is copied) while row r of the image is overwritten. Each copy has a guard
  // pixel at either end for the row kernel.
  using Row = std::array<std::uint8_t, kImageColumns + 2>;
  std::array<Row, 3> copies{};
  Row smoothed{};
  std::uint8_t* above = copies[0].data() + 1;
  std::uint8_t* own = copies[1].data() + 1;
  std::uint8_t* below = copies[2].data() + 1;
  int* image = state.workImage.data();
  const auto rowAt = [image](int r) { return image + static_cast<std::ptrdiff_t>(r) * kImageColumns; };
  const auto store = [&](int r) { std::copy_n(smoothed.data(), kImageColumns, rowAt(r)); };

  NarrowCheckedRow(rowAt(0), own);
  NarrowCheckedRow(rowAt(1), below);
  SmoothBorderRow(0, own, below, smoothed.data());
  store(0);
  for (int r = 1; r < kImageRows - 1; ++r) {
    std::swap(above, own);
    std::swap(own, below);
    NarrowCheckedRow(rowAt(r + 1), below);
    SmoothInteriorRow(r, above, own, below, smoothed.data());
    store(r);
  }
  SmoothBorderRow(kImageRows - 1, below, own, smoothed.data());
  store(kImageRows - 1);
}

void SmoothByteImage(const ByteImage& image, ByteImage& smoothed) {
  SmoothBorderRow(0, image.row(0), image.row(1), smoothed.row(0));
  for (int r = 1; r < kImageRows - 1; ++r) {
    SmoothInteriorRow(r, image.row(r - 1), image.row(r), image.row(r + 1), smoothed.row(r));
  }
  SmoothBorderRow(kImageRows - 1, image.row(kImageRows - 1), image.row(kImageRows - 2), smoothed.row(kImageRows - 1));
}

}  // namespace corvane
