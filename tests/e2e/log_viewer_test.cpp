// The log viewer over a recording made from the simulated controller: the
// cursor reads each value in the dashboard's numbers, a span's statistics and
// the marks (errors appearing and clearing, the fuel switching, a gap) match
// what the recorded frames hold, read here straight from their bytes; a moment
// handed to the replay shows that row on the dashboard.
#include <gtest/gtest.h>

#include <cmath>

#include "core/controller/live_recording.h"
#include "core/controller/recording_problems.h"
#include "core/viewer/recording_data.h"
#include "core/viewer/span_statistics.h"
#include "sim_session.h"

namespace tavu {
namespace {

using viewer::Mark;
using viewer::MarkKind;

// One row of the recording as its frame and its errors field have it.
struct Row {
  std::int64_t ms;
  Bytes frame;
  std::string errors;
  int rpm() const { return frame[21] * 100; }
  double p1() const { return (256 * frame[23] + frame[24]) / 100.0; }
  int map() const { return 256 * frame[25] + frame[26]; }
  bool gas() const { return (frame[5] & 1) != 0; }
  double gasTime() const { return (65536 * frame[18] + 256 * frame[19] + frame[20]) / 1000.0; }
};

class LogViewerSession : public testing::SimSession {
 protected:
  // Two minutes of driving: the car goes on gas by itself, the fitter switches
  // it to petrol and back, errors come for ten seconds and clear.
  void RecordADrive() {
    Connect("5.9.11");
    vp.clock.runWith(vp.scheduler);
    vp.dialogs.files.push_back(path);
    tool->recorder().Nagrywanie1Click();
    ASSERT_TRUE(tool->recorder().recording());
    ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return tool->model().paliwo_Switch.on; }, 120000));
    vp.scheduler.advance(5000);
    tool->commands().paliwo_SwitchClick();  // to petrol
    vp.scheduler.advance(8000);
    tool->commands().paliwo_SwitchClick();  // back to gas
    vp.scheduler.advance(5000);
    controller->options().engineFault = sim::EngineFault::CurrentErrors;
    vp.scheduler.advance(10000);
    controller->options().engineFault = sim::EngineFault::None;
    vp.scheduler.advance(10000);
    tool->recorder().Nagrywanie1Click();  // stop
    ASSERT_FALSE(tool->recorder().recording());
    const Bytes& bytes = vp.files.files.at(path);
    text.assign(bytes.begin(), bytes.end());
    // The rows straight from the file's frames, with the CSV reader of the recording.
    const auto records = ReadCsv(text);
    for (const auto& record : records) {
      const auto& f = record.fields;
      // Past the `#` records of what the recording was made with, and its header.
      if (f.size() != live_recording::kColumns || f[0] == live_recording::HeaderNames()[0]) continue;
      Row row;
      row.ms = MillisecondsOf(*ParseRecordingTime(f[0]));
      for (std::size_t k = 0; k + 1 < f.back().size(); k += 3)
        row.frame.push_back(static_cast<std::uint8_t>(std::stoi(f.back().substr(k, 2), nullptr, 16)));
      row.errors = f[f.size() - 2];
      rows.push_back(row);
    }
  }
  viewer::PlotView& view() { return tool->logViewer().view(); }
  const viewer::PlotView::TableRow& TableRow(const std::string& name) {
    table = view().Table();
    for (const auto& r : table)
      if (r.name == name) return r;
    ADD_FAILURE() << name;
    return table.front();
  }
  std::string Fixed(double v, int decimals) { return platform::FormatFixed(vp.locale, v, decimals); }

  const std::string path = "/rec/drive.csv";
  std::string text;
  std::vector<Row> rows;
  std::vector<viewer::PlotView::TableRow> table;
};

