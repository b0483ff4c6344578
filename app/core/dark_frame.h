#pragma once
// The dark frame: taken from the live stream with the camera covered, its hot pixels raised to
// 255, stored in "DarkFrame.bin" (kImagePixels raw bytes, no header) and loaded from it again.
// The solve path subtracts it (RunSolvePath).

#include <cstdint>
#include <filesystem>

#include "app/core/frame_pass.h"
#include "app/core/shared_state.h"

namespace corvane {

// Every pixel of a dark frame brighter than this is raised to 255: three times the mean of the
// frame, rounded down. sum is the sum of its kImagePixels bytes.
int HotPixelThreshold(std::int64_t sum);

// Makes the frame the dark frame: copies it into state.darkFrame, raises the hot pixels, clears
// state.darkFrameRequested and sets state.darkFramePresent.
//   frame  kImagePixels bytes, row-major
void TakeDarkFrame(SharedState& state, const std::uint8_t* frame);

// Stores state.darkFrame at path. The bytes go to a new file in the same folder, flushed to disk
// and renamed over the old one, so a failure at any point leaves the previous file whole. False
// when the file could not be written.
bool WriteDarkFrameFile(const SharedState& state, const std::filesystem::path& path);

// Loads the file at path into state.darkFrame: sets state.darkFrameLoadTried first; true, with
// state.darkFramePresent set, when the file holds exactly kImagePixels bytes and all of them were
// read. On false state.darkFrame and state.darkFramePresent are as they were.
bool LoadDarkFrame(SharedState& state, const std::filesystem::path& path);

// The hint after a dark frame was taken, by whether its file was written.
HintMessage DarkFrameTakenHint(bool saved, int language);

// The hint after a load failed.
HintMessage DarkFrameLoadFailedHint(int language);

}  // namespace corvane
