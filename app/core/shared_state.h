#pragma once
// The program's shared state: the frame, dark-frame, mask, label and work buffers, the site and
// atmosphere, the rotation centre, the capture flags, the astronomical tables and the two
// catalogues. One instance is built by InitializeSharedState before first use and handed by
// reference to every operation; the main window holds the same instance.
//
// Conventions:
// - Angles are in degrees unless a field says otherwise.
// - Images are row-major [row 0..959][column 0..1279] of the 960 x 1280 frame, indexed
//   row * kImageColumns + column; a point is (row, column).
// - Every buffer is allocated once, zero-filled, and reused from frame to frame; a step that needs a
//   clean buffer clears it itself. Nothing here is allocated per frame.
// - The catalogue slot of a usable star is its place among the stars of its hemisphere's catalogue
//   that are above the horizon, in catalogue order.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/core/stopwatch.h"

namespace corvane {

inline constexpr int kImageRows = 960;
inline constexpr int kImageColumns = 1280;
inline constexpr int kImagePixels = kImageRows * kImageColumns;  // 1228800, the frame's bytes

inline constexpr int kHemispheres = 2;  // 0 north, 1 south
inline constexpr int kNorthCatalogueRows = 77;
inline constexpr int kSouthCatalogueRows = 66;
inline constexpr int kMaxCatalogueSlots = 77;  // the larger catalogue
inline constexpr int kCatalogueColumns = 5;  // RA, Dec (deg), pm RA*cos(Dec), pm Dec (mas/yr), parallax (mas)
inline constexpr int kNutationTerms = 13;
inline constexpr int kConfirmedPositions = 3;
inline constexpr int kMaxSolvedStars = 29;

inline constexpr int kStarListCapacity = 307200;  // double star and label lists
inline constexpr int kLabelListCapacity = 245760;  // int star and label lists
inline constexpr int kMatchedSlotCapacity = 5929;  // 77 x 77

// Current UTC instant as 100-ns ticks since 0001-01-01 00:00 (proleptic Gregorian).
using UtcClock = std::function<std::int64_t()>;

// The system clock in the tick form above.
std::int64_t SystemUtcTicks();

template <typename T, std::size_t Rows, std::size_t Columns>
using Table2 = std::array<std::array<T, Columns>, Rows>;

struct SharedState {
  // The clock that the time-scale computation reads; the system clock unless a test fixes it.
  UtcClock utcClock;

  // --- scalars --------------------------------------------------------------------------
  int barometricPressure = 0;  // Pa (10000..140000, default 101325)
  int frameCount = 0;  // frames received in the current capture run
  int confirmedCount = 0;  // confirmed positions 0..3 (3 also when the centre is known)
  int setupStage = 0;  // 0..4, stage of the camera set-up sequence
  bool darkFrameRequested = false;  // the next frame becomes the dark frame
  bool rawPreview = false;  // the RAW preview box is ticked
  bool settingsOpen = false;  // the settings window is open
  bool centerKnown = false;  // the rotation centre is known
  bool connected = false;  // the camera is connected; the frame loop runs while set
  bool captionsDirty = false;  // the main window's captions are refreshed at the next frame
  bool darkFrameLoadRequested = false;
  bool darkFramePresent = false;  // a dark frame is held in darkFrame
  bool darkFrameLoadTried = false;
  bool rotationReady = false;  // the rotation since position 1 exceeds 30 degrees
  bool autoConfirm = false;  // the "AutoConfirm" setting
  double latitude = 0;  // site latitude, degrees (-90..90)
  double longitude = 0;  // site longitude, degrees (-180..180), east positive
  double temperature = 0;  // air temperature, kelvin (default 283.15)
  double centerX = 0;  // rotation centre row (0..960)
  double centerY = 0;  // rotation centre column (0..1280)
  double displayScaleMax = 0;  // max(width / 1426, height / 1000) of the main window at start
  int exposureIndex = 0;  // 0..12 (default 11); exposure value = exposureIndex - 13
  int starCount = 0;  // stars kept for solving: min(found, 29), 30 when more than 29
  int matchedStarCount = 0;  // detected stars matched in the current frame
  int detectedStarCount = 0;  // stars found by star detection
  int retryCount = 0;  // failed starts of a capture run
  int floodQueueCount = 0;  // fill level of the flood-fill queue
  int zoomSelected = 0;  // zoom step chosen (0 = 100 %, 1 = 80 %, 2 = 60 %)
  int zoomApplied = 0;  // zoom step last applied
  int displayWidth = 0, displayHeight = 0;
  int previousDisplayWidth = 0, previousDisplayHeight = 0;
  int windowWidth100 = 0, windowHeight100 = 0;
  int mouseRow = 0, mouseColumn = 0;
  int maskCorner1Row = 0, maskCorner1Column = 0;  // first corner of the rectangle being drawn
  int maskCorner2Row = 0, maskCorner2Column = 0;  // second corner of the last rectangle
  int rubberBandRow = 0, rubberBandColumn = 0;  // moving corner of the rubber band
  bool maskCornerSet = false;  // the first corner is placed
  bool maskDrawing = false;  // mask-drawing mode
  bool cameraRunning = false;  // a capture run is under way
  double poleX = 0, poleY = 0;  // solved pole of the current frame (row, column)
  double julianDate = 0;  // Julian date (UTC) of the last sidereal-time computation
  double siderealTime = 0;  // local apparent sidereal time, degrees 0..360
  double deltaPsi = 0;  // nutation in longitude, degrees
  double meanObliquity = 0;  // mean obliquity of the ecliptic of the date, radians
  double trueObliquity = 0;  // true obliquity of the ecliptic, radians
  double workRA = 0, workDec = 0;  // position being worked on (radians inside, degrees on return)
  double eclipticLongitude = 0, eclipticLatitude = 0;  // ecliptic position being worked on, radians
  double rotationAngle = 0;  // rotation since position 1, degrees
  double scale60 = 0;  // display scale of the 60 % step
  double scale100 = 0;  // display scale of the 100 % step

