#include "app/analysis/smoothing.h"

#include <array>
#include <cstdint>
#include <tuple>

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

// round(n / 12) for eight numerators at once, ties to even: n + 5 and n + 6 share their twelfths
// but on a tie, where the even one of the two is taken.
WordVector RoundedTwelfths(WordVector n) {
  const WordVector down = (n + 5) / std::uint16_t{12};
  const WordVector up = (n + 6) / std::uint16_t{12};
  return down + ((up - down) & down & 1);
}

// A row widened to words once, for the three output rows that read it: its values, and the sums
// of each pixel's left and right neighbours (beyond the row's ends they are not used).
struct WidenedRow {
  std::array<std::uint16_t, kImageColumns> values;
  std::array<std::uint16_t, kImageColumns> sides;
};

// bytes may be read one pixel beyond either end.
void Widen(const std::uint8_t* bytes, WidenedRow& row) {
  for (int c = 0; c < kImageColumns; c += kWordsPerVector) {
    StoreWords(row.values.data() + c, LoadBytesAsWords(bytes + c));
    StoreWords(row.sides.data() + c, LoadBytesAsWords(bytes + c - 1) + LoadBytesAsWords(bytes + c + 1));
  }
}

// A row with rows above and below it. Every column takes the interior mean first, eight at a
// time: an odd-class mean (2c + edges) / 6 is taken as (4c + 2 edges) / 12, the same quotient, so
// both classes share one rounding. The first and last pixels are border pixels and are then taken
// again.
void SmoothInteriorRow(int row, const WidenedRow& above, const WidenedRow& own, const WidenedRow& below,
                       std::uint8_t* out) {
  WordVector oddClass;  // all ones in the lanes of odd-class columns (the columns start even)
  for (int k = 0; k < kWordsPerVector; ++k) oddClass[k] = IsOddClass(row, k) ? 0xFFFF : 0;
  for (int c = 0; c < kImageColumns; c += kWordsPerVector) {
    const WordVector centre = LoadWords(own.values.data() + c);
    const WordVector edges =
        LoadWords(above.values.data() + c) + LoadWords(below.values.data() + c) + LoadWords(own.sides.data() + c);
    const WordVector diagonals = LoadWords(above.sides.data() + c) + LoadWords(below.sides.data() + c);
    const WordVector twelfths = 4 * centre + edges + ((edges & oddClass) | (diagonals & ~oddClass));
    StoreWordsAsBytes(out + c, RoundedTwelfths(twelfths));
  }
  const auto borderColumn = [&](int c, int inward) {
    const unsigned verticals = above.values[c] + below.values[c];
    const unsigned centreValue = own.values[c], inwardValue = own.values[inward];
    if (IsOddClass(row, c)) return RoundedQuotient<6>(2 * centreValue + 2 * inwardValue + verticals);
    return RoundedQuotient<18>(6 * centreValue + 3 * (above.values[inward] + below.values[inward]) +
                               2 * (verticals + inwardValue));
  };
  out[0] = static_cast<std::uint8_t>(borderColumn(0, 1));
  out[kLast] = static_cast<std::uint8_t>(borderColumn(kLast, kLast - 1));
}

// The rows of an image, each read as it is needed and widened once, in a ring of three.
template <typename ReadRow>
class WidenedRows {
 public:
  explicit WidenedRows(ReadRow readRow) : readRow_(readRow) {}
  // Rows r - 1, r and r + 1 widened; called for r = 1, 2, ... in turn.
  void MoveTo(int r) {
    if (r == 1) {
      Widen(readRow_(0), rows_[0]);
      Widen(readRow_(1), rows_[1]);
    }
    Widen(readRow_(r + 1), rows_[static_cast<std::size_t>((r + 1) % 3)]);
  }
  const WidenedRow& operator[](int r) const { return rows_[static_cast<std::size_t>(r % 3)]; }

 private:
  ReadRow readRow_;
  std::array<WidenedRow, 3> rows_;
};

}  // namespace

void SmoothImage(SharedState& state) {
  // In place, row by row: row r is overwritten once rows r - 1 .. r + 1 are in the ring (each row is
  // checked for the 0..255 range as it is narrowed into a byte copy with a guard pixel at either
  // end, then widened). The top and bottom rows are smoothed first, from byte copies of their
  // neighbourhoods, and stored last.
  using ByteRow = std::array<std::uint8_t, kImageColumns>;
  int* image = state.workImage.data();
  const auto rowAt = [image](int r) { return image + static_cast<std::ptrdiff_t>(r) * kImageColumns; };
  std::array<ByteRow, 2> neighbourhood{};
  std::array<ByteRow, 2> borderRows{};  // smoothed top and bottom rows
  for (const auto& [own, vertical, smoothed] : {std::tuple{0, 1, 0}, std::tuple{kImageRows - 1, kImageRows - 2, 1}}) {
    NarrowCheckedRow(rowAt(own), neighbourhood[0].data());
    NarrowCheckedRow(rowAt(vertical), neighbourhood[1].data());
    SmoothBorderRow(own, neighbourhood[0].data(), neighbourhood[1].data(), borderRows[smoothed].data());
  }

  std::array<std::uint8_t, kImageColumns + 2> copy{};
  ByteRow smoothed{};
  WidenedRows rows([&](int r) {
    NarrowCheckedRow(rowAt(r), copy.data() + 1);
    return copy.data() + 1;
  });
  for (int r = 1; r < kImageRows - 1; ++r) {
    rows.MoveTo(r);
    SmoothInteriorRow(r, rows[r - 1], rows[r], rows[r + 1], smoothed.data());
    std::copy_n(smoothed.data(), kImageColumns, rowAt(r));
  }
  std::copy_n(borderRows[0].data(), kImageColumns, rowAt(0));
  std::copy_n(borderRows[1].data(), kImageColumns, rowAt(kImageRows - 1));
}

void SmoothByteImage(const ByteImage& image, ByteImage& smoothed) {
  SmoothBorderRow(0, image.row(0), image.row(1), smoothed.row(0));
  WidenedRows rows([&image](int r) { return image.row(r); });
  for (int r = 1; r < kImageRows - 1; ++r) {
    rows.MoveTo(r);
    SmoothInteriorRow(r, rows[r - 1], rows[r], rows[r + 1], smoothed.row(r));
  }
  SmoothBorderRow(kImageRows - 1, image.row(kImageRows - 1), image.row(kImageRows - 2), smoothed.row(kImageRows - 1));
}

}  // namespace corvane