TEST_F(LogViewerSession, CursorStatisticsAndMarksMatchTheRecordedFrames) {
  RecordADrive();
  ASSERT_GT(rows.size(), 150U);
  ASSERT_TRUE(tool->logViewer().Open(path));
  const auto& data = tool->logViewer().data();
  ASSERT_EQ(data.rows(), rows.size());
  view().SetPlots({{"rpm"}, {"gas time [ms]"}, {"MAP [kPa]", "P1 [bar]"}, {"fuel"}});

  // The cursor, at rows across the drive.
  for (const std::size_t r : {std::size_t{0}, rows.size() / 3, rows.size() / 2, rows.size() - 1}) {
    view().SetCursorAt(rows[r].ms);
    ASSERT_EQ(*view().cursor(), r);
    EXPECT_EQ(TableRow("Obroty silnika").cursor, std::to_string(rows[r].rpm()) + " rpm") << r;
    EXPECT_EQ(TableRow("Czas wtrysku gazu").cursor, Fixed(rows[r].gasTime(), 1) + " ms") << r;
    EXPECT_EQ(TableRow("Ciśnienie w kolektorze MAP").cursor, Fixed(rows[r].map(), 1) + " kPa") << r;
    EXPECT_EQ(TableRow("Ciśnienie gazu P1").cursor, Fixed(rows[r].p1(), 2) + " bar") << r;
    EXPECT_EQ(TableRow("Paliwo").cursor, rows[r].gas() ? "LPG" : "PB") << r;
  }

  // A span: the middle third.
  const std::size_t a = rows.size() / 3, b = 2 * rows.size() / 3;
  view().Select(rows[b].ms, rows[a].ms);
  int lo = 1 << 30, hi = 0;
  double sum = 0, gasRows = 0;
  for (std::size_t r = a; r <= b; ++r) {
    lo = std::min(lo, rows[r].rpm());
    hi = std::max(hi, rows[r].rpm());
    sum += rows[r].rpm();
    gasRows += rows[r].gas();
  }
  const double n = static_cast<double>(b - a + 1);
  EXPECT_EQ(TableRow("Obroty silnika").minimum, std::to_string(lo) + " rpm");
  EXPECT_EQ(TableRow("Obroty silnika").maximum, std::to_string(hi) + " rpm");
  EXPECT_EQ(TableRow("Obroty silnika").mean, Fixed(sum / n, 0) + " rpm");
  EXPECT_EQ(TableRow("Paliwo").mean, Fixed(gasRows / n * 100, 0) + " % LPG");
  EXPECT_EQ(TableRow("Czas").mean, Fixed((rows[b].ms - rows[a].ms) / 1000.0, 3) + " s");

  // Marks: each change of the fuel bit and of the errors field, and no gap.
  std::vector<Mark> expected;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    if (rows[r].gas() != rows[r - 1].gas())
      expected.push_back({rows[r].ms, rows[r].gas() ? MarkKind::ToGas : MarkKind::ToPetrol, {}, 0});
  }
  std::size_t appeared = 0, cleared = 0;
  for (const auto& m : view().marks()) {
    if (m.kind == MarkKind::ErrorAppears) ++appeared;
    if (m.kind == MarkKind::ErrorClears) ++cleared;
  }
  std::vector<Mark> fuelMarks;
  for (const auto& m : view().marks())
    if (m.kind == MarkKind::ToGas || m.kind == MarkKind::ToPetrol) fuelMarks.push_back(m);
  EXPECT_EQ(fuelMarks, expected);
  ASSERT_EQ(expected.size(), 3U);  // on gas by itself, to petrol, back to gas
  // The simulated errors (gas pressure too low, injectors faulty) for ten seconds: each appears and clears once.
  const auto first = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return !r.errors.empty(); });
  const auto last = std::find_if(first, rows.end(), [](const Row& r) { return r.errors.empty(); });
  ASSERT_NE(last, rows.end());
  const auto errors = static_cast<std::size_t>(std::count(first->errors.begin(), first->errors.end(), ';')) + 1;
  EXPECT_GE(errors, 2U);
  EXPECT_EQ(appeared, errors);
  EXPECT_EQ(cleared, errors);
  for (const auto& m : view().marks()) {
    if (m.kind == MarkKind::ErrorAppears) {
      EXPECT_EQ(m.time, first->ms) << m.error;
    }
    if (m.kind == MarkKind::ErrorClears) {
      EXPECT_EQ(m.time, last->ms) << m.error;
    }
    EXPECT_NE(m.kind, MarkKind::Gap);
  }
}

