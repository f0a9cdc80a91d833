// The map proposed from a drive on petrol and one on gas: its rules on small
// tables of estimates, and the closed loop with simulated cars whose true
// multiplier it cannot see: drive, propose, write, drive again.
#include "core/map/map_proposal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "core/controller/learned_curves.h"
#include "core/map/learned_maps.h"
#include "sim/controller.h"
#include "sim/settings_block.h"

namespace tavu::map {
namespace {

TCorrectionMap Flat(int value) {
  TCorrectionMap m;
  for (int n = 1; n <= kCells; ++n) m.cells[static_cast<std::size_t>(n - 1)] = {n, value};
  return m;
}

// A petrol run and a gas run at the same operating points: petrol times from
// `fromMs` to `toMs` one per kPa, each point `repeat` times, gas time = petrol x k.
std::vector<DriveSample> Runs(double fromMs, double toMs, double k, int repeat = 6) {
  std::vector<DriveSample> samples;
  for (int kpa = 30; kpa <= 100; ++kpa) {
    const double tp = fromMs + (toMs - fromMs) * (kpa - 30) / 70.0;
    for (int r = 0; r < repeat; ++r) {
      samples.push_back({2000, kpa, tp, 0, 0.5, false});
      samples.push_back({2000, kpa, tp * 1.1, tp * k, 0.5, true});
    }
  }
  return samples;
}

TEST(MapProposal, KeepsItsLimitsAndLeavesWhatTheDriveDidNotReach) {
  struct Case {
    const char* name;
    int start;      // the flat map's value
    double k;       // the car's true multiplier
    int expected;   // the proposed value inside the drive's range
  };
  const Case cases[] = {
      {"a small correction is taken whole", 110, 1.20, 120},
      {"at most 25 % up", 80, 1.50, 100},
      {"at most 25 % down", 200, 1.00, 150},
      {"a cell near 0 moves by 0.01", 2, 1.00, 3},
      {"never past 2.55", 250, 3.00, 255},
      {"no change, nothing changed", 115, 1.15, 115},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Proposal p = ProposeFromSamples(Flat(c.start), Runs(4.0, 8.0, c.k));
    ASSERT_TRUE(p.ok());
    for (int n = 1; n <= kCells; ++n) {
      const double t = CellTime(n);
      const int v = p.proposed.value(n);
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 255);
      if (t < 3.7 || t > 8.3) {
        EXPECT_EQ(v, c.start) << t;  // never reached
      } else if (t > 4.3 && t < 7.7) {
        EXPECT_EQ(v, c.expected) << t;
      }
    }
    EXPECT_EQ(p.changed > 0, c.expected != c.start);
  }
}

TEST(MapProposal, RefusesWhatItCannotProposeFromAndSaysWhy) {
  const TCorrectionMap m = Flat(110);
  std::vector<DriveSample> petrolOnly, gasOnly, apart;
  for (const DriveSample& s : Runs(3, 8, 1.1)) {
    (s.onGas ? gasOnly : petrolOnly).push_back(s);
    DriveSample moved = s;
    if (s.onGas) moved.mapKpa += 200;  // the gas run never where the petrol run was
    apart.push_back(moved);
  }
  EXPECT_EQ(ProposeFromSamples(m, petrolOnly).refusal, Refusal::NoGasRun);
  EXPECT_EQ(ProposeFromSamples(m, gasOnly).refusal, Refusal::NoPetrolRun);
  const Proposal p = ProposeFromSamples(m, apart);
  EXPECT_EQ(p.refusal, Refusal::NoOverlap);
  EXPECT_EQ(p.proposed, m);
  EXPECT_EQ(p.changed, 0);
  EXPECT_FALSE(RefusalText(p).empty());

  std::array<std::uint8_t, 256> petrol{}, gas{};
  for (int kpa = 30; kpa <= 60; ++kpa) petrol[static_cast<std::size_t>(kpa)] = static_cast<std::uint8_t>(kpa);
  for (int kpa = 70; kpa <= 100; ++kpa) gas[static_cast<std::size_t>(kpa)] = static_cast<std::uint8_t>(kpa);
  EXPECT_EQ(ProposeFromCurves(m, petrol, gas).refusal, Refusal::NoOverlap);
  EXPECT_EQ(ProposeFromCurves(m, petrol, {}).refusal, Refusal::NoGasRun);
}

TEST(MapProposal, RefusesARecordingOfAnotherCarOrGeneration) {
  RecordingInfo controller;
  controller.firmware = "5.9.11";
  controller.variant = "ver_2";
  controller.cylinders = 4;
  controller.corrections = std::array<int, 8>{0, 0, 0, 0, 0, 0, 0, 0};
  struct Case {
    const char* name;
    void (*change)(RecordingInfo&);
    Refusal expected;
  };
  const Case cases[] = {
      {"the same car", [](RecordingInfo&) {}, Refusal::None},
      {"a file that does not say", [](RecordingInfo& r) { r = RecordingInfo{}; }, Refusal::None},
      {"the older generation", [](RecordingInfo& r) { r.variant = "ver_1"; r.firmware = "3.7.7"; },
       Refusal::OtherGeneration},
      {"six cylinders", [](RecordingInfo& r) { r.cylinders = 6; }, Refusal::OtherCar},
      {"other corrections", [](RecordingInfo& r) { (*r.corrections)[2] = 5; }, Refusal::OtherCar},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recording recording;
    recording.info = controller;
    c.change(recording.info);
    const Proposal p = ProposeFromRecordings(Flat(110), {&recording}, controller);
    if (c.expected == Refusal::None) {
      EXPECT_EQ(p.refusal, Refusal::NoPetrolRun);  // accepted, and empty
    } else {
      EXPECT_EQ(p.refusal, c.expected);
      EXPECT_FALSE(p.detail.empty());
    }
  }
}

// ---- The closed loop on simulated cars -------------------------------------

struct CarCase {
  const char* name;
  sim::Car car;
  double startMapShare = 0;  // > 0: the map starts at this share of k; else the factory map
};

sim::Car MakeCar(std::vector<std::pair<double, double>> k, bool turbo = false, int cylinders = 4) {
  sim::Car car;
  car.multiplier = std::move(k);
  car.turbo = turbo;
  car.cylinders = cylinders;
  return car;
}

// A car on its road cycle in virtual time, polled every 240 ms.
class RoadTest {
 public:
  explicit RoadTest(const CarCase& c, int timeScale = 1) : car_(c.car), controller_(Options(c.car, timeScale)) {
    if (c.startMapShare > 0) {
      Bytes command{kMapWriteCode};
      for (int n = 1; n <= kCells; ++n)
        command.push_back(static_cast<std::uint8_t>(std::lround(100 * c.startMapShare * car_.K(CellTime(n)))));
      controller_.answer(command);
    }
  }
  static sim::Options Options(const sim::Car& car, int timeScale) {
    sim::Options o;
    o.car = car;
    o.drive = true;
    o.timeScale = timeScale;
    return o;
  }
  // Polls until the car's clock reaches `untilMs`, keeping the samples; each
  // frame also goes to `seen`.
  std::vector<DriveSample> DriveUntil(std::int64_t untilMs, const std::function<void(const Bytes&)>& seen = {}) {
    std::vector<DriveSample> samples;
    while (controller_.engine().elapsedMs() < untilMs) {
      controller_.advance(240);
      const Bytes frame = controller_.answer({0x55, 0x01, 0x00});
      if (seen) seen(frame);
      if (auto s = SampleOfFrame(frame)) samples.push_back(*s);
    }
    return samples;
  }
  TCorrectionMap Map() const {
    TCorrectionMap m;
    const Bytes& s = controller_.settings();
    LoadMapBytes(m, Bytes(s.begin() + kImageOffset, s.begin() + kImageOffset + kCells));
    return m;
  }
  void Write(const TCorrectionMap& m) {
    Bytes command{kMapWriteCode};
    const Bytes bytes = EncodeMapBytes(m);
    command.insert(command.end(), bytes.begin(), bytes.end());
    controller_.answer(command);
  }
  std::array<std::uint8_t, 256> Table(bool gas) const {
    std::array<std::uint8_t, 256> t{};
    for (int kpa = 0; kpa < 256; ++kpa)
      t[static_cast<std::size_t>(kpa)] =
          gas ? controller_.engine().learned().gas(kpa) : controller_.engine().learned().petrol(kpa);
    return t;
  }
  const sim::Car& car() const { return car_; }
  sim::Controller& controller() { return controller_; }

