// The log viewer's map view: the drive's statistics by map cell, one recording
// holding both fuels or two laid over each other, the scatter, the refusals in
// the window's language, and "Zastosuj" through the owner's hook only while a
// controller is connected.
#include "core/viewer/drive_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "core/viewer/viewer_rows.h"

namespace tavu::viewer {
namespace {

using map::DriveSample;

TEST(CellStatistics, GroupsEachOperatingPointByItsMeanPetrolTime) {
  const std::vector<DriveSample> samples = {
      // 2000 rpm, 40 kPa: the petrol time scatters across two cells, its mean is 4.1 ms.
      {2000, 40, 4.0, 0, 0.45, false},
      {2000, 40, 4.2, 0, 0.45, false},
      {2000, 40, 4.5, 5.0, 0.2, true},
      {2000, 40, 4.7, 5.2, 0.4, true},
      // 3000 rpm, 40 kPa: the same cell, on petrol only.
      {3000, 40, 4.1, 0, 0.45, false},
      {3000, 40, 4.1, 0, 0.45, false},
      // On gas where the drive never was on petrol: no cell tells where it belongs.
      {2000, 99, 9.0, 9.9, 0.5, true},
      // One sample at full load.
      {5000, 95, 12.0, 0, 0.8, false},
  };
  const auto cells = map::StatisticsByCell(samples);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0].cell, map::CellOfTime(4.1));
  EXPECT_EQ(cells[0].petrolSamples, 4);
  EXPECT_EQ(cells[0].gasSamples, 2);
  EXPECT_NEAR(cells[0].petrolOnPetrolMs, 4.1, 1e-9);
  EXPECT_NEAR(cells[0].petrolOnGasMs, 4.6, 1e-9);
  EXPECT_NEAR(cells[0].lambdaOnGasV, 0.3, 1e-9);
  EXPECT_EQ(cells[1].cell, map::CellOfTime(12.0));
  EXPECT_EQ(cells[1].gasSamples, 0);
  EXPECT_TRUE(map::StatisticsByCell({}).empty());
}

// A live frame as the controller sends it, holding what the proposal reads.
Bytes Frame(int rpm, int kpa, double petrolMs, double gasMs, double lambdaV, bool onGas) {
  Bytes f(56, 0);
  f[0] = 0xAA;
  f[2] = 56;
  f[5] = onGas ? 1 : 0;
  const int tenths = static_cast<int>(std::lround(petrolMs * 10));
  f[6] = static_cast<std::uint8_t>(tenths & 0xFF);
  f[7] = static_cast<std::uint8_t>(tenths >> 8);
  const int us = static_cast<int>(std::lround(gasMs * 1000));
  f[18] = static_cast<std::uint8_t>(us >> 16);
  f[19] = static_cast<std::uint8_t>(us >> 8 & 0xFF);
  f[20] = static_cast<std::uint8_t>(us & 0xFF);
  f[21] = static_cast<std::uint8_t>(rpm / 100);
  f[22] = static_cast<std::uint8_t>(std::lround(lambdaV / 0.0196));
  f[25] = static_cast<std::uint8_t>(kpa >> 8);
  f[26] = static_cast<std::uint8_t>(kpa & 0xFF);
  return f;
}

RecordingInfo Info(const std::string& firmware = "5.9.11", int cylinders = 4) {
  RecordingInfo info;
  info.format = live_recording::kFormat;
  info.firmware = firmware;
  info.variant = firmware == "5.9.11" ? "ver_2" : "ver_1";
  info.cylinders = cylinders;
  info.corrections = std::array<int, live_recording::kCylinders>{};
  return info;
}

// A drive of a car whose true multiplier is 1.20 under a map of 1.10: at
// 2000 rpm and 40..60 kPa the petrol times 3.0..5.0 ms, six frames each on the
// fuels asked for, and on gas a point the petrol run never reached.
Recording Drive(bool petrol, bool gas, const RecordingInfo& info = Info()) {
  std::string text = RecordingStart(info);
  int row = 0;
  const auto add = [&](const Bytes& frame) {
    char time[40];
    const int ms = 240 * row++;
    std::snprintf(time, sizeof time, "2026-12-13 08:%02d:%02d.%03d", ms / 60000, ms / 1000 % 60, ms % 1000);
    text += time;
    text.append(live_recording::kColumns - 1, ',');
    for (const std::uint8_t b : frame) {
      static const char* kDigits = "0123456789ABCDEF";
      text += kDigits[b >> 4];
      text += kDigits[b & 15];
    }
    text += "\r\n";
  };
  for (int kpa = 40; kpa <= 60; ++kpa) {
    const double tp = 3.0 + 0.1 * (kpa - 40);
    for (int r = 0; r < 6; ++r) {
      if (petrol) add(Frame(2000, kpa, tp, 0, 0.45, false));
      if (gas) add(Frame(2000, kpa, tp * 1.2 / 1.1, tp * 1.2, 0.45, true));
    }
  }
  if (gas) add(Frame(4000, 90, 11.0, 13.0, 0.9, true));
  auto recording = ParseRecording(text);
  EXPECT_TRUE(recording.has_value());
  return recording ? *recording : Recording{};
}

