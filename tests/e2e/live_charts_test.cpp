// The live charts over the simulated controller in virtual time: each live
// frame becomes a row of the dashboard's values and nothing else is sent; the
// view follows the last 1, 5 or 15 minutes, stands still while paused and
// follows again when resumed; old rows go; the disconnect's blanking frame is
// no row; the span chosen is remembered.
#include <gtest/gtest.h>

#include "core/viewer/log_viewer.h"
#include "sim_session.h"

namespace tavu {
namespace {

class LiveChartsSession : public testing::SimSession {
 protected:
  viewer::LiveCharts& charts() { return tool->liveCharts(); }
  const viewer::RecordingData& data() { return charts().data(); }
  float Last(const std::string& key) { return data().channels[*data().Find(key)].values.back(); }
};

TEST_F(LiveChartsSession, EveryFrameIsARowOfTheDashboardAndNothingMoreIsSent) {
  Connect();
  vp.clock.runWith(vp.scheduler);
  const std::size_t before = data().rows();
  const std::size_t polls = FramesWith(0x55).size();
  const std::size_t frames = controller->framesSeen().size();
  vp.scheduler.advance(60000);
  const std::size_t rows = data().rows() - before;
  // A row for each poll answered (the last reply waits for the next tick), and nothing but polls went out.
  const std::size_t sent = FramesWith(0x55).size() - polls;
  EXPECT_GT(rows, 150U);
  EXPECT_TRUE(rows == sent || rows + 1 == sent) << rows << " rows, " << sent << " polls";
  EXPECT_EQ(controller->framesSeen().size() - frames, sent);
  const auto& m = tool->model();
  EXPECT_EQ(Last("rpm"), m.RPM_Edit.value);
  EXPECT_FLOAT_EQ(Last("lambda 1 [V]"), static_cast<float>(m.lambda_1.value));
  EXPECT_FLOAT_EQ(Last("P1 [bar]"), static_cast<float>(m.P1_MAP_edit.value));
  EXPECT_EQ(Last("fuel"), m.paliwo_Switch.on ? 1.0F : 0.0F);
  // The disconnect's blanking frame is no row of zeros.
  const std::size_t kept = data().rows();
  tool->session().rozlacz1Click();
  vp.scheduler.advance(5000);
  EXPECT_EQ(data().rows(), kept);
}

TEST_F(LiveChartsSession, FollowsTheLastMinutesPausesAndDropsWhatIsOlderThanTheLongestSpan) {
  Connect();
  vp.clock.runWith(vp.scheduler);
  charts().SetMinutes(1);
  vp.scheduler.advance(90000);
  auto& view = charts().view();
  EXPECT_EQ(view.to(), data().times.back());
  EXPECT_EQ(view.to() - view.from(), 60000);

  charts().SetPaused(true);
  const std::int64_t from = view.from(), to = view.to();
  view.SetCursorAt(from + 30000);
  const std::int64_t cursorTime = data().times[*view.cursor()];
  vp.scheduler.advance(20000);
  EXPECT_EQ(view.from(), from);
  EXPECT_EQ(view.to(), to);
  EXPECT_EQ(data().times[*view.cursor()], cursorTime);
  EXPECT_GT(data().times.back(), to);  // the rows go on coming in

  charts().SetPaused(false);
  vp.scheduler.advance(1000);
  EXPECT_EQ(view.to(), data().times.back());

  // Twenty minutes on: no row older than 15 minutes and a tenth stays.
  charts().SetMinutes(15);
  vp.scheduler.advance(20 * 60000);
  EXPECT_LE(data().times.back() - data().times.front(), 15 * 60000 + 90000);
  EXPECT_GE(data().times.back() - data().times.front(), 15 * 60000);
  EXPECT_EQ(view.to() - view.from(), 15 * 60000);

  // The span is remembered; a value outside the choice is none.
  EXPECT_EQ(vp.settings.read(viewer::kSettingsGroup, viewer::kLiveMinutesKey), "15");
  charts().SetMinutes(7);
  EXPECT_EQ(charts().minutes(), 15);
  Tool again(vp.with(*port));
  EXPECT_EQ(again.liveCharts().minutes(), 15);
}

}  // namespace
}  // namespace tavu