 private:
  sim::Car car_;
  sim::Controller controller_;
};

// Every cell the proposal was sure of lies within `tolerance` of the car's k;
// the drive's range of petrol times is covered (at least `coverage` of it);
// cells well outside it kept.
void ExpectWithin(const Proposal& p, const TCorrectionMap& before, const sim::Car& car, double tolerance,
                  const ProposalLimits& limits = {}, double coverage = 1.0) {
  int checked = 0;
  for (int n = 1; n <= kCells; ++n) {
    const double t = CellTime(n);
    const auto i = static_cast<std::size_t>(n - 1);
    const int v = p.proposed.value(n);
    if (coverage >= 1.0 && t > car.idleMs + 0.3 && t < car.fullLoadMs - 0.3) {
      EXPECT_GE(p.samples[i], limits.minSamples) << t;
    }
    if (t < car.idleMs - 0.4 || t > car.fullLoadMs * 1.05 + 0.4) {
      EXPECT_EQ(v, before.value(n)) << "unvisited cell " << t;
    } else if (p.samples[i] >= limits.minSamples) {
      ++checked;
      EXPECT_NEAR(v / 100.0 / car.K(t), 1.0, tolerance) << "cell " << t << " ms";
    }
  }
  EXPECT_GT(checked, (car.fullLoadMs - car.idleMs) * 9 * coverage);
}

const CarCase kCars[] = {
    {"flat k", MakeCar({{1.0, 1.00}})},
    {"rising k", MakeCar({{2.5, 1.05}, {14.0, 1.30}})},
    {"k with a bump", MakeCar({{2.0, 1.10}, {6.0, 1.10}, {8.0, 1.25}, {10.0, 1.10}, {16.0, 1.10}})},
    {"turbo", MakeCar({{2.5, 1.10}, {14.0, 1.20}}, true, 6)},
    {"map 20 % lean", MakeCar({{2.0, 1.12}, {14.0, 1.18}}), 0.8},
};

TEST(MapProposalClosedLoop, OneLapBringsTheVisitedCellsWithin3PercentAndASecondWithin1_5) {
  for (const CarCase& c : kCars) {
    SCOPED_TRACE(c.name);
    RoadTest road(c);
    const TCorrectionMap start = road.Map();
    const std::vector<DriveSample> petrol = road.DriveUntil(sim::kWarmUpMs + sim::kLapMs);
    EXPECT_NE(road.controller().settings()[sim::block::kSetupFlags] & sim::block::kSetupMapLocked, 0);
    std::vector<DriveSample> both = petrol;
    const auto gas1 = road.DriveUntil(sim::kWarmUpMs + 2 * sim::kLapMs);
    both.insert(both.end(), gas1.begin(), gas1.end());

    const Proposal first = ProposeFromSamples(road.Map(), both);
    ASSERT_TRUE(first.ok()) << RefusalText(first);
    ExpectWithin(first, start, c.car, 0.03);
    road.Write(first.proposed);

    // The second lap on gas adds to what the first showed.
    const auto gas2 = road.DriveUntil(sim::kWarmUpMs + 3 * sim::kLapMs);
    both.insert(both.end(), gas2.begin(), gas2.end());
    const Proposal second = ProposeFromSamples(road.Map(), both);
    ASSERT_TRUE(second.ok());
    ExpectWithin(second, start, c.car, 0.015);
    road.Write(second.proposed);

    // With the map right the lambda swings on gas as on petrol.
    const auto gas3 = road.DriveUntil(sim::kWarmUpMs + 4 * sim::kLapMs);
    double low = 5, high = 0;
    for (const DriveSample& s : gas3) {
      low = std::min(low, s.lambdaV);
      high = std::max(high, s.lambdaV);
    }
    EXPECT_LT(low, 0.2);
    EXPECT_GT(high, 0.8);
  }
}

// The learned tables hold times in 0.1 ms, 4 % of an idle pulse: the curves
// bring the map within 3 % in one lap; finer needs a recording.
TEST(MapProposalClosedLoop, TheLearnedCurvesBringTheVisitedCellsWithin3PercentInOneLap) {
  for (const CarCase& c : kCars) {
    SCOPED_TRACE(c.name);
    RoadTest road(c);
    const TCorrectionMap start = road.Map();
    road.DriveUntil(sim::kWarmUpMs + 2 * sim::kLapMs);
    const Proposal first = ProposeFromCurves(road.Map(), road.Table(false), road.Table(true));
    ASSERT_TRUE(first.ok()) << RefusalText(first);
    ExpectWithin(first, start, c.car, 0.03, kCurveLimits);
  }
}

// What the tool knows of the learned tables: the windows the live frames carry,
// and which map each gas entry was learned with.
struct ToolView {
  window::WindowModel model;
  LearnedTables tables;
  LearnedCurves curves{model, tables};
  LearnedMaps maps;