map::TCorrectionMap Flat(int value) {
  map::TCorrectionMap m;
  for (int n = 1; n <= map::kCells; ++n) m.cells[static_cast<std::size_t>(n - 1)] = {n, value};
  return m;
}

// The view over a controller the test holds: linked or not, its map, what it is.
struct MapViewFixture : ::testing::Test {
  MapViewFixture() {
    view.SetLinks({[this] { return linked; }, [this] { return controller; },
                   [this]() -> const map::TCorrectionMap& { return map; }});
  }
  const DriveMapRow* Row(double ms) {
    for (const auto& r : view.rows())
      if (r.cell == map::CellOfTime(ms)) return &r;
    return nullptr;
  }

  LanguageTable texts;
  platform::FixedLocale locale = platform::FixedLocale::Polish();
  DriveMap view{texts, locale};
  bool linked = true;
  RecordingInfo controller = Info();
  map::TCorrectionMap map = Flat(110);
};

TEST_F(MapViewFixture, OneRecordingWithBothFuelsAndTwoLaidOverEachOtherShowTheSameTable) {
  view.SetRecording("/rec/both.csv", Drive(true, true));
  view.Update();
  const auto both = view.rows();
  ASSERT_EQ(both.size(), 21u);  // 3.0 .. 5.0 ms; the gas point at 90 kPa has no cell
  const DriveMapRow* r = Row(4.0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->time, "4 ms");
  EXPECT_EQ(r->samples, "6 / 6");
  EXPECT_EQ(r->petrolOnPetrol, "4,00 ms");
  EXPECT_EQ(r->petrolOnGas, "4,40 ms");
  EXPECT_EQ(r->lambdaOnGas, "0,45 V");
  EXPECT_EQ(r->current, "1,1");
  EXPECT_EQ(r->proposed, "1,2");
  EXPECT_TRUE(r->changed);
  EXPECT_EQ(view.status(), "Komórki zmienione przez propozycję: 21");

  // The petrol run first, the gas run added; then the other way round.
  for (const bool petrolFirst : {true, false}) {
    SCOPED_TRACE(petrolFirst);
    view.SetRecording("/rec/first.csv", Drive(petrolFirst, !petrolFirst));
    view.Update();
    EXPECT_EQ(view.status(), petrolFirst ? texts.Text(row::kNoGasRun) : texts.Text(row::kNoPetrolRun));
    EXPECT_FALSE(view.mayApply());
    view.AddRecording("/rec/second.csv", Drive(!petrolFirst, petrolFirst));
    view.Update();
    EXPECT_EQ(view.Paths(), (std::vector<std::string>{"/rec/first.csv", "/rec/second.csv"}));
    ASSERT_EQ(view.rows().size(), both.size());
    for (std::size_t i = 0; i < both.size(); ++i) {
      const auto& a = view.rows()[i];
      EXPECT_EQ(std::tie(a.time, a.samples, a.petrolOnPetrol, a.petrolOnGas, a.lambdaOnGas, a.current, a.proposed),
                std::tie(both[i].time, both[i].samples, both[i].petrolOnPetrol, both[i].petrolOnGas,
                         both[i].lambdaOnGas, both[i].current, both[i].proposed));
    }
  }

  // A third recording replaces the second, not the first.
  view.AddRecording("/rec/third.csv", Drive(true, false));
  view.Update();
  EXPECT_EQ(view.Paths(), (std::vector<std::string>{"/rec/first.csv", "/rec/third.csv"}));
}

