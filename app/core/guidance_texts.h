#pragma once
// The status and guidance texts of the solved-pole step, in the program's language (0 English,
// 1 Chinese), UTF-8. `starCount` is the frame's star count in decimal.

#include <string>

namespace corvane {

// A stable solved frame, the pole inside the image: the disc marks it.
std::string PoleDiscText(int language, const std::string& starCount);

// A stable solved frame, the pole outside the image: an arrow points to it.
std::string PoleArrowText(int language, const std::string& starCount);

// A solved frame that moved since the last one: no marker, so no sentence naming one.
std::string StarsDetectedText(int language, const std::string& starCount);

// A frame of 4 to 29 stars that the plate solve could not solve.
std::string SolveFailedText(int language, const std::string& starCount);

// The magnified view: the pole on the centre, or still to be brought there.
std::string AlignmentCompletedText(int language);
std::string ZoomModeText(int language);

// With a known centre: turn the knobs.
std::string AdjustKnobsText(int language);

// Without a known centre: the next position may be confirmed, or the axis must turn further.
std::string ConfirmPositionNowText(int language, int nextPosition);
std::string SlewFurtherText(int language);

}  // namespace corvane
