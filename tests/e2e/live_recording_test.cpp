// Recording and replay against the simulated controller in virtual time: a
// session recorded and then replayed with no link shows the same sequence of
// dashboard values at the recorded spacing and sends nothing; a recording cut
// off mid-row replays its whole rows; a link that drops, a connect or closing
// the window ends a recording with its file whole; a full disk stops it at once
// and keeps every row written before.
#include <gtest/gtest.h>

#include "core/controller/live_recording.h"
#include "dashboard_values.h"
#include "sim_session.h"

namespace tavu {
namespace {

namespace lr = live_recording;
using Values = std::vector<std::string>;
using testing::DashboardValues;

class RecordingSession : public testing::SimSession {
 protected:
  // Connects to a controller that reports current errors, with a clock that
  // runs with virtual time, and starts recording into `path`.
  void ConnectAndRecord() {
    Connect("5.9.11", sim::EngineFault::CurrentErrors);
    vp.clock.runWith(vp.scheduler);
    // The dashboard after every event that added a row: what the fitter saw.
    tool->setOnChanged([this] {
      if (tool->recorder().rows() > shown.size()) shown.push_back(DashboardValues(tool->model(), vp.locale));
    });
    vp.dialogs.files.push_back("/rec/golf");
    tool->recorder().Nagrywanie1Click();
    ASSERT_TRUE(tool->recorder().recording());
  }
  std::string File(const std::string& path) {
    const Bytes& bytes = vp.files.files.at(path);
    return std::string(bytes.begin(), bytes.end());
  }
  // The value columns of every row of a recording, as read by the CSV reader.
  std::vector<Values> RowValues(const std::string& text) {
    std::vector<Values> rows;
    const auto records = ReadCsv(text);
    std::size_t i = 0;
    while (i < records.size() && records[i].fields[0] != lr::kTimeName) ++i;  // the records ahead of the table
    for (++i; i < records.size(); ++i)
      if (records[i].ended) rows.emplace_back(records[i].fields.begin() + 1, records[i].fields.end() - 1);
    return rows;
  }
  // Replays `path` with no link to its end; the dashboard after each row, and when each came.
  void ReplayToTheEnd(const std::string& path) {
    const std::size_t framesBefore = controller->framesSeen().size();
    tool->setOnChanged([this] {
      replayed.push_back(DashboardValues(tool->model(), vp.locale));
      replayedAt.push_back(vp.scheduler.nowMs());
    });
    vp.dialogs.files.push_back(path);
    tool->replay().Odtwarzanie1Click();
    ASSERT_TRUE(tool->replay().active());
    replayed.push_back(DashboardValues(tool->model(), vp.locale));  // the first row, shown at once
    replayedAt.push_back(vp.scheduler.nowMs());
    ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return !tool->replay().playing(); }, 3'600'000));
    EXPECT_EQ(controller->framesSeen().size(), framesBefore);  // nothing went to the controller
    EXPECT_FALSE(port->isOpen());
  }

  std::vector<Values> shown;
  std::vector<Values> replayed;
  std::vector<std::int64_t> replayedAt;
  const std::string target = "/rec/golf.csv";
};

TEST_F(RecordingSession, ASessionReplayedShowsTheSameDashboardValuesAtTheRecordedSpacing) {
  ConnectAndRecord();
  vp.scheduler.advance(5000);
  // A setting changed mid-recording: its short echo is no row.
  tool->model().Sel_cyl.index = 4;
  tool->commands().Sel_cylChange();
  vp.scheduler.advance(15000);
  const std::string elapsed = tool->model().Nagrywanie_czas;  // at the last row
  EXPECT_TRUE(elapsed == "00:19" || elapsed == "00:20") << elapsed;
  // The rows are in the named file as they come.
  const std::size_t rowsSoFar = RowValues(File(target)).size();
  EXPECT_EQ(rowsSoFar, tool->recorder().rows());
  tool->recorder().Nagrywanie1Click();  // stop
  EXPECT_EQ(vp.files.files.size(), 1u);

  const std::string text = File(target);
  const auto recording = ParseRecording(text);
  ASSERT_TRUE(recording);
  EXPECT_GT(recording->rows.size(), 50u);  // a poll every 240 ms after the last reply
  EXPECT_EQ(recording->skipped, 0u);
  for (const auto& row : recording->rows) EXPECT_EQ(row.frame[3], 0x55) << row.ms;
  // The file holds what the dashboard showed, the errors among it.
  EXPECT_EQ(RowValues(text), shown);
  EXPECT_EQ(shown.front()[20], "1 - Cisnienie gazu za niskie; 2 - Błąd wtryskiwacza :  2 5");
  EXPECT_EQ(recording->Time(0).substr(0, 11), "2026-12-11 ");
  EXPECT_EQ(recording->info.firmware, "5.9.11");
  EXPECT_EQ(recording->info.variant, "ver_2");
  for (std::size_t i = 1; i < recording->rows.size(); ++i) {
    const int spacing = ReplaySpacingMs(recording->rows[i - 1], recording->rows[i]);
    EXPECT_GE(spacing, 240);
    EXPECT_LE(spacing, 1000);  // the setting's exchange comes between two polls once
  }

  tool->session().rozlacz1Click();
  ReplayToTheEnd(target);
  EXPECT_EQ(replayed, shown);
  ASSERT_EQ(replayedAt.size(), recording->rows.size());
  for (std::size_t i = 1; i < replayedAt.size(); ++i)
    EXPECT_EQ(replayedAt[i] - replayedAt[i - 1], recording->rows[i].ms - recording->rows[i - 1].ms) << i;
  EXPECT_TRUE(vp.dialogs.messages.empty());

  // Choosing the port again ends the replay and connects.
  tool->replay().Play();
  tool->session().zmien_port_COM(sim::kDemoPortName);
  EXPECT_FALSE(tool->replay().active());
  EXPECT_FALSE(tool->model().Odtwarzanie_form.visible);
  ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return tool->model().Polacz_switch.on; }, 10000));
}