TEST_F(MapViewFixture, TheScatterHoldsEachDistinctPointOnceByFuel) {
  view.SetRecording("/rec/both.csv", Drive(true, true));
  view.Update();
  ASSERT_EQ(view.petrolPoints().size(), 21u);  // six frames at each of 21 points
  ASSERT_EQ(view.gasPoints().size(), 22u);
  EXPECT_EQ(view.petrolPoints().front().kpa, 40);
  EXPECT_DOUBLE_EQ(view.petrolPoints().front().ms, 3.0);
  EXPECT_EQ(view.gasPoints().back().kpa, 90);
  EXPECT_DOUBLE_EQ(view.gasPoints().back().ms, 11.0);
}

TEST_F(MapViewFixture, ARecordingFromAnotherCarOrGenerationIsRefusedWithTheReasonInTheWindowsLanguage) {
  struct Case {
    const char* name;
    RecordingInfo first, second;  // the second: none when its firmware is empty
    RecordingInfo controller;
    std::vector<std::string> said;
  };
  RecordingInfo none;
  const Case cases[] = {
      {"other generation than the controller", Info("3.7.7"), none, Info(), {"innej generacji", "3.7.7", "5.9.11"}},
      {"second recording of another generation", Info(), Info("3.7.7"), Info(), {"innej generacji", "3.7.7"}},
      {"other cylinder count", Info(), none, Info("5.9.11", 6), {"innego samochodu", "4 ≠ 6"}},
  };
  view.SetApplyHook([](const map::Proposal&) { return true; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller = c.controller;
    if (c.second.firmware.empty()) {
      view.SetRecording("/rec/a.csv", Drive(true, true, c.first));
    } else {
      view.SetRecording("/rec/a.csv", Drive(true, false, c.first));
      view.AddRecording("/rec/b.csv", Drive(false, true, c.second));
    }
    view.Update();
    for (const std::string& part : c.said) EXPECT_NE(view.status().find(part), std::string::npos) << view.status();
    EXPECT_FALSE(view.mayApply());
    EXPECT_EQ(view.applyBlocked(), view.status());
    ASSERT_FALSE(view.rows().empty());
    EXPECT_EQ(view.rows().front().proposed, "—");
  }
  // Two recordings of different generations are refused with no controller too.
  linked = false;
  view.SetRecording("/rec/a.csv", Drive(true, false));
  view.AddRecording("/rec/b.csv", Drive(false, true, Info("3.7.7")));
  view.Update();
  EXPECT_EQ(view.status(), "Nagranie pochodzi ze sterownika innej generacji (oprogramowanie 3.7.7, porównywane z "
                           "5.9.11): nie można z niego zaproponować mapy.");
}

TEST_F(MapViewFixture, ApplyGoesThroughTheHookOnlyWithALinkAndAProposalThatChangesSomething) {
  std::vector<map::Proposal> applied;
  bool writes = true;
  view.SetRecording("/rec/both.csv", Drive(true, true));
  view.Update();
  // No hook yet: nothing can be applied.
  EXPECT_EQ(view.applyBlocked(), texts.Text(row::kApplyNeedsLink));
  view.SetApplyHook([&](const map::Proposal& p) {
    applied.push_back(p);
    if (writes) map = p.proposed;
    return writes;
  });

  linked = false;
  view.Update();
  EXPECT_EQ(view.applyBlocked(), texts.Text(row::kApplyNeedsLink));
  EXPECT_EQ(Row(4.0)->current, "—");
  EXPECT_EQ(Row(4.0)->proposed, "—");
  EXPECT_EQ(Row(4.0)->samples, "6 / 6");  // the drive is shown all the same
  EXPECT_FALSE(view.Apply());
  EXPECT_TRUE(applied.empty());

  linked = true;
  writes = false;
  view.Update();
  ASSERT_TRUE(view.mayApply());
  EXPECT_FALSE(view.Apply());  // a write refused is told as such
  ASSERT_EQ(applied.size(), 1u);

  writes = true;
  EXPECT_TRUE(view.Apply());
  ASSERT_EQ(applied.size(), 2u);
  EXPECT_EQ(applied.back().proposed.value(map::CellOfTime(4.0)), 120);
  EXPECT_EQ(applied.back().proposed.value(map::CellOfTime(10.0)), 110);  // never driven
  // The map written, the same drive proposes nothing more.
  EXPECT_EQ(Row(4.0)->current, "1,2");
  EXPECT_EQ(view.status(), "Komórki zmienione przez propozycję: 0");
  EXPECT_FALSE(view.mayApply());
  EXPECT_FALSE(view.Apply());
  EXPECT_EQ(applied.size(), 2u);
}

}  // namespace
}  // namespace tavu::viewer
