#pragma once
// The user's ignore mask: rectangles of the live image whose pixels star detection leaves out
// (a street lamp, a lit building, a cluster of hot pixels), drawn with two clicks while the main
// window's drawing mode is on. The window turns the cursor into picture-box pixels and dispatches
// here; the fields of the shared state are
//   maskDrawing                     drawing mode ("Draw Mask" switches it on, "End Draw" off)
//   mouseRow, mouseColumn           the frame pixel under the cursor, kept while drawing
//   maskCornerSet                   the first corner of a rectangle is placed
//   maskCorner1Row, ...Column       that first corner
//   rubberBandRow, ...Column        the moving corner, under the cursor while the first is placed
//   maskCorner2Row, ...Column       the second corner of the rectangle added last
//   ignoreMask                      1 inside any rectangle added: their union
// The rectangles are not stored; they last until "Clear Mask" or the end of the program.

#include "app/core/image_markers.h"
#include "app/core/shared_state.h"

namespace corvane {

struct FramePoint {
  int row = 0;
  int column = 0;
  bool operator==(const FramePoint&) const = default;
};

// "Draw Mask" / "End Draw": switches the drawing mode. A first corner that is placed stays
// placed, its band frozen where the cursor last was until drawing resumes. The caller refreshes
// the captions.
void ToggleMaskDrawing(SharedState& state);

// "Clear Mask": unmarks every pixel of the mask. The drawing mode and a placed corner are kept,
// so the next click still ends the rectangle being drawn.
void ClearIgnoreMask(SharedState& state);

// The frame pixel shown at pixel (x, y) of the picture box, in the box's own coordinates: each
// divided by the display scale of the zoom step chosen (state.zoomSelected: 0 "100%" scale100,
// 1 "80%" the mean of scale100 and scale60, 2 "60%" scale60), floored and held inside the frame,
// so a cursor beyond the image gives the nearest border pixel.
FramePoint FramePointInPicture(const SharedState& state, int x, int y);

// While drawing: the cursor is over `point`, and the band follows it once the first corner is
// placed.
void UpdateMaskCursor(SharedState& state, FramePoint point);

enum class MaskClick {
  Ignored,  // not drawing
  FirstCorner,  // the first corner is placed at the cursor
  RectangleAdded,  // the second corner closed a rectangle: "Clear Mask" is to be shown
};

// A click on the live image, at the point last given to UpdateMaskCursor (not the click's own
// position). The second click marks every pixel between the two corners, both included, in
// whichever order they were given.
MaskClick ClickMaskCorner(SharedState& state);

}  // namespace corvane
