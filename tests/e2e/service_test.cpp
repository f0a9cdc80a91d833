// The service block against the simulated controller: the connect stamp, and
// setting the next service from fresh counters.
#include <gtest/gtest.h>

#include <cmath>

#include "core/controller/service_block.h"
#include "core/platform/locale.h"
#include "sim/settings_block.h"
#include "sim_session.h"

namespace tavu {
namespace {

namespace blk = sim::block;

class ServiceTest : public testing::SimSession {
 protected:
  Bytes Block() const { return blk::ServiceBlock(controller->settings()); }
  std::int32_t Field(std::size_t at) const { return blk::ReadLe32(Block(), at); }
};

TEST_F(ServiceTest, ConnectShowsTheLastConnectionAndStampsThisOne) {
  sim::Controller fresh;
  const Bytes before = blk::ServiceBlock(fresh.settings());
  Connect();
  const auto& m = tool->model();
  const auto previous = blk::ReadLe32(before, blk::service::kLastPc);
  EXPECT_EQ(m.StatusBar1[1].text,
            std::string(window::kLastConnectionLabel) + platform::FormatDateTime(vp.locale, DateTimeOfCode(previous)));
  EXPECT_TRUE(m.StatusBar1[1].visible);

  ASSERT_EQ(FramesWith(0x4D).size(), 1u);
  EXPECT_EQ(Field(blk::service::kLastPc), CodeOfDayCount(DayCount(vp.clock.when)));
  // Everything else the block held is written back as it was.
  for (std::size_t at : {blk::service::kDue, blk::service::kFirstAdaptation, blk::service::kLastAdaptation})
    EXPECT_EQ(Field(at), blk::ReadLe32(before, at)) << at;
  EXPECT_EQ(Block()[blk::service::kReminder], 0x01);
  // The stamp's reply was decoded: the tab shows the counters.
  EXPECT_NE(m.Czas_gazu_Edit.text.find("dni"), std::string::npos);
  EXPECT_EQ(m.Do_Przeglad_Edit.color, colors::kBlack);
}

TEST_F(ServiceTest, TheStampIsTheCodeNearestTheWholeTime) {
  // 10:30:00 lies on a step of the code (0.864 s); 900 ms later the nearest step is the next one.
  vp.clock.when.millisecond = 900;
  Connect();
  const std::int32_t code = Field(blk::service::kLastPc);
  EXPECT_EQ(DateTimeOfCode(code).day, 11);
  const double days = DayCountOfCode(code);
  const double ms = (days - std::floor(days)) * 86'400'000.0;
  EXPECT_LE(std::abs(ms - (10 * 3600 + 30 * 60) * 1000 - 900), 432) << ms;
}

TEST_F(ServiceTest, SettingTheServiceReadsTheCountersFirst) {
  Connect();
  vp.scheduler.advance(60000);  // warm enough to run on gas
  auto& m = tool->model();
  m.za_godz.value = 100;
  const std::int32_t gasBefore = Field(blk::service::kGasWork);
  tool->service().Ustaw_Click("Ustaw_przeglad_Button");
  Settle();
  const std::int32_t gasAfter = Field(blk::service::kGasWork);
  const std::int32_t due = Field(blk::service::kDue);
  // The interval on top of the gas counter as the "N" before the write read it, rounded down to even.
  const std::int32_t base = due - 100 * 7200;
  EXPECT_EQ(base % 2, 0);
  EXPECT_GE(base, gasBefore - 1);
  EXPECT_LE(base, gasAfter);
  EXPECT_GT(gasAfter, gasBefore);  // the engine ran on gas meanwhile
  EXPECT_EQ(Block()[blk::service::kReminder], 0x01);
  const auto n = FramesWith(0x4E).size();
  EXPECT_GE(n, 1u);
  EXPECT_TRUE(m.Do_Przeglad_Edit.enabled);

  tool->service().Ustaw_Click("Kasuj_alarm_BitBtn");
  Settle();
  EXPECT_EQ(Block()[blk::service::kReminder], 0x00);
  EXPECT_FALSE(m.Do_Przeglad_Edit.enabled);
  EXPECT_EQ(m.Do_Przeglad_Edit.text, std::string(27, ' ') + "---");
}

TEST_F(ServiceTest, TheFactorRereadsTheBlock) {
  Connect();
  auto& m = tool->model();
  const auto reads = FramesWith(0x4E).size();
  m.przelicznik.value = 70;
  tool->service().przelicznikChange();
  Settle();
  EXPECT_EQ(FramesWith(0x4E).size(), reads + 1);
  const long long gasSeconds = Field(blk::service::kGasWork) / 2;
  const std::string km = "~ " + platform::FormatThousands(vp.locale, platform::RoundHalfEven(gasSeconds / 3600.0 * 70)) + " [km]";
  EXPECT_EQ(m.km_gaz_Edit.text, Centred(km, 18));
}

}  // namespace
}  // namespace tavu
