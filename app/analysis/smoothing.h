#pragma once
// Mosaic-aware 3 x 3 smoothing of the working image.

#include "app/analysis/byte_image.h"
#include "app/core/shared_state.h"

namespace corvane {

// Replaces every pixel of state.workImage (values 0..255) by a weighted mean of its 3 x 3
// neighbourhood, with weights chosen by the pixel's class in the 2 x 2 mosaic (the parity of
// row + column), rounded half to even. Every output pixel is computed from the unchanged input.
//   interior, odd class   (2c + up + down + left + right) / 6
//   interior, even class  (4c + edge neighbours + diagonals) / 12
//   border row, odd       (2c + 2 vertical + left + right) / 6
//   border column, odd    (2c + 2 horizontal + up + down) / 6
//   border, even          (6c + 3 diagonals + 2 edge neighbours, those inside the image) / 18
//   corner                (2 corner + 2 its diagonal + the other two) / 6 over the corner's 2 x 2 block
// The result holds values 0..255 again; an input value outside 0..255 raises std::invalid_argument.
void SmoothImage(SharedState& state);

// The same smoothing of a byte image into another, as the solve path uses it between its passes.
void SmoothByteImage(const ByteImage& image, ByteImage& smoothed);

}  // namespace corvane