TEST_F(RecordingSession, ARecordingCutOffMidRowReplaysItsWholeRows) {
  ConnectAndRecord();
  vp.scheduler.advance(3000);
  // The tool stops without a stop: the file is all there is, cut mid-row.
  std::string text = File(target);
  tool->recorder().Nagrywanie1Click();
  const std::size_t lastRow = text.rfind("\r\n", text.size() - 3) + 2;
  text.resize(lastRow + (text.size() - lastRow) / 2);
  vp.files.files["/rec/cut.csv"] = BytesOf(text);
  const std::size_t whole = RowValues(text).size();
  ASSERT_GT(whole, 5u);

  tool->session().rozlacz1Click();
  ReplayToTheEnd("/rec/cut.csv");
  EXPECT_EQ(replayed, std::vector<Values>(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(whole)));
  EXPECT_TRUE(vp.dialogs.messages.empty());
}

TEST_F(RecordingSession, ALinkThatDropsAConnectOrClosingTheWindowEndTheRecordingWithItsFileWhole) {
  struct Case {
    const char* name;
    std::function<void()> end;
    bool timeOut;  // the link's message that the device is gone, and no other
  };
  const Case cases[] = {
      {"the cable pulled",
       [this] {
         controller->options().fault = sim::Fault::CablePulled;
         ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return tool->link().LinkState().empty(); }, 10000));
       },
       true},
      {"a connect", [this] { tool->session().polaczClick(); }, false},
      {"the window closed", [this] { tool->session().FormClose(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vp.files = {};
    vp.dialogs.messages.clear();
    shown.clear();
    ConnectAndRecord();
    vp.scheduler.advance(2000);
    c.end();
    EXPECT_FALSE(tool->recorder().recording());
    EXPECT_FALSE(tool->model().Nagrywanie_status.visible);
    ASSERT_TRUE(vp.files.files.contains(target));
    const auto recording = ParseRecording(File(target));
    ASSERT_TRUE(recording);
    EXPECT_EQ(RowValues(File(target)), shown);  // the blanking frame of the disconnect is no row
    const std::string gone = FillPlaceholders(tool->texts().Text(lang_row::kPortGone), {sim::kDemoPortName});
    EXPECT_EQ(vp.dialogs.messages, c.timeOut ? std::vector<std::string>{gone} : std::vector<std::string>{});
  }
}

TEST_F(RecordingSession, AFullDiskStopsTheRecordingAtOnceKeepsItsRowsAndTheLinkPollsOn) {
  ConnectAndRecord();
  vp.files.failWriteAfter = 4000;
  vp.scheduler.advance(10000);
  EXPECT_FALSE(tool->recorder().recording());
  EXPECT_FALSE(tool->model().Nagrywanie_status.visible);
  EXPECT_EQ(tool->model().Pliki1.find("Nagrywanie1")->caption, "Nagraj dane na żywo…");
  // Every whole row written before the disk filled is kept.
  const auto kept = ParseRecording(File(target));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->rows.size(), tool->recorder().rows());
  EXPECT_EQ(RowValues(File(target)), std::vector<Values>(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(kept->rows.size())));
  EXPECT_EQ(vp.dialogs.messages,
            std::vector<std::string>{"Nagrywanie zatrzymane: nie można zapisać pliku.\n" + target +
                                     "\nWiersze zachowane w pliku: " + std::to_string(kept->rows.size()) +
                                     "\nNo space left on device"});
  EXPECT_FALSE(tool->link().LinkState().empty());
  const auto polls = FramesWith(0x55).size();
  vp.scheduler.advance(1000);
  EXPECT_GT(FramesWith(0x55).size(), polls);
}

}  // namespace
}  // namespace tavu