  // --- objects and buffers, in the order InitializeSharedState creates them --------------
  Stopwatch sessionClock;  // clock of the capture run
  std::vector<std::uint8_t> frameBuffer;  // [kImagePixels] last frame as received
  std::array<double, kConfirmedPositions> confirmedPoleX{};
  std::array<double, kConfirmedPositions> confirmedPoleY{};
  std::vector<std::uint8_t> darkFrame;  // [kImagePixels]
  std::array<int, kHemispheres> usableStarCount{};  // usable catalogue stars per hemisphere
  std::array<int, kConfirmedPositions> confirmedMatchCount{};
  std::vector<int> matchedStarSlots;  // [kMatchedSlotCapacity]
  std::vector<int> starLabels;  // [kLabelListCapacity]
  std::vector<int> labelPixelCounts;  // [kLabelListCapacity]
  std::vector<int> starPixelCounts;  // [kLabelListCapacity]
  std::vector<int> floodQueueRows;  // [kImagePixels]
  std::vector<int> floodQueueColumns;  // [kImagePixels]
  Table2<int, kConfirmedPositions, kMaxCatalogueSlots> confirmedSlots{};
  std::vector<int> workImage;  // [kImagePixels] working image, then display codes
  std::vector<int> detectionImage;  // [kImagePixels]
  std::vector<int> labelImage;  // [kImagePixels]
  std::vector<std::uint8_t> ignoreMask;  // [kImagePixels] 1 inside an ignore rectangle
  std::vector<std::uint8_t> saturationMask;  // [kImagePixels] 1 where the raw value is above 239
  std::array<double, kHemispheres> poleRA{};  // refracted pole per hemisphere, degrees
  std::array<double, kHemispheres> poleDec{};
  std::array<double, 5> delaunayArguments{};  // l, l', F, D, Omega in arcseconds
  std::array<double, 6> powersOfT{};  // T^0..T^5
  std::array<double, kMaxCatalogueSlots> matchedStarRows{};
  std::array<double, kMaxCatalogueSlots> matchedStarColumns{};
  Table2<double, kHemispheres, kMaxCatalogueSlots> targetRA{};  // [hemisphere][slot], degrees
  Table2<double, kHemispheres, kMaxCatalogueSlots> targetDec{};
  std::vector<double> labelRowSums;  // [kStarListCapacity]
  std::vector<double> labelColumnSums;  // [kStarListCapacity]
  std::vector<double> starRows;  // [kStarListCapacity]
  std::vector<double> starColumns;  // [kStarListCapacity]
  std::vector<double> labelFlux;  // [kStarListCapacity]
  std::vector<double> starFlux;  // [kStarListCapacity]
  Table2<double, kConfirmedPositions, kMaxSolvedStars> confirmedStarRows{};
  Table2<double, kConfirmedPositions, kMaxSolvedStars> confirmedStarColumns{};
  // [hemisphere][slot][slot], degrees; symmetric, the diagonal never written.
  std::array<Table2<double, kMaxCatalogueSlots, kMaxCatalogueSlots>, kHemispheres> catalogueDistances{};

  // --- constant tables, arcseconds in rising powers of T (Julian centuries of TT since J2000.0)
  std::array<double, 6> gmstPolynomial{};
  std::array<double, 6> obliquityPolynomial{};
  std::array<double, 6> zetaPolynomial{};
  std::array<double, 6> zPolynomial{};
  std::array<double, 6> thetaPolynomial{};
  Table2<double, 5, 5> delaunayPolynomials{};  // [argument][power]
  Table2<int, kNutationTerms, 5> nutationMultipliers{};  // multipliers of (l, l', F, D, Omega)
  std::array<double, kNutationTerms> nutationLongitudeTerms{};  // sine amplitudes, arcseconds
  std::array<double, kNutationTerms> nutationObliquityTerms{};  // cosine amplitudes, arcseconds
  Table2<double, kNorthCatalogueRows, kCatalogueColumns> catalogueNorth{};
  Table2<double, kSouthCatalogueRows, kCatalogueColumns> catalogueSouth{};
};

// Builds the one shared state: allocates and zero-fills the buffers, fills the tables and the
// catalogues, and sets the system clock. The state is large, so it lives on the heap.
std::unique_ptr<SharedState> InitializeSharedState();

}  // namespace corvane
