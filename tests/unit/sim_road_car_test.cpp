// The simulator's road car: its file, its drive (petrol lap, the petrol map
// locked, laps on gas), the learned tables holding the petrol controller's
// time on each fuel, and the time scale.
#include <gtest/gtest.h>

#include <cmath>

#include "sim/car_file.h"
#include "sim/controller.h"
#include "sim/settings_block.h"

namespace tavu::sim {
namespace {

TEST(SimCarFile, ReadsWhatItKnowsAndRefusesTheRestWithAReason) {
  struct Case {
    const char* json;
    const char* error;  // nullptr: accepted
  };
  const Case cases[] = {
      {R"({"multiplier": [[2.5, 1.1], [14, 1.3]]})", nullptr},
      {R"({"multiplier": [[3, 1.2]], "cylinders": 6, "idle_ms": 2.0, "full_load_ms": 16.5,
           "turbo": true, "noise": 0})", nullptr},
      {R"({"cylinders": 4})", "\"multiplier\" is missing"},
      {R"({"multiplier": [[3, 1.2]], "colour": "red"})", "unknown key \"colour\""},
      {R"({"multiplier": [[3, 1.2], [2, 1.1]]})", "go up in petrol time"},
      {R"({"multiplier": [[3, 2.6]]})", "multiplier 0..2.55"},
      {R"({"multiplier": []})", "a list of"},
      {R"({"multiplier": [[3, 1.2]], "cylinders": 9})", "whole number from 3 to 8"},
      {R"({"multiplier": [[3, 1.2]], "turbo": 1})", "true or false"},
      {R"({"multiplier": [[3, 1.2]], "idle_ms": 15, "full_load_ms": 14})", "longer than"},
      {R"({"multiplier": [[3, 1.2]])", "'}' expected"},
      {R"([1, 2])", "one JSON object"},
      {R"({"multiplier": [[3, 1.2]]} x)", "after the end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    const auto car = ParseCar(c.json, error);
    if (c.error == nullptr) {
      EXPECT_TRUE(car.has_value()) << error;
    } else {
      EXPECT_FALSE(car.has_value());
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  std::string error;
  const auto car = ParseCar(R"({"multiplier": [[3, 1.2]], "cylinders": 6, "turbo": true, "noise": 0})", error);
  ASSERT_TRUE(car);
  EXPECT_EQ(car->cylinders, 6);
  EXPECT_TRUE(car->turbo);
  EXPECT_EQ(car->idleMs, 2.5);  // the defaults
  EXPECT_EQ(car->fullLoadMs, 14.0);
  EXPECT_FALSE(ReadCarFile("/nonexistent/car.json", error));
  EXPECT_NE(error.find("/nonexistent/car.json"), std::string::npos);
}

TEST(SimCarFile, TheMultiplierIsLinearBetweenItsPointsAndFlatBeyond) {
  Car car;
  car.multiplier = {{2.0, 1.0}, {4.0, 1.2}, {8.0, 1.0}};
  EXPECT_DOUBLE_EQ(car.K(1.0), 1.0);
  EXPECT_DOUBLE_EQ(car.K(3.0), 1.1);
  EXPECT_DOUBLE_EQ(car.K(4.0), 1.2);
  EXPECT_DOUBLE_EQ(car.K(6.0), 1.1);
  EXPECT_DOUBLE_EQ(car.K(20.0), 1.0);
}

struct Road {
  explicit Road(double k, int timeScale = 1, double noise = 0) {
    Options o;
    o.car = Car{};
    o.car->multiplier = {{1.0, k}};
    o.car->noise = noise;
    o.drive = true;
    o.timeScale = timeScale;
    controller.emplace(o);
  }
  Bytes Poll() {
    controller->advance(240);
    return controller->answer({0x55, 0x01, 0x00});
  }
  void Until(std::int64_t ms) {
    while (controller->engine().elapsedMs() < ms) Poll();
  }
  void WriteMap(double m) {
    Bytes command{0x0B};
    command.resize(1 + block::kMapCells, static_cast<std::uint8_t>(std::lround(m * 100)));
    controller->answer(command);
  }
  std::optional<Controller> controller;
};

TEST(SimRoadCar, DrivesOnPetrolThenLocksThePetrolMapAndGoesOnGas) {
  Road road(1.10);
  road.Until(kWarmUpMs + kLapMs / 2);
  Bytes frame = road.Poll();
  EXPECT_EQ(frame[5] & 1, 0);  // petrol, at full load
  EXPECT_NEAR((frame[6] | frame[7] << 8) / 10.0, 14.0, 0.15);
  EXPECT_NEAR(frame[25] << 8 | frame[26], 100, 1);
  EXPECT_EQ(road.controller->settings()[block::kSetupFlags] & block::kSetupMapLocked, 0);
  road.Until(kWarmUpMs + kLapMs + 1000);
  frame = road.Poll();
  EXPECT_EQ(frame[5] & 1, 1);
  EXPECT_NE(road.controller->settings()[block::kSetupFlags] & block::kSetupMapLocked, 0);
}

TEST(SimRoadCar, TheTablesHoldThePetrolControllersTimeOnEachFuel) {
  Road road(1.10);
  road.WriteMap(1.10);  // the right map: the two curves lie on each other
  road.Until(kWarmUpMs + kLapMs);
  const auto& learned = road.controller->engine().learned();
  const int petrolAt60 = learned.petrol(60);
  EXPECT_GT(petrolAt60, 0);
  EXPECT_EQ(learned.gas(60), 0);
  road.Until(kWarmUpMs + 2 * kLapMs);
  for (int kpa = 35; kpa <= 95; kpa += 5) EXPECT_NEAR(learned.gas(kpa), learned.petrol(kpa), 1) << kpa;

  // A lean map: the loop lengthens T on gas, and the gas table shows it.
  road.WriteMap(0.95);
  road.Until(kWarmUpMs + 3 * kLapMs);
  EXPECT_EQ(learned.petrol(60), petrolAt60);
  EXPECT_NEAR(learned.gas(60) / 10.0, petrolAt60 / 10.0 * 1.10 / 0.95, 0.11);
}

TEST(SimRoadCar, ThePetrolTableLearnsOnPetrolOnlyWhileThePetrolMapIsNotLocked) {
  Road road(1.10, 1, 0.05);  // a wide scatter, so every lap learns other values
  road.Until(kWarmUpMs + kLapMs + 1000);
  const auto& learned = road.controller->engine().learned();
  std::array<int, 256> before{};
  for (int kpa = 0; kpa < 256; ++kpa) before[static_cast<std::size_t>(kpa)] = learned.petrol(kpa);
  const auto changed = [&] {
    int n = 0;
    for (int kpa = 0; kpa < 256; ++kpa) n += learned.petrol(kpa) != before[static_cast<std::size_t>(kpa)];
    return n;
  };
  road.controller->answer({0x03, 0x02});  // back on petrol, the map still locked
  road.Until(kWarmUpMs + 2 * kLapMs);
  EXPECT_EQ(changed(), 0);
  road.controller->answer({0x29, 0x00});  // unlocked
  road.Until(kWarmUpMs + 3 * kLapMs);
  EXPECT_GT(changed(), 20);
}

TEST(SimRoadCar, BeyondItsTrimTheLoopLeavesTheMixtureLeanAndTheLambdaShowsIt) {
  Road road(1.10);
  road.Until(kWarmUpMs + kLapMs + 1000);
  road.WriteMap(0.70);  // needs +57 %: beyond the trim
  double high = 0;
  for (int i = 0; i < 100; ++i) high = std::max(high, 0.0196 * road.Poll()[22]);
  EXPECT_LT(high, 0.2);
  road.WriteMap(1.10);
  for (int i = 0; i < 100; ++i) high = std::max(high, 0.0196 * road.Poll()[22]);
  EXPECT_GT(high, 0.8);
}

TEST(SimRoadCar, TheTimeScaleMovesTheCarFasterThanTheClock) {
  Road road(1.0, 10);
  road.controller->advance(kWarmUpMs / 10 + kLapMs / 20);
  EXPECT_EQ(road.controller->engine().elapsedMs(), kWarmUpMs + kLapMs / 2);
  const Bytes frame = road.controller->answer({0x55, 0x01, 0x00});
  EXPECT_NEAR((frame[6] | frame[7] << 8) / 10.0, 14.0, 0.15);  // full load
}

// The idling car (no car file) needs what the factory map gives: its gas
// table holds the petrol controller's time on gas, which equals the petrol time
// under the factory map and grows as a leaner map makes the lambda loop add.
TEST(SimIdlingCar, ItsGasTableHoldsThePetrolControllersTimeThatTheMapMoves) {
  struct Case {
    const char* name;
    double mapShare;  // the map written, of the factory map
    double gasOverPetrol;
  };
  const Case cases[] = {{"factory map", 1.0, 1.0}, {"map 10 % lean", 0.9, 1 / 0.9}, {"map 8 % rich", 1.08, 1 / 1.08}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Controller controller{Options{}};
    Bytes command{0x0B};
    for (std::size_t k = 0; k < block::kMapCells; ++k)
      command.push_back(static_cast<std::uint8_t>(std::lround(block::FactoryMultiplier(k) * c.mapShare)));
    controller.answer(command);
    for (int poll = 0; poll < 400; ++poll) {
      controller.advance(240);
      controller.answer({0x55, 0x01, 0x00});
    }
    int compared = 0;
    for (int kpa = 0; kpa < 256; ++kpa) {
      const int petrol = controller.engine().learned().petrol(kpa), gas = controller.engine().learned().gas(kpa);
      if (petrol < 40) continue;  // a tenth of a millisecond is too coarse below 4 ms
      ++compared;
      EXPECT_NEAR(static_cast<double>(gas) / petrol, c.gasOverPetrol, 0.03) << kpa << " kPa";
    }
    EXPECT_GT(compared, 5);
  }
}

}  // namespace
}  // namespace tavu::sim
