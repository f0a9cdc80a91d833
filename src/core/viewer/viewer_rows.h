#pragma once
// The language table's rows of the log viewer and the live charts.
#include <cstddef>

namespace tavu::viewer::row {

inline constexpr std::size_t kFirst = 260;
inline constexpr std::size_t kMenuViewer = 260;  // "Przeglądaj nagranie…"
inline constexpr std::size_t kViewerTitle = 261;
// The recorded values' names.
inline constexpr std::size_t kRpm = 262;
inline constexpr std::size_t kPetrolTime = 263;  // %1: the cylinder
inline constexpr std::size_t kGasTime = 264;
inline constexpr std::size_t kLambda1 = 265;
inline constexpr std::size_t kLambda2 = 266;
inline constexpr std::size_t kP1 = 267;
inline constexpr std::size_t kMap = 268;
inline constexpr std::size_t kBattery = 269;
inline constexpr std::size_t kReducerTemp = 270;
inline constexpr std::size_t kGasTemp = 271;
inline constexpr std::size_t kTankVoltage = 272;
inline constexpr std::size_t kGasLevel = 273;
inline constexpr std::size_t kFuel = 274;
// The viewer's actions.
inline constexpr std::size_t kOpen = 275;
inline constexpr std::size_t kExportAll = 276;
inline constexpr std::size_t kExportSpan = 277;
inline constexpr std::size_t kSavePicture = 278;
inline constexpr std::size_t kWholeRecording = 279;
inline constexpr std::size_t kZoomToSpan = 280;
inline constexpr std::size_t kChooseValues = 281;
inline constexpr std::size_t kShowInReplay = 282;
// The value table's columns.
inline constexpr std::size_t kColumnName = 283;
inline constexpr std::size_t kColumnCursor = 284;
inline constexpr std::size_t kColumnMin = 285;
inline constexpr std::size_t kColumnMax = 286;
inline constexpr std::size_t kColumnMean = 287;
inline constexpr std::size_t kCannotSave = 288;
inline constexpr std::size_t kSelection = 289;  // %1 start, %2 end, %3 length
// Marks.
inline constexpr std::size_t kErrorAppears = 290;  // %1: the error
inline constexpr std::size_t kErrorClears = 291;   // %1: the error
inline constexpr std::size_t kToGas = 292;
inline constexpr std::size_t kToPetrol = 293;
inline constexpr std::size_t kGap = 294;  // %1: its length
// Choosing the plots.
inline constexpr std::size_t kPlotNumber = 295;  // %1: the plot
inline constexpr std::size_t kNotShown = 296;
// The live charts.
inline constexpr std::size_t kLiveCharts = 297;
inline constexpr std::size_t kLastMinutes = 298;  // %1: minutes
inline constexpr std::size_t kResume = 299;
inline constexpr std::size_t kLast = 299;

// The map view of a drive.
inline constexpr std::size_t kDriveMap = 390;
inline constexpr std::size_t kAddRecording = 391;
inline constexpr std::size_t kApply = 392;
inline constexpr std::size_t kApplyNeedsLink = 393;
inline constexpr std::size_t kColumnCell = 394;
inline constexpr std::size_t kColumnSamples = 395;
inline constexpr std::size_t kColumnPetrolOnPetrol = 396;
inline constexpr std::size_t kColumnPetrolOnGas = 397;
inline constexpr std::size_t kColumnLambdaOnGas = 398;
inline constexpr std::size_t kColumnCurrent = 399;
inline constexpr std::size_t kColumnProposed = 400;
inline constexpr std::size_t kScatter = 401;
inline constexpr std::size_t kOnPetrol = 402;
inline constexpr std::size_t kOnGas = 403;
inline constexpr std::size_t kCellsChanged = 404;     // %1: how many
inline constexpr std::size_t kNoPetrolRun = 405;
inline constexpr std::size_t kNoGasRun = 406;
inline constexpr std::size_t kNoOverlap = 407;
inline constexpr std::size_t kOtherGeneration = 408;  // %1: the recording's firmware, %2: the other's
inline constexpr std::size_t kOtherCar = 409;         // %1: what differs
inline constexpr std::size_t kDriveMapLast = 409;

}  // namespace tavu::viewer::row
