/*
 * Holds up to two drive recordings and, for the map view, turns them into per-cell statistics,
 * scatter points for each fuel, and a proposed correction map checked against the connected
 * controller. SetRecording and AddRecording only store the frames and mark the statistics stale.
 * Update gathers them again when needed and rebuilds the rows, status and apply state only when
 * the link, controller, map or language changed since the last rebuild. Apply calls Update, writes
 * through the apply hook, then rebuilds.
 */
#include "core/viewer/drive_map.h"

#include <algorithm>

#include "core/viewer/viewer_rows.h"

namespace tavu::viewer {
namespace {

// Shown in a column that has no value: no gas samples, no controller map, or no accepted proposal.
constexpr const char* kNone = "—";

// Only the first occurrence of the marker is replaced; without a marker the text comes back as it
// was.
std::string Replace(std::string text, std::string_view marker, const std::string& value) {
  if (const auto at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), value);
  return text;
}

// The distinct points of the scatter, in order of pressure then time: a drive
// repeats its operating points many times, and the petrol time's grain is 0.1 ms.
std::vector<ScatterPoint> Distinct(std::vector<std::uint32_t>& keys) {
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::vector<ScatterPoint> points;
  points.reserve(keys.size());
  // The high 16 bits are the pressure and the low 16 the petrol time in tenths, so sorting orders
  // by pressure, then time. For example, key 45<<16|33 gives the point (45 kPa, 3.3 ms).
  for (const std::uint32_t key : keys) points.push_back({static_cast<int>(key >> 16), (key & 0xFFFF) / 10.0});
  return points;
}

// The proposal reads a row's frame only: the texts of its other fields go.
Recording FramesOnly(Recording recording) {
  // Swapping with a temporary also releases the string's storage, which plain clearing would keep.
  for (RecordedRow& row : recording.rows) std::string().swap(row.cells);
  return recording;
}

std::string Corrections(const RecordingInfo& info) {
  std::string text;
  // The correction values joined by single spaces, e.g. "3 -2 5"; the caller must pass an info
  // whose corrections are present.
  for (const int k : *info.corrections) text += (text.empty() ? "" : " ") + std::to_string(k);
  return text;
}

}  // namespace

DriveMap::DriveMap(const LanguageTable& texts, const platform::Locale& locale) : texts_(texts), locale_(locale) {}

void DriveMap::SetRecording(const std::string& path, std::optional<Recording> recording) {
  runs_.clear();
  // With no recording the view is left with no runs at all.
  if (recording) runs_.push_back({path, FramesOnly(std::move(*recording))});
  gathered_ = false;
}

void DriveMap::AddRecording(const std::string& path, Recording recording) {
  // Keeps the first run and at most one more: with runs A and B, adding C leaves A and C.
  if (runs_.size() > 1) runs_.pop_back();
  runs_.push_back({path, FramesOnly(std::move(recording))});
  gathered_ = false;
}

std::vector<std::string> DriveMap::Paths() const {
  std::vector<std::string> paths;
  for (const Run& run : runs_) paths.push_back(run.path);
  return paths;
}

std::vector<std::string> DriveMap::Headers() const {
  return {texts_.Text(row::kColumnCell),          texts_.Text(row::kColumnSamples),
          texts_.Text(row::kColumnPetrolOnPetrol), texts_.Text(row::kColumnPetrolOnGas),
          texts_.Text(row::kColumnLambdaOnGas),    texts_.Text(row::kColumnCurrent),
          texts_.Text(row::kColumnProposed)};
}

void DriveMap::Gather() {
  std::vector<map::DriveSample> samples;
  for (const Run& run : runs_) {
    const auto some = map::SamplesOfRecording(run.recording);
    samples.insert(samples.end(), some.begin(), some.end());
  }
  cells_ = map::StatisticsByCell(samples);
  std::vector<std::uint32_t> petrol, gas;
  for (const map::DriveSample& s : samples) {
    // Pressures that cannot fit the key's upper 16 bits are left out of the scatter, though they
    // still count in the cell statistics.
    if (s.mapKpa < 0 || s.mapKpa > 0xFFFF) continue;
    // Petrol time is rounded to tenths of a millisecond and clamped to 16 bits, e.g. 3.27 ms
    // becomes 33.
    const auto tenths = static_cast<std::uint32_t>(std::clamp(platform::RoundHalfEven(s.petrolMs * 10), 0LL, 0xFFFFLL));
    (s.onGas ? gas : petrol).push_back(static_cast<std::uint32_t>(s.mapKpa) << 16 | tenths);
  }
  petrolPoints_ = Distinct(petrol);
  gasPoints_ = Distinct(gas);
  gathered_ = true;
}