  std::function<void(const Bytes&)> Watching(const RoadTest& road) {
    return [this, &road](const Bytes& frame) {
      curves.StoreLearnedCurves(frame);
      maps.Observe(SampleOfFrame(frame), tables.LastSweepIndex, road.Map());
    };
  }
  Proposal Propose(const TCorrectionMap& map) const {
    return ProposeFromCurves(map, tables.LearnedPetrolTable, tables.LearnedGasTable, maps.Maps(map));
  }
};

// A lap driven faster than the tool sweeps the tables leaves gas entries the
// next lap has not reached again: learned with the map before a write, they
// count with that map, not with the one written since. Read with the new map
// they would correct the same error twice, and the second proposal would make
// most visited cells worse than the map it replaces.
TEST(MapProposalClosedLoop, AfterAWriteEachGasEntryCountsWithTheMapItWasLearnedWith) {
  for (const CarCase& c : kCars) {
    SCOPED_TRACE(c.name);
    RoadTest road(c, 6);
    ToolView tool;
    road.DriveUntil(sim::kWarmUpMs + 2 * sim::kLapMs, tool.Watching(road));
    const Proposal first = tool.Propose(road.Map());
    ASSERT_TRUE(first.ok()) << RefusalText(first);
    road.Write(first.proposed);
    road.DriveUntil(sim::kWarmUpMs + 3 * sim::kLapMs, tool.Watching(road));
    const Proposal second = tool.Propose(road.Map());
    ASSERT_TRUE(second.ok()) << RefusalText(second);
    int worse = 0;
    for (int n = 1; n <= kCells; ++n) {
      const double k = c.car.K(CellTime(n));
      const double was = std::abs(road.Map().value(n) / 100.0 / k - 1);
      if (std::abs(second.proposed.value(n) / 100.0 / k - 1) > std::max(was + 0.01, 0.03)) ++worse;
    }
    EXPECT_LE(worse, 5);
    EXPECT_GT(second.changed, 0);
  }
}

}  // namespace
}  // namespace tavu::map
