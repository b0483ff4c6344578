#pragma once
// Image analysis of the pole camera: from one raw frame to the solved pole, and from solved poles
// to the rotation centre. Plain C++ on the shared state; no window is needed to run a frame.
//
// The road of one frame on the solve path (RunSolvePath, solve_path.h):
//   1. Dark subtraction: workImage = raw - dark (0 where the dark is brighter), saturationMask =
//      raw above 239, and the mean of the differences as the frame's background.
//   2. First detection pass (FindStars, star_detection.h): each pixel minus its 13 x 13 local
//      background; the ignore mask and the rectangle being drawn cleared; a threshold that leaves
//      at most 1 % of the frame; 8-connected regions of 4..80 pixels, flux >= 16, mean >= 3 and no
//      saturated pixel become stars at their intensity-weighted centroids.
//   3. Smoothing (SmoothImage, smoothing.h): the mosaic-aware 3 x 3 mean of workImage.
//   4. Second detection pass on the smoothed image: a first-pass star stays only when a star of
//      this pass lies within 1.5 pixels in row and in column; the list is sorted by flux.
//   5. Star count: at most 29 stars are kept and logged and their pixels painted white in
//      workImage; fewer than 4 or more than 29 stars end the frame unsolved.
//   6. Plate solve (SolvePlate, plate_solve.h): the stars' pairwise angles matched against the
//      usable catalogue stars of each hemisphere, the refracted pole found by trilateration and
//      grid refinement, and the matched stars published for the rotation centre.
//
// The rotation centre (rotation_center.h), from stable solved frames:
//   7. ConfirmPosition records the pole (and matched stars) of positions 1, 2 and 3; the circle
//      through the three pole points gives the centre (RecordPositionAndFindCenter).
//   8. With one position confirmed, EstimateRotationCenter follows the matched stars to the
//      current frame: the bisectors of their displacements meet at the centre, and the chords
//      give the angle turned; ConfirmPosition2 accepts that centre once the angle exceeds 30°.
//
// Work storage: a FrameWork (detection and plate-solve work) is made once per capture run and
// handed to every frame; nothing here allocates per frame.

#include "app/analysis/plate_solve.h"
#include "app/analysis/rotation_center.h"
#include "app/analysis/smoothing.h"
#include "app/analysis/solve_path.h"
#include "app/analysis/star_detection.h"
