/*
 * Turns a drive into a proposed correction map. Each source gives estimates of the true multiplier
 * k at a petrol time. The learned tables give one per pressure, read through the map each gas
 * entry was learned with; live or recorded samples give one per operating point, from mean times.
 * Build sets each cell from nearby estimates, smooths it over eligible neighbours and bounds the
 * change. Refused returns the map unchanged with a reason. Recordings are checked against the
 * controller and against each other before their samples are pooled.
 */
#include "core/map/map_proposal.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "core/controller/live_frame.h"
#include "core/lang/language_table.h"
#include "core/platform/locale.h"

namespace tavu::map {
namespace {

// An estimate of the true multiplier at a petrol time, with the samples behind it.
struct Estimate {
  double petrolMs = 0;
  // k is the gas time over the petrol time as the car needs it; samples weighs the support of
  // cells near petrolMs.
  double k = 0;
  int samples = 0;
};

// Estimates further apart than this leave the cells between them unproposed.
constexpr double kLongestGapMs = 1.0;
// Estimates this close to a cell's time count as its samples.
constexpr double kSupportMs = 0.3;

Proposal Build(const TCorrectionMap& map, std::vector<Estimate> points, const ProposalLimits& limits) {
  Proposal p;
  p.current = map;
  p.proposed = map;
  std::sort(points.begin(), points.end(), [](const Estimate& a, const Estimate& b) { return a.petrolMs < b.petrolMs; });
  // The raw multiplier at each cell between two estimates close enough, and its support.
  std::array<double, kCells> raw{};
  std::array<bool, kCells> eligible{};
  // Cell times rise, so lo and hi only move forward, and support is the sample sum over [t - 0.3,
  // t + 0.3]. At t = 1.9, with estimates at 1.7 (3 samples) and 2.3 (2), only the first lies in
  // 1.6..2.2, so support is 3.
  std::size_t lo = 0, hi = 0;  // estimates within kSupportMs of the cell
  int support = 0;
  for (int n = 1; n <= kCells; ++n) {
    const double t = CellTime(n);
    while (hi < points.size() && points[hi].petrolMs <= t + kSupportMs) support += points[hi++].samples;
    while (lo < hi && points[lo].petrolMs < t - kSupportMs) support -= points[lo++].samples;
    const auto after = std::lower_bound(points.begin(), points.end(), t,
                                        [](const Estimate& e, double time) { return e.petrolMs < time; });
    // Cells past the last estimate, or more than 0.05 ms before the first, get no raw value and
    // keep their map value.
    if (after == points.end() || (after == points.begin() && after->petrolMs > t + 0.05)) continue;
    double k = after->k;
    // An estimate within 0.05 ms above t is taken as it is. Otherwise k is interpolated between
    // the two neighbours: 2.0 ms at 1.10 and 2.4 ms at 1.30 give 1.15 at t = 2.1.
    if (after->petrolMs > t + 0.05) {
      const auto before = after - 1;
      if (after->petrolMs - before->petrolMs > kLongestGapMs) continue;
      k = before->k + (t - before->petrolMs) / (after->petrolMs - before->petrolMs) * (after->k - before->k);
    }
    const auto i = static_cast<std::size_t>(n - 1);
    p.samples[i] = support;
    raw[i] = k;
    eligible[i] = support >= limits.minSamples;
  }
  for (int n = 1; n <= kCells; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    if (!eligible[i]) continue;
    // A triangle over the neighbouring proposed cells: no step a hand would not draw.
    double sum = 0, weights = 0;
    for (int d = -limits.smoothCells; d <= limits.smoothCells; ++d) {
      const int m = n + d;
      if (m < 1 || m > kCells || !eligible[static_cast<std::size_t>(m - 1)]) continue;
      // Weights fall with distance, 1, 2, 3, 2, 1 for smoothCells 2. Only eligible cells count, so
      // dividing by their own sum renormalises at gaps and at the map's ends.
      const double w = limits.smoothCells + 1 - std::abs(d);
      sum += w * raw[static_cast<std::size_t>(m - 1)];
      weights += w;
    }
    const int old = map.value(n);
    // The change is capped at maxStep of the old value but allows at least 1: old 120 with maxStep
    // 0.05 allows 114..126. The 0..255 bound then applies.
    const int step = std::max(1, static_cast<int>(std::floor(std::abs(old) * limits.maxStep)));
    int value = static_cast<int>(platform::RoundHalfEven(100.0 * sum / weights));
    value = std::clamp(value, old - step, old + step);
    value = std::clamp(value, 0, 255);
    p.proposed.value(n) = value;
    if (value != old) ++p.changed;
  }
  return p;
}

// A refusal proposes the map as it stands.
Proposal Refused(const TCorrectionMap& map, Refusal why, std::string detail = {}) {
  Proposal p;
  p.current = map;
  p.proposed = map;
  p.refusal = why;
  p.detail = std::move(detail);
  return p;
}

// The cell is clamped to 1..246: 0.5 ms gives round(5) - 9 = -4 and reads cell 1.
double Multiplier(const TCorrectionMap& map, double ms) {
  return map.value(std::clamp(CellOfTime(ms), 1, kCells)) / 100.0;
}

}  // namespace

Proposal ProposeFromCurves(const TCorrectionMap& map, const std::array<std::uint8_t, 256>& petrolTable,
                           const std::array<std::uint8_t, 256>& gasTable,
                           const std::array<const TCorrectionMap*, 256>& learnedWith, const ProposalLimits& limits) {
  // A table counts as present when any entry is nonzero.
  const auto has = [](const auto& table) { return std::any_of(table.begin(), table.end(), [](auto v) { return v; }); };
  if (!has(petrolTable)) return Refused(map, Refusal::NoPetrolRun);
  if (!has(gasTable)) return Refused(map, Refusal::NoGasRun);
  std::vector<Estimate> points;
  for (std::size_t kpa = 0; kpa < 256; ++kpa) {
    if (petrolTable[kpa] == 0 || gasTable[kpa] == 0 || learnedWith[kpa] == nullptr) continue;
    // Table bytes are in 0.1 ms, and k = tg x m(tg) / tp. Bytes 50 and 40 give tp 5.0 and tg 4.0;
    // if cell 31 holds 125, k = 4.0 x 1.25 / 5.0 = 1.0.
    const double tp = petrolTable[kpa] / 10.0, tg = gasTable[kpa] / 10.0;
    points.push_back({tp, tg * Multiplier(*learnedWith[kpa], tg) / tp, 1});
  }
  if (points.empty()) return Refused(map, Refusal::NoOverlap);
  return Build(map, std::move(points), limits);
}

Proposal ProposeFromCurves(const TCorrectionMap& map, const std::array<std::uint8_t, 256>& petrolTable,
                           const std::array<std::uint8_t, 256>& gasTable, const ProposalLimits& limits) {
  std::array<const TCorrectionMap*, 256> learnedWith;
  learnedWith.fill(&map);
  return ProposeFromCurves(map, petrolTable, gasTable, learnedWith, limits);
}

std::optional<DriveSample> SampleOf(const LiveValues& v) {
  // Engine speed 0 means the engine is not running.
  if (v.rpm == 0) return std::nullopt;
  DriveSample s;
  s.onGas = v.onGas;
  s.petrolMs = v.petrolMs[0];
  s.gasMs = v.gasMs;
  s.rpm = static_cast<int>(v.rpm);
  s.lambdaV = v.lambda1RawV;
  s.mapKpa = static_cast<int>(v.mapKpa);
  // A sample needs a positive petrol time, and on gas a positive gas time too.
  if (s.petrolMs <= 0 || (s.onGas && s.gasMs <= 0)) return std::nullopt;
  return s;
}

std::optional<DriveSample> SampleOfFrame(const Bytes& frame) {
  const auto v = DecodeLiveValues(frame);
  return v ? SampleOf(*v) : std::nullopt;
}

std::vector<DriveSample> SamplesOfRecording(const Recording& recording) {
  std::vector<DriveSample> samples;
  samples.reserve(recording.rows.size());
  for (const RecordedRow& row : recording.rows)
    if (auto s = SampleOfFrame(row.frame)) samples.push_back(*s);
  return samples;
}

Proposal ProposeFromSamples(const TCorrectionMap& map, const std::vector<DriveSample>& samples,
                            const ProposalLimits& limits) {
  // Sums at each operating point (engine speed, manifold pressure): petrol time
  // on petrol, gas time on gas, and how many of each.
  struct Sums {
    double petrol = 0, gas = 0;
    int petrolCount = 0, gasCount = 0;
  };
  std::map<std::pair<int, int>, Sums> points;
  bool anyPetrol = false, anyGas = false;
  for (const DriveSample& s : samples) {
    Sums& at = points[{s.rpm, s.mapKpa}];
    if (s.onGas) {
      at.gas += s.gasMs;
      ++at.gasCount;
      anyGas = true;
    } else {
      at.petrol += s.petrolMs;
      ++at.petrolCount;
      anyPetrol = true;
    }
  }
  if (!anyPetrol) return Refused(map, Refusal::NoPetrolRun);
  if (!anyGas) return Refused(map, Refusal::NoGasRun);
  std::vector<Estimate> estimates;
  for (const auto& [key, at] : points) {
    // Operating points seen under only one fuel give no estimate.
    if (at.petrolCount == 0 || at.gasCount == 0) continue;
    const double tp = at.petrol / at.petrolCount;
    // Mean gas time over mean petrol time, weighted by the smaller count. Three petrol samples
    // averaging 5.0 ms and five gas samples averaging 6.0 ms give k 1.2 with weight 3.
    estimates.push_back({tp, at.gas / at.gasCount / tp, std::min(at.petrolCount, at.gasCount)});
  }
  if (estimates.empty()) return Refused(map, Refusal::NoOverlap);
  return Build(map, std::move(estimates), limits);
}

Refusal CheckRecording(const RecordingInfo& recording, const RecordingInfo& controller, std::string& detail) {
  // Each test applies only when both sides know the value: a nonempty variant, a positive cylinder
  // count, or corrections present on both. The first mismatch decides the result and fills detail.
  if (!recording.variant.empty() && !controller.variant.empty() && recording.variant != controller.variant) {
    detail = "recorded with firmware " + recording.firmware + ", connected " + controller.firmware;
    return Refusal::OtherGeneration;
  }
  if (recording.cylinders > 0 && controller.cylinders > 0 && recording.cylinders != controller.cylinders) {
    detail = "recorded with " + std::to_string(recording.cylinders) + " cylinders, connected " +
             std::to_string(controller.cylinders);
    return Refusal::OtherCar;
  }
  if (recording.corrections && controller.corrections && *recording.corrections != *controller.corrections) {
    detail = "the injector corrections differ";
    return Refusal::OtherCar;
  }
  return Refusal::None;
}

Proposal ProposeFromRecordings(const TCorrectionMap& map, const std::vector<const Recording*>& recordings,
                               const RecordingInfo& controller, const ProposalLimits& limits) {
  std::vector<DriveSample> samples;
  // With no recordings, no samples reach ProposeFromSamples, which refuses with NoPetrolRun.
  for (const Recording* recording : recordings) {
    std::string detail;
    if (const Refusal why = CheckRecording(recording->info, controller, detail); why != Refusal::None)
      return Refused(map, why, detail);
    // Two recordings must also come from one car.
    if (recording != recordings.front()) {
      // Recordings after the first are also checked against it, and the first refusal ends the
      // proposal.
      if (const Refusal why = CheckRecording(recording->info, recordings.front()->info, detail); why != Refusal::None)
        return Refused(map, why, detail);
    }
    const std::vector<DriveSample> run = SamplesOfRecording(*recording);
    samples.insert(samples.end(), run.begin(), run.end());
  }
  return ProposeFromSamples(map, samples, limits);
}

std::string RefusalText(const Proposal& proposal) {
  switch (proposal.refusal) {
    case Refusal::None: return {};
    case Refusal::NoPetrolRun: return "no drive on petrol";
    case Refusal::NoGasRun: return "no drive on gas";
    case Refusal::NoOverlap: return "the petrol and the gas drive never met at one operating point";
    case Refusal::OtherGeneration: return "a recording from a controller of the other generation (" + proposal.detail + ")";
    case Refusal::OtherCar: return "a recording from another car (" + proposal.detail + ")";
  }
  return {};
}

std::size_t RefusalRow(Refusal refusal) {
  switch (refusal) {
    case Refusal::None: break;
    case Refusal::NoPetrolRun: return lang_row::kProposalNoPetrol;
    case Refusal::NoGasRun: return lang_row::kProposalNoGas;
    case Refusal::NoOverlap: return lang_row::kProposalNoOverlap;
    case Refusal::OtherGeneration: return lang_row::kProposalOtherGeneration;
    case Refusal::OtherCar: return lang_row::kProposalOtherCar;
  }
  // None, and any value the switch does not name, fall to the no-overlap row.
  return lang_row::kProposalNoOverlap;
}

}  // namespace tavu::map
