// The simulated controller's learned tables: they fill outward from the
// pressure the engine runs at, follow the correction map on gas, and the curves
// asked for change with every sweep of the window.
#include "sim/learned_tables.h"

#include <gtest/gtest.h>

#include "sim/engine_model.h"
#include "sim/settings_block.h"

namespace tavu::sim {
namespace {

TEST(SimLearnedTables, GrowOutwardFromTheOperatingPointUntilTheyCover20To100Kpa) {
  Bytes settings = block::FactorySettings(false);
  for (std::size_t k = 0; k < block::kMapCells; ++k) settings[block::kMap + k] = 120;
  LearnedTables t;
  EXPECT_EQ(t.petrol(35), 0);
  t.learn(35, 2.6, settings);
  EXPECT_EQ(t.petrol(35), 26);
  EXPECT_EQ(t.petrol(36), 0);  // nothing beyond the first pressure yet
  for (int frame = 0; frame < 10; ++frame) t.learn(35, 2.6, settings);
  EXPECT_GT(t.petrol(45), t.petrol(35));
  EXPECT_EQ(t.petrol(47), 0);
  for (int frame = 0; frame < 100; ++frame) t.learn(35, 2.6, settings);
  EXPECT_EQ(t.petrol(19), 0);
  EXPECT_EQ(t.petrol(101), 0);
  for (int kpa = 21; kpa <= 100; ++kpa) ASSERT_GE(t.petrol(kpa), t.petrol(kpa - 1)) << kpa;
  EXPECT_EQ(t.petrol(100), 74);                      // 2.6 ms x 100 / 35
  // On gas the petrol controller's time: the car needs the factory map's 1.10
  // at 7.4 ms, so a map of 1.20 takes it back to 7.4 x 1.10 / 1.20 = 6.8 ms.
  EXPECT_EQ(t.gas(100), 68);
  EXPECT_EQ(t.petrol(256), 0);

  // A map edit shows in what is learned next: with the map the car needs, the
  // time on gas is the time on petrol.
  for (std::size_t k = 0; k < block::kMapCells; ++k) settings[block::kMap + k] = block::FactoryMultiplier(k);
  t.learn(35, 2.6, settings);
  EXPECT_EQ(t.gas(35), t.petrol(35));
}

TEST(SimLearnedTables, TheLiveFrameCarriesTheWindowAndCyclesTheCurvesAskedFor) {
  Bytes settings = block::FactorySettings(false);
  EngineModel engine;
  std::vector<int> selects;
  Bytes frame;
  for (int i = 0; i < 3 * 256; ++i) {
    engine.advance(240, settings);
    frame = engine.livePayload(settings);  // payload index = reply position - 4
    if (frame[36 - 4] == 128) selects.push_back(frame[47 - 4]);
  }
  EXPECT_EQ(selects, (std::vector<int>{1, 2, 3}));
  const auto& learned = engine.learned();
  const int i = frame[36 - 4];
  EXPECT_EQ(frame[38 - 4], learned.petrol(i));
  EXPECT_EQ(frame[41 - 4], learned.petrol(i + 2));
  EXPECT_EQ(frame[46 - 4], learned.gas(i + 4));
  EXPECT_GT(learned.petrol(60), 0);
  EXPECT_GT(learned.gas(60), 0);
}

}  // namespace
}  // namespace tavu::sim