void DriveMap::Update() {
  // Counts as linked only when all three hooks are set and the link currently allows a write.
  const bool linked = links_.mayApply && links_.mayApply() && links_.map && links_.controller;
  std::optional<RecordingInfo> controller;
  const map::TCorrectionMap* current = nullptr;
  std::string key = linked ? "linked" : "";
  if (linked) {
    controller = links_.controller();
    current = &links_.map();
    key += controller->variant + '/' + controller->firmware + '/' + std::to_string(controller->cylinders);
    if (controller->corrections) key += '/' + Corrections(*controller);
    // The low byte of each cell's value is appended, so rewriting the map usually changes the key.
    for (const auto& cell : current->cells) key += static_cast<char>(cell.value & 0xFF);
  }
  key += texts_.Text(row::kColumnCell);  // the language
  // Nothing changed since the last rebuild, so the rows and status stay as they are.
  if (gathered_ && key == shownFor_) return;
  if (!gathered_) Gather();
  shownFor_ = key;
  // Raised on every rebuild, so a change can be noticed by comparing revisions.
  ++revision_;

  proposal_.reset();
  status_.clear();
  if (!runs_.empty()) {
    std::vector<const Recording*> recordings;
    for (const Run& run : runs_) recordings.push_back(&run.recording);
    // With no controller the runs are still checked against each other and for
    // both fuels, on a stand-in map that is never shown.
    const map::TCorrectionMap standIn{};
    map::Proposal p = map::ProposeFromRecordings(current ? *current : standIn, recordings,
                                                 controller ? *controller : RecordingInfo{});
    if (!p.ok())
      status_ = RefusalText(p, controller ? &*controller : nullptr);
    else if (current)
      status_ = Replace(texts_.Text(row::kCellsChanged), "%1", std::to_string(p.changed));
    // Without a controller map only a refusal is reported; no proposal is kept to show or apply.
    if (current) proposal_ = std::move(p);
  }

  const bool proposed = proposal_ && proposal_->ok();
  rows_.clear();
  rows_.reserve(cells_.size());
  for (const map::CellStatistics& c : cells_) {
    DriveMapRow r;
    r.cell = c.cell;
    r.time = platform::FormatShortest(locale_, map::CellTime(c.cell)) + " ms";
    r.samples = std::to_string(c.petrolSamples) + " / " + std::to_string(c.gasSamples);
    r.petrolOnPetrol = platform::FormatFixed(locale_, c.petrolOnPetrolMs, 2) + " ms";
    r.petrolOnGas = c.gasSamples > 0 ? platform::FormatFixed(locale_, c.petrolOnGasMs, 2) + " ms" : kNone;
    r.lambdaOnGas = c.gasSamples > 0 ? platform::FormatFixed(locale_, c.lambdaOnGasV, 2) + " V" : kNone;
    // Cell values are hundredths, e.g. 125 shows as 1.25.
    r.current = current ? platform::FormatShortest(locale_, current->value(c.cell) / 100.0) : kNone;
    r.proposed = proposed ? platform::FormatShortest(locale_, proposal_->proposed.value(c.cell) / 100.0) : kNone;
    r.changed = proposed && proposal_->proposed.value(c.cell) != proposal_->current.value(c.cell);
    rows_.push_back(std::move(r));
  }

  // Left empty only when a link and an apply hook exist and the proposal changes at least one
  // cell; otherwise it holds the reason, e.g. the zero-cells-changed status.
  if (!linked || !apply_)
    applyBlocked_ = texts_.Text(row::kApplyNeedsLink);
  else if (!proposed || proposal_->changed == 0)
    applyBlocked_ = status_;
  else
    applyBlocked_.clear();
}

bool DriveMap::Apply() {
  // Updates first, so the proposal written is the one for the current link and map.
  Update();
  if (!mayApply()) return false;
  const bool written = apply_(*proposal_);
  shownFor_.clear();  // the map has changed: the next update proposes anew
  Update();
  return written;
}

std::string DriveMap::RefusalText(const map::Proposal& p, const RecordingInfo* controller) const {
  switch (p.refusal) {
    case map::Refusal::None: return {};
    case map::Refusal::NoPetrolRun: return texts_.Text(row::kNoPetrolRun);
    case map::Refusal::NoGasRun: return texts_.Text(row::kNoGasRun);
    case map::Refusal::NoOverlap: return texts_.Text(row::kNoOverlap);
    // These refusals name no pair, so the loop below finds it again to give the firmware or
    // cylinder detail.
    case map::Refusal::OtherGeneration:
    case map::Refusal::OtherCar: break;
  }
  // The pair the proposal refused, checked in its order: each recording against
  // the controller, then a second one against the first.
  for (const Run& run : runs_) {
    std::vector<const RecordingInfo*> others;
    if (controller) others.push_back(controller);
    if (&run != &runs_.front()) others.push_back(&runs_.front().recording.info);
    for (const RecordingInfo* other : others) {
      std::string detail;
      const RecordingInfo& mine = run.recording.info;
      switch (map::CheckRecording(mine, *other, detail)) {
        case map::Refusal::OtherGeneration:
          return Replace(Replace(texts_.Text(row::kOtherGeneration), "%1", mine.firmware), "%2", other->firmware);
        case map::Refusal::OtherCar:
          // A cylinder mismatch is reported only when both counts are known; otherwise the
          // difference is taken to lie in the corrections.
          if (mine.cylinders != other->cylinders && mine.cylinders > 0 && other->cylinders > 0)
            return Replace(texts_.Text(row::kOtherCar), "%1",
                           std::to_string(mine.cylinders) + " ≠ " + std::to_string(other->cylinders));
          return Replace(texts_.Text(row::kOtherCar), "%1", Corrections(mine) + " ≠ " + Corrections(*other));
        default: break;
      }
    }
  }
  // Reached when no pair fails the check again.
  return texts_.Text(row::kOtherCar);
}

}  // namespace tavu::viewer
