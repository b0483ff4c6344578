#pragma once
// The fit test at acceptance: a candidate of few matches leaves the pair and scale tests almost no
// redundancy, and random or wrong-hemisphere fields then pass them. Such a candidate is accepted only
// when its detected stars fit their catalogue slots as one rigid picture.
//
// Two picture planes are tried, each with a similarity fit (rotation, scale, shift, either parity):
//   1. the solver's own image model about the pole: a slot at distance theta and position angle beta
//      from the pole lies at (-2 sin(theta/2) cos beta, 2 sin(theta/2) sin beta);
//   2. a gnomonic plane tangent at the sky point that the first fit puts at the frame centre, which a
//      real lens follows.
// The test passes when either fit leaves at most FitTolerance pixels rms.

#include "app/core/shared_state.h"

namespace corvane {

inline constexpr int FitMaxMatches = 6;  // candidates with more entries are not tested
inline constexpr double FitTolerance = 0.8;  // pixels rms

// Whether the matched stars of a candidate of hemisphere c fit their slots:
//   slots            catalogue slots of the entries, in entry order
//   rows, columns    detected positions of the entries' stars, pixels
//   count            number of entries, 4..FitMaxMatches
bool PassesFitTest(const SharedState& state, int hemisphere, const int* slots, const double* rows,
                   const double* columns, int count);

}  // namespace corvane
