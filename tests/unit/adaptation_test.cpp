// The adaptation's arithmetic: sample statistics, the offset table and the map
// template, and what the map-writing step queues.
#include <gtest/gtest.h>

#include "core/link/wire_codec.h"
#include "core/map/adaptation.h"
#include "core/tool.h"
#include "link_up.h"
#include "virtual_platform.h"

namespace tavu {
namespace {

TEST(SampleStatistics, AveragesMinimaMaxima) {
  AdaptationData d;
  // T0: 10, 20, 0, 31 -> average of the non-zero (61 / 3 = 20.33) 20, minimum 10, maximum 31.
  d.at(0, 0) = 10;
  d.at(0, 5) = 20;
  d.at(0, 200) = 31;
  // T1: halves go to even: (3 + 4) / 2 = 3.5 -> 4; (5 + 6 + 6 + 6) / 4 = 5.75 -> 6.
  d.at(1, 0) = 3;
  d.at(1, 1) = 4;
  // T2: only 255s: the minimum keeps what it held.
  d.at(2, 0) = 255;
  d.at(2, adaptation_samples::kMinimum) = 77;
  // T3: all zeros: average, minimum and maximum keep what they held.
  d.at(3, adaptation_samples::kAverage) = 11;
  d.at(3, adaptation_samples::kMinimum) = 12;
  d.at(3, adaptation_samples::kMaximum) = 13;
  UpdateSampleStatistics(d);
  EXPECT_EQ(d.average(0), 20);
  EXPECT_EQ(d.minimum(0), 10);
  EXPECT_EQ(d.at(0, adaptation_samples::kMaximum), 31);
  EXPECT_EQ(d.average(1), 4);
  EXPECT_EQ(d.average(2), 255);
  EXPECT_EQ(d.minimum(2), 77);
  EXPECT_EQ(d.at(2, adaptation_samples::kMaximum), 255);
  EXPECT_EQ(d.average(3), 11);
  EXPECT_EQ(d.minimum(3), 12);
  EXPECT_EQ(d.at(3, adaptation_samples::kMaximum), 13);
  d.at(1, 2) = 5;
  d.at(1, 0) = 6;
  d.at(1, 1) = 6;
  d.at(1, 3) = 6;
  UpdateSampleStatistics(d);
  EXPECT_EQ(d.average(1), 6);
}

TEST(SampleStatistics, RecordedOnlyWhileARunIsOn) {
  AdaptationData d;
  Bytes frame(60, 0x00);
  frame[36] = 7;  // sweep position
  const std::size_t bytes[] = {24, 26, 6, 28, 33, 32, 22, 55, 21};
  for (std::size_t t = 0; t < 9; ++t) frame[bytes[t]] = static_cast<std::uint8_t>(100 + t);
  RecordAdaptationSample(d, frame);
  EXPECT_EQ(d.at(0, 7), 0);
  d.AdaptationState = 3;
  RecordAdaptationSample(d, frame);
  for (std::size_t t = 0; t < 9; ++t) EXPECT_EQ(d.at(t, 7), 100 + t) << t;
}

TEST(MapTemplate, OffsetsAndBounds) {
  const std::pair<int, std::optional<int>> offsets[] = {
      {9, std::nullopt}, {10, 0}, {25, 0}, {26, -1}, {28, 0}, {40, -1}, {49, 0}, {62, 4},
      {95, 11},          {96, 12}, {242, 25}, {243, 26}, {246, 26}, {247, std::nullopt}};
  for (const auto& [a2, offset] : offsets) EXPECT_EQ(PetrolTimeOffset(a2), offset) << a2;

  const Bytes map = MapTemplate(109);  // A3 = 110 and A2 = 40
  ASSERT_EQ(map.size(), 246u);
  EXPECT_EQ(Bytes(map.begin(), map.begin() + 25), Bytes(25, 109));
  EXPECT_EQ(map[25], 110);  // 3.5 ms
  EXPECT_EQ(map[27], 109);
  EXPECT_EQ(map[36], 112);  // 4.6 ms, the highest
  EXPECT_EQ(map[94], 98);
  EXPECT_EQ(Bytes(map.end() - 4, map.end()), Bytes(4, 83));

  EXPECT_EQ(MapTemplate(10).back(), 0);        // 10 - 26 is bounded to 0
  EXPECT_EQ(MapTemplate(254)[36], 255);        // 254 + 3 is bounded to 255
  EXPECT_EQ(MapTemplate(254)[0], 254);
}

class MapStepTest : public ::testing::Test {
 protected:
  MapStepTest() { testing::BringUp(tool.link(), port, vp.scheduler); }
  // The averages as the state-12 step will find them.
  void Averages(std::uint8_t a0, std::uint8_t a2, std::uint8_t a3, std::uint8_t a4) {
    auto& d = tool.adaptationData();
    d.AdaptationSamples.fill(0);
    d.at(0, 0) = a0;
    d.at(2, 0) = a2;
    d.at(3, 0) = a3;
    d.at(4, 0) = a4;
    d.AdaptationState = 12;
    tool.model().Adaptacja_info.caption = "Proszę czekać adaptacja w toku ..";
  }
  testing::RecordingPort port;
  testing::VirtualPlatform vp{port};
  Tool tool{vp.view};
};

TEST_F(MapStepTest, QueuesFollowUpReferenceAndMap) {
  struct Case {
    std::uint8_t a2, a3;
    int d;
  };
  for (const auto& c : {Case{28, 100, 100}, Case{95, 100, 111}, Case{246, 120, 146}, Case{10, 90, 90}}) {
    SCOPED_TRACE(static_cast<int>(c.a2));
    Averages(120, c.a2, c.a3, 30);
    tool.adaptation().Adaptacja_TimerTimer();
    const auto& q = tool.link().Queue();
    EXPECT_EQ(q.current, FrameCommand(AdaptationFollowUp(c.a2), {}));
    EXPECT_EQ(q.next, (Bytes{0x02, 120, c.a2, c.a3, 30, 72}));  // 120 / 1.66666 = 72.0
    Bytes map{0x0B};
    const Bytes cells = MapTemplate(c.d);
    map.insert(map.end(), cells.begin(), cells.end());
    EXPECT_EQ(q.afterNext, map);
    EXPECT_EQ(tool.adaptationData().AdaptationState, 13);
    EXPECT_EQ(tool.adaptation().Adaptacja_Timer().interval(), 15000);
  }
}

TEST_F(MapStepTest, AFlatMapShiftsTheTemplateNotTheReference) {
  tool.adaptation().hooks().encodeMapBytes = [] { return Bytes(246, 100); };
  Averages(100, 28, 98, 30);
  tool.adaptation().Adaptacja_TimerTimer();
  const auto& q = tool.link().Queue();
  EXPECT_EQ(q.next[3], 98);
  EXPECT_EQ(Bytes(q.afterNext.begin() + 1, q.afterNext.end()), MapTemplate(100));
  EXPECT_EQ(tool.model().Adaptacja_info.caption, "Proszę czekać adaptacja w toku ..\r\nWyliczono mnożnik = 1");

  Bytes notFlat(246, 100);
  notFlat[199] = 101;  // cell 200
  tool.adaptation().hooks().encodeMapBytes = [notFlat] { return notFlat; };
  Averages(100, 28, 98, 30);
  tool.adaptation().Adaptacja_TimerTimer();
  EXPECT_EQ(Bytes(q.afterNext.begin() + 1, q.afterNext.end()), MapTemplate(98));
  EXPECT_EQ(tool.model().Adaptacja_info.caption, "Proszę czekać adaptacja w toku ..\r\nWyliczono mnożnik = 0,98");
}

TEST_F(MapStepTest, APetrolTimeOutsideTheTableCancelsWithoutAMap) {
  for (std::uint8_t a2 : {9, 247}) {
    SCOPED_TRACE(static_cast<int>(a2));
    tool.link().MutableQueue() = {};
    Averages(100, a2, 110, 30);
    tool.adaptation().Adaptacja_TimerTimer();
    const auto& q = tool.link().Queue();
    // Only the stop goes out: no map.
    EXPECT_EQ(q.current, FrameCommand(adaptation::kStop, tool.link().Retained));
    EXPECT_TRUE(q.next.empty() && q.afterNext.empty() && tool.link().WaitingCount() == 0);
    EXPECT_EQ(tool.model().Adaptacja_info.caption, "Adaptacja anulowana ..");
    EXPECT_EQ(tool.adaptationData().AdaptationState, -1);
    EXPECT_TRUE(tool.model().Button_start.enabled);
  }
}

// The plausibility checks after the first (MAP, A1) and fifth (P1, A0) steps:
// a value outside 20..60 kPa or 50..160 asks whether to go on; No ends the run.
TEST(PlausibilityTest, AveragesAtTheEdgesAskOnlyOutsideTheRange) {
  struct Case {
    int state;
    std::size_t table;  // 1 the manifold pressure, 0 the gas pressure
    int average;
    bool asks;
  };
  const Case cases[] = {{1, 1, 19, true}, {1, 1, 20, false}, {1, 1, 60, false},  {1, 1, 61, true},
                        {5, 0, 49, true}, {5, 0, 50, false}, {5, 0, 160, false}, {5, 0, 161, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state << ", average " << c.average);
    testing::RecordingPort port;
    testing::VirtualPlatform vp{port};
    Tool tool{vp.view};
    auto& d = tool.adaptationData();
    d.AdaptationSamples.fill(0);
    d.at(c.table, 0) = static_cast<std::uint8_t>(c.average);  // one sample: the average
    d.AdaptationState = c.state;
    vp.dialogs.answers.push_back(false);
    tool.adaptation().Adaptacja_TimerTimer();
    EXPECT_EQ(vp.dialogs.questions.size(), c.asks ? 1u : 0u);
    // Answered No, the run ends; otherwise it goes on to the next step.
    EXPECT_EQ(d.AdaptationState, c.asks ? -1 : c.state + 1);
  }
}

}  // namespace
}  // namespace tavu