TEST_F(LogViewerSession, ALostStretchOfRowsIsMarkedAsAGap) {
  RecordADrive();
  // Rows 100 to 139 cut out of the file, as a recording that stalled.
  std::vector<std::size_t> starts;  // of the rows, past the `#` records and the header
  bool header = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != 0 && text[i - 1] != '\n') continue;
    if (header) starts.push_back(i);
    header = header || text[i] != '#';
  }
  text.erase(starts[100], starts[140] - starts[100]);
  vp.files.files[path] = Bytes(text.begin(), text.end());
  ASSERT_TRUE(tool->logViewer().Open(path));
  std::vector<Mark> gaps;
  for (const auto& m : view().marks())
    if (m.kind == MarkKind::Gap) gaps.push_back(m);
  ASSERT_EQ(gaps.size(), 1U);
  EXPECT_EQ(gaps[0].time, rows[99].ms);
  EXPECT_EQ(gaps[0].length, rows[140].ms - rows[99].ms);
  EXPECT_EQ(view().MarkText(gaps[0]), "Przerwa w nagraniu: " + Fixed((rows[140].ms - rows[99].ms) / 1000.0, 3) + " s");
}

TEST_F(LogViewerSession, AMomentHandedToTheReplayIsShownOnTheDashboardWithNoLink) {
  RecordADrive();
  ASSERT_TRUE(tool->logViewer().Open(path));
  const std::size_t r = rows.size() / 2;
  view().SetCursorAt(rows[r].ms);
  // With the controller still connected the replay is not offered.
  tool->logViewer().ShowInReplay();
  EXPECT_FALSE(tool->replay().active());
  ASSERT_FALSE(vp.dialogs.messages.empty());
  EXPECT_EQ(vp.dialogs.messages.back(), tool->texts().Text(lang_row::kReplayNeedsNoLink));

  tool->session().rozlacz1Click();
  tool->logViewer().ShowInReplay();
  ASSERT_TRUE(tool->replay().active());
  EXPECT_FALSE(tool->replay().playing());
  EXPECT_EQ(tool->replay().position(), r);
  EXPECT_EQ(tool->model().RPM_Edit.value, rows[r].rpm());
  // A later moment moves the same replay on, without opening the file again.
  view().SetCursorAt(rows[r + 10].ms);
  tool->logViewer().ShowInReplay();
  EXPECT_EQ(tool->replay().position(), r + 10);
  EXPECT_EQ(tool->model().RPM_Edit.value, rows[r + 10].rpm());
}

TEST_F(LogViewerSession, AFileThatIsNoRecordingIsRefusedAndTheShownOneStays) {
  RecordADrive();
  ASSERT_TRUE(tool->logViewer().Open(path));
  vp.files.files["/rec/notes.csv"] = Bytes{'a', ',', 'b', '\n'};
  EXPECT_FALSE(tool->logViewer().Open("/rec/notes.csv"));
  EXPECT_FALSE(tool->logViewer().Open("/rec/missing.csv"));
  ASSERT_EQ(vp.dialogs.messages.size(), 2U);
  EXPECT_EQ(vp.dialogs.messages[0], tool->texts().Text(lang_row::kReplayNotRecording) + "\n/rec/notes.csv\n" +
                                        tool->texts().Text(lang_row::kRecordingNoTimeColumn));
  EXPECT_TRUE(vp.dialogs.messages[1].starts_with(tool->texts().Text(lang_row::kReplayCannotRead) + "\n/rec/missing.csv"));
  EXPECT_EQ(tool->logViewer().path(), path);
  EXPECT_EQ(tool->logViewer().data().rows(), rows.size());

  // A file that opens with rows it cannot read says how many it passed over.
  vp.dialogs.messages.clear();
  vp.files.files["/rec/short.csv"] = BytesOf(std::string(
      "time,rpm\r\n2026-12-11 10:30:05.000,800\r\nnoon,900\r\n2026-12-11 10:30:05.240,1000\r\n"));
  EXPECT_TRUE(tool->logViewer().Open("/rec/short.csv"));
  EXPECT_EQ(vp.dialogs.messages,
            std::vector<std::string>{tool->texts().Text(lang_row::kRecordingRowsPassedOver) + " 1\n/rec/short.csv"});
}

}  // namespace
}  // namespace tavu
