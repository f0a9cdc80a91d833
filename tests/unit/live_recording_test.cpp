// The file of a recording of live data: the header, a row as the dashboard
// shows a frame (points whatever the locale, quotes where a field needs them),
// the time with milliseconds, the CSV reader, and reading a recording back:
// cut off at any byte it keeps its whole rows; bad rows are skipped and counted.
#include "core/controller/live_recording.h"

#include <gtest/gtest.h>

#include <regex>

#include "core/controller/recording_problems.h"
#include "core/tool.h"
#include "core/viewer/recording_data.h"
#include "dashboard_values.h"
#include "virtual_platform.h"
#include "wire_helpers.h"

namespace tavu {
namespace {

namespace lr = live_recording;

// A live reply with every dashboard field set: ignition on, on gas.
Bytes SampleFrame() {
  // Its hex begins AA 00 3C, which the error and damage tests search for; the damage test changes
  // the 3C so that the frame disagrees with the length it announces.
  Bytes f = testing::Reply(0x55, 60);
  f[4] = 0x01;                           // ignition
  f[5] = 0x01;                           // on gas
  // Petrol times are little-endian tenths of a millisecond: 0x002D = 45 is 4.5 and 0x03E8 = 1000
  // is 100.0, and cylinders 4 to 8 stay at 0.
  f[6] = 0x2D, f[7] = 0x00;              // petrol 1: 4.5 ms
  f[8] = 0x2E, f[9] = 0x00;              // petrol 2: 4.6 ms
  f[10] = 0xE8, f[11] = 0x03;            // petrol 3: 100.0 ms
  // Big-endian microseconds: 0x00145A = 5210 µs.
  f[18] = 0x00, f[19] = 0x14, f[20] = 0x5A;  // gas: 5.210 ms
  f[21] = 8;                             // 800 rpm
  f[22] = 51;                            // lambda 1: 0.9996 V
  f[23] = 0x00, f[24] = 0x78;            // P1: 1.20 bar
  f[25] = 0x00, f[26] = 0x23;            // MAP: 35 kPa
  f[29] = 190;                           // battery: 12.35 V
  f[30] = 92;                            // tank: 1.80 V
  f[31] = 3;                             // gas level
  f[32] = 0xF6;                          // reducer: -10 degrees C
  f[33] = 25;                            // gas: 25 degrees C
  f[34] = 0xFF, f[35] = 0xFF, f[48] = 0xFF;  // no errors
  f[55] = 62;                            // lambda 2: 1.2152 V
  return f;
}

// The values SampleFrame gives, in header order from rpm to fuel, each with its column's fixed
// decimals: one for petrol, three for gas time, four for lambda, two for P1, battery and tank; the
// trailing comma leaves the errors field empty, as this frame reports none.
constexpr const char* kSampleValues =
    "800,4.5,4.6,100.0,0.0,0.0,0.0,0.0,0.0,5.210,0.9996,1.2152,1.20,35,12.35,-10,25,1.80,3,LPG,";

class RecordingRowTest : public ::testing::Test {
 protected:
  // Decodes through the tool's own decoder, so the dashboard is updated as well, then writes one
  // row; the default time's 42 ms prints as .042. A frame the decoder refuses fails the EXPECT and
  // yields an empty row.
  std::string Row(const Bytes& frame, const DateTime& when = {2026, 12, 11, 10, 30, 5, 42}) {
    const LiveValues* values = tool.liveDecoder().DecodeLiveFrame(frame, "ver_2");
    EXPECT_NE(values, nullptr);
    std::string row;
    if (values != nullptr) AppendRecordingRow(row, *values, when, frame);
    return row;
  }

  testing::RecordingPort port;
  testing::VirtualPlatform vp{port};  // a Polish locale: decimal commas on the dashboard
  Tool tool{vp.view};
};

TEST_F(RecordingRowTest, TheFileOpensWithWhatItWasRecordedWithThenTheHeaderWithUnits) {
  RecordingInfo info;
  info.tool = "TAVU 1.0.0";
  info.firmware = "5.9.11";
  info.variant = "ver_2";
  info.cylinders = 4;
  info.corrections = std::array<int, 8>{3, -2, 0, 0, 0, 0, 0, 127};
  // The format line, one # record for each info field, then the header with its units, each line
  // ending in CR LF.
  EXPECT_EQ(RecordingStart(info),
            "#TAVU recording,2\r\n#tool,TAVU 1.0.0\r\n#firmware,5.9.11\r\n#variant,ver_2\r\n#cylinders,4\r\n"
            "#injector corrections,3,-2,0,0,0,0,0,127\r\n"
            "time,rpm,petrol time 1 [ms],petrol time 2 [ms],petrol time 3 [ms],petrol time 4 [ms],"
            "petrol time 5 [ms],petrol time 6 [ms],petrol time 7 [ms],petrol time 8 [ms],gas time [ms],"
            "lambda 1 [V],lambda 2 [V],P1 [bar],MAP [kPa],battery [V],reducer temperature [°C],"
            "gas temperature [°C],tank voltage [V],gas level,fuel,errors,frame (hex)\r\n");
  // The header and the column table have the same length, so each written value has a named
  // column.
  EXPECT_EQ(lr::HeaderNames().size(), lr::kColumns);
  // Read back, with a row, the file names the same.
  const auto read = ParseRecording(RecordingStart(info) + Row(SampleFrame()));
  ASSERT_TRUE(read);
  // The format comes from the file's first line, since info does not set it.
  EXPECT_EQ(read->info.format, lr::kFormat);
  EXPECT_EQ(read->info.tool, info.tool);
  EXPECT_EQ(read->info.firmware, info.firmware);
  EXPECT_EQ(read->info.variant, info.variant);
  EXPECT_EQ(read->info.cylinders, 4);
  EXPECT_EQ(read->info.corrections, info.corrections);
}

TEST_F(RecordingRowTest, ARowHoldsTheDashboardWithPointsInAPolishLocale) {
  const Bytes frame = SampleFrame();
  const std::string row = Row(frame);
  // The row still writes 1.80 with a point.
  ASSERT_EQ(tool.model().U_zbiornika.text, "1,80");  // the dashboard's own text has a comma
  // The time, then the values, then the empty errors field and the frame in hex.
  EXPECT_EQ(row, std::string("2026-12-11 10:30:05.042,") + kSampleValues + "," + HexBytes(frame) + "\r\n");
  // What the dashboard shows, read off its controls.
  const std::string values(kSampleValues);
  std::string shown;
  // DashboardValues reads the controls back through the platform locale; its last value is the
  // empty errors field, hence the extra comma.
  for (const auto& v : testing::DashboardValues(tool.model(), vp.locale)) shown += v + ",";
  EXPECT_EQ(shown, values + ",");
}

TEST_F(RecordingRowTest, IgnitionOffAndPetrolAreShownAsTheDashboardShowsThem) {
  Bytes frame = SampleFrame();
  frame[4] = 0x00;  // ignition off: the lambda bars read 0
  frame[5] = 0x00;  // on petrol
  frame[31] = 0;    // reserve
  Row(frame);
  // RecordedValues of the decoder's values must equal what the controls show; index 9 is the gas
  // time, 10 and 11 the lambdas, 18 the level and 19 the fuel.
  const auto values = RecordedValues(tool.liveDecoder().values());
  EXPECT_EQ(values, testing::DashboardValues(tool.model(), vp.locale));
  EXPECT_EQ(values[10], "0.0000");  // lambda 1
  EXPECT_EQ(values[11], "0.0000");
  EXPECT_EQ(values[9], "5.210");    // the gas time is shown all the same
  EXPECT_EQ(values[18], "0");       // gas level
  EXPECT_EQ(values[19], "PB");
}

TEST_F(RecordingRowTest, ErrorsShareOneFieldQuotedWhenTheyHoldACommaOrAQuote) {
  Bytes frame = SampleFrame();
  frame[34] = 0xEF;  // gas pressure too low
  frame[35] = 0xED;  // injectors 2 and 5
  std::string row = Row(frame);
  // Both error texts share one field joined by "; ", the injector text listing cylinders 2 and 5
  // from the cleared bits 1 and 4 of 0xED.
  EXPECT_NE(row.find(",LPG,1 - Cisnienie gazu za niskie; 2 - Błąd wtryskiwacza :  2 5,AA 00 3C"), std::string::npos)
      << row;

  // Column 0 of the pressure row now holds a quote and a comma, which puts the field in quotes
  // with each inner quote doubled.
  tool.texts().SetCell(lang_row::kPressureLow, 0, " - gas \"low\", check");
  row = Row(frame);
  EXPECT_NE(row.find(",LPG,\"1 - gas \"\"low\"\", check; 2 - Błąd wtryskiwacza :  2 5\",AA 00 3C"), std::string::npos)
      << row;
  // ReadCsv undoes the quoting: one record of kColumns fields, with field 21 back to the text as
  // written.
  const auto records = ReadCsv(row);
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(records[0].fields.size(), lr::kColumns);
  EXPECT_EQ(records[0].fields[21], "1 - gas \"low\", check; 2 - Błąd wtryskiwacza :  2 5");
}

// The writer and both readers over the one column table: every value a row
// writes comes back under its column, to the log viewer as to the replay.
TEST(RecordingRoundTripTest, EveryValueWrittenIsReadBackUnderItsColumn) {
  Bytes frame = SampleFrame();
  // 0xFF at these bytes puts the wide fields at their tops, e.g. petrol 1 at 0xFFFF = 6553.5 ms
  // and gas at 0xFFFFFF µs = 16777.215 ms.
  for (const std::size_t at : {6, 7, 12, 13, 18, 19, 20, 23, 24, 25, 26}) frame[at] = 0xFF;  // the tops of the widest fields
  frame[29] = 255;  // battery at its top
  frame[30] = 1;    // the tank at one count
  frame[32] = 0x80;  // -128 degrees C
  LiveValues values = *DecodeLiveValues(frame);
  // The errors are set directly, with a comma and a quote, so both readers must undo the quoting.
  values.errors = {"1 - a, b", "2 - \"c\""};
  // An empty info goes first, then two rows 240 ms apart.
  const std::string text = RecordingStart({}) + [&] {
    std::string rows;
    AppendRecordingRow(rows, values, {2026, 12, 11, 10, 30, 5, 0}, frame);
    AppendRecordingRow(rows, values, {2026, 12, 11, 10, 30, 5, 240}, frame);
    return rows;
  }();

  // viewer::ParseRecordingData feeds the log viewer and ParseRecording the replay; both read the
  // same text.
  const auto viewed = viewer::ParseRecordingData(text);
  const auto played = ParseRecording(text);
  ASSERT_TRUE(viewed);
  ASSERT_TRUE(played);
  ASSERT_EQ(viewed->rows(), 2u);
  ASSERT_EQ(played->rows.size(), 2u);
  // The viewer keeps times in milliseconds, so the two rows differ by 240.
  EXPECT_EQ(viewed->times[1] - viewed->times[0], 240);
  EXPECT_EQ(played->rows[1].frame, frame);
  std::size_t valueColumns = 0;
  for (const auto& column : lr::Columns()) {
    SCOPED_TRACE(std::string(column.name));
    const auto at = played->Column(column.name);
    ASSERT_TRUE(at);
    // Columns without a value function, the time, the errors and the frame, are only looked up by
    // name.
    if (column.value == nullptr) continue;
    ++valueColumns;
    const double expected = column.value(values);
    // Only number columns are compared as numbers; a missing number reads as -1e9 and fails.
    if (column.kind == lr::ColumnKind::kNumber) EXPECT_NEAR(played->Number(1, *at).value_or(-1e9), expected, 1e-9);
    const auto channel = viewed->Find(column.name);
    ASSERT_TRUE(channel);
    // The viewer keeps each channel as float, so the expected double is narrowed the same way
    // before the exact compare.
    EXPECT_EQ(viewed->channels[*channel].values[1], static_cast<float>(expected));
    EXPECT_EQ(viewed->channels[*channel].labelRow, column.labelRow);
  }
  EXPECT_EQ(viewed->channels.size(), valueColumns);  // the time, the errors and the frame are no curves
  EXPECT_EQ(viewed->ErrorsAt(1), "1 - a, b; 2 - \"c\"");
  EXPECT_EQ(played->Value(1, *played->Column(lr::kErrorsName)), "1 - a, b; 2 - \"c\"");
}

TEST(RecordingTimeTest, DateAndTimeWithMillisecondsBothWays) {
  // Zero-padded year-month-day hours:minutes:seconds.milliseconds, so 6 ms prints as .006.
  EXPECT_EQ(RecordingTime({2026, 12, 11, 10, 30, 0, 240}), "2026-12-11 10:30:00.240");
  EXPECT_EQ(RecordingTime({2027, 1, 2, 3, 4, 5, 6}), "2027-01-02 03:04:05.006");
  EXPECT_EQ(ParseRecordingTime("2024-02-29 23:59:59.999"), (DateTime{2024, 2, 29, 23, 59, 59, 999}));
  // As a spreadsheet saves them again.
  EXPECT_EQ(ParseRecordingTime("2026-12-11 10:30:00"), (DateTime{2026, 12, 11, 10, 30, 0, 0}));
  EXPECT_EQ(ParseRecordingTime("2026-12-11 10:30"), (DateTime{2026, 12, 11, 10, 30, 0, 0}));
  // Day-first with a comma: ",24" reads as a fraction, 240 ms, just as ".2" gives 200 ms.
  EXPECT_EQ(ParseRecordingTime("11.12.2026 10:30:00,24"), (DateTime{2026, 12, 11, 10, 30, 0, 240}));
  EXPECT_EQ(ParseRecordingTime("2026/12/11 10:30:00.2"), (DateTime{2026, 12, 11, 10, 30, 0, 200}));
  // Each is refused: 29 February of a non-leap year, hour 24, minute 60, month 13, a T separator,
  // no date, four fraction digits, a leading space, empty text, a letter in the hour and a
  // two-digit year.
  for (const char* bad : {"2026-02-29 10:00:00.000", "2026-12-11 24:00:00.000", "2026-12-11 10:60:00.000",
                          "2026-13-11 10:00:00.000", "2026-12-11T10:30:00.240", "30:00.2", "2026-12-11 10:30:00.2400",
                          " 2026-12-11 10:30:00.24", "", "2026-12-11 1a:30:00.240", "11.12.26 10:30:00"})
    EXPECT_FALSE(ParseRecordingTime(bad)) << bad;
  EXPECT_EQ(MillisecondsOf({1970, 1, 1, 0, 0, 0, 0}), 0);
  // 2000 is a leap year, so 28 February to 1 March is two days, 172,800,000 ms.
  EXPECT_EQ(MillisecondsOf({2000, 3, 1, 0, 0, 0, 0}) - MillisecondsOf({2000, 2, 28, 0, 0, 0, 0}), 2 * 86400000LL);
  // Across the year's end: from 995 ms before midnight to 5 ms after is 10 ms.
  EXPECT_EQ(MillisecondsOf({2027, 1, 1, 0, 0, 0, 5}) - MillisecondsOf({2026, 12, 31, 23, 59, 59, 995}), 10);
}

TEST(RecordingTimeTest, ElapsedInMinutesAndSecondsThenHours) {
  // Below an hour MM:SS, from an hour H:MM:SS; part seconds are dropped (999 gives 00:00), a
  // negative span shows 00:00, and 37,230,000 ms is 10 h 20 min 30 s.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "00:00"},         {999, "00:00"},         {83'000, "01:23"},           {3'599'999, "59:59"},
      {3'600'000, "1:00:00"}, {37'230'000, "10:20:30"}, {-5, "00:00"},
  };
  for (const auto& [ms, text] : cases) EXPECT_EQ(ElapsedText(ms), text) << ms;
}

TEST(RecordingFileTest, ANameWithoutExtensionGetsCsv) {
  // The extension is added only when the last path segment has no dot; a dot in a folder name,
  // under either separator, does not count.
  EXPECT_EQ(platform::WithDefaultExtension("/home/fitter/golf", lr::kExtension), "/home/fitter/golf.csv");
  EXPECT_EQ(platform::WithDefaultExtension("/home/fitter/golf.txt", lr::kExtension), "/home/fitter/golf.txt");
  EXPECT_EQ(platform::WithDefaultExtension("/home/fit.ter/golf", lr::kExtension), "/home/fit.ter/golf.csv");
  EXPECT_EQ(platform::WithDefaultExtension("C:\\fit.ter\\golf", lr::kExtension), "C:\\fit.ter\\golf.csv");
}

TEST(RecordingFileTest, OnlyFramesTheDecoderShowsAndTheLinkCompletesAreRecorded) {
  EXPECT_TRUE(IsRecordableFrame(SampleFrame()));
  EXPECT_FALSE(IsRecordableFrame(testing::Reply(0x1B, 6)));  // a setting's echo
  Bytes longer = SampleFrame();
  longer.push_back(0);  // more than it announces
  EXPECT_FALSE(IsRecordableFrame(longer));
  EXPECT_FALSE(IsRecordableFrame(Bytes(500, 0x00)));  // the disconnect's blanking frame
}

TEST(CsvReaderTest, ReadsRfc4180) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::vector<std::string>> fields;
    std::vector<bool> ended;
  };
  // Each case gives the text, the fields of each record and whether that record ended with a line
  // break; a last record cut off is still returned, with ended false.
  const Case cases[] = {
      {"plain, CR LF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {true, true}},
      {"LF alone", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}, {true, true}},
      {"empty fields", ",,\r\n", {{"", "", ""}}, {true}},
      {"quoted comma, quote, line break", "\"a,b\",\"say \"\"hi\"\"\",\"x\r\ny\"\r\n",
       {{"a,b", "say \"hi\"", "x\r\ny"}}, {true}},
      {"empty quoted", "\"\",b\r\n", {{"", "b"}}, {true}},
      {"byte-order mark", "\xEF\xBB\xBFtime,rpm\r\n", {{"time", "rpm"}}, {true}},
      {"no line end at the end", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}, {true, false}},
      {"cut inside a quote", "a,b\r\nc,\"d,e", {{"a", "b"}, {"c", "d,e"}}, {true, false}},
      {"cut after a comma", "a,b\r\nc,", {{"a", "b"}, {"c", ""}}, {true, false}},
      {"nothing", "", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto records = ReadCsv(c.text);
    ASSERT_EQ(records.size(), c.fields.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].fields, c.fields[i]) << i;
      EXPECT_EQ(records[i].ended, c.ended[i]) << i;
    }
  }
}

// A recording of three rows written as the recorder writes them.
class RecordingReadTest : public RecordingRowTest {
 protected:
  // Three rows of 10, 11 and 12 counts, 1000, 1100 and 1200 rpm, written at 0, 240 and 480 ms.
  void SetUp() override {
    text = Start();
    for (int i = 0; i < 3; ++i) {
      Bytes frame = SampleFrame();
      frame[21] = static_cast<std::uint8_t>(10 + i);
      frames.push_back(frame);
      text += Row(frame, {2026, 12, 11, 10, 30, 5, 240 * i});
      rowEnds.push_back(text.size() - 2);  // the row's last byte before its CR LF
    }
  }
  static std::string Start() {
    RecordingInfo info;
    info.firmware = "5.9.11";
    info.cylinders = 6;
    return RecordingStart(info);
  }
  std::string text;
  std::vector<Bytes> frames;
  std::vector<std::size_t> rowEnds;
};

TEST_F(RecordingReadTest, ReadsBackTheFramesAndTheirTimes) {
  const auto recording = ParseRecording(text);
  ASSERT_TRUE(recording);
  ASSERT_EQ(recording->rows.size(), 3u);
  EXPECT_EQ(recording->skipped, 0u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(recording->rows[i].frame, frames[i]);
  // Time returns the row's time as it is written.
  EXPECT_EQ(recording->Time(1), "2026-12-11 10:30:05.240");
  // Every column by its name: numbers as numbers, texts as written.
  const auto rpm = recording->Column("rpm");
  const auto fuel = recording->Column("fuel");
  const auto frame = recording->Column(lr::kFrameName);
  ASSERT_TRUE(rpm && fuel && frame);
  // Row 2 holds 12 counts, so 1200 rpm.
  EXPECT_EQ(recording->Number(2, *rpm), 1200.0);
  EXPECT_EQ(recording->Value(2, *fuel), "LPG");
  // A text field such as the fuel gives no number.
  EXPECT_FALSE(recording->Number(2, *fuel));
  EXPECT_EQ(recording->Value(2, *frame), HexBytes(frames[2]));
  EXPECT_FALSE(recording->Column("no such column"));
  // The spacing follows the written times, 240 ms apart.
  EXPECT_EQ(ReplaySpacingMs(recording->rows[0], recording->rows[1]), 240);
  EXPECT_EQ(ReplaySpacingMs(recording->rows[1], recording->rows[2]), 240);
}

TEST_F(RecordingReadTest, CutOffAtAnyByteItKeepsItsWholeRows) {
  const std::size_t headerEnd = Start().size();
  // Every prefix of the file, from empty to whole.
  for (std::size_t length = 0; length <= text.size(); ++length) {
    const auto recording = ParseRecording(std::string_view(text).substr(0, length));
    std::size_t whole = 0;
    // A row counts as whole once the prefix holds all of its bytes before its CR LF, with or
    // without the line end.
    for (const auto end : rowEnds) whole += length >= end ? 1 : 0;
    if (whole == 0) {
      // With no whole row the recording is refused, whether or not the header is complete.
      EXPECT_FALSE(recording) << "cut at " << length << " of " << text.size() << " (header " << headerEnd << ")";
      continue;
    }
    ASSERT_TRUE(recording) << "cut at " << length;
    EXPECT_EQ(recording->rows.size(), whole) << "cut at " << length;
    // A row cut short is dropped without being counted as skipped.
    EXPECT_EQ(recording->skipped, 0u) << "cut at " << length;
    EXPECT_EQ(recording->rows.back().frame, frames[whole - 1]);
  }
}

TEST_F(RecordingReadTest, RowsThatCannotBePlayedAreSkippedAndCounted) {
  // The first row, CR LF included, taken from the end of the header.
  std::string row = text.substr(Start().size(), rowEnds[0] + 2 - Start().size());
  // Copies the row with the first match of from replaced.
  const auto replaced = [&](std::string_view from, std::string_view to) {
    std::string bad = row;
    bad.replace(bad.find(from), from.size(), to);
    return bad;
  };
  std::string damaged = Start();
  damaged += replaced("AA 00 3C", "AA 0G 3C");                 // not hexadecimal
  damaged += replaced("AA 00 3C", "AA 00 3D");                 // not its announced length
  damaged += replaced("2026-12-11 10:30:05.000", "30:05.0");  // a time without its date
  damaged += replaced("LPG,", "LPG,,");                        // a field too many: the frame moves
  damaged += "\r\n";                                           // a blank line: ignored
  damaged += text.substr(Start().size());            // the three good rows
  const auto recording = ParseRecording(damaged);
  ASSERT_TRUE(recording);
  // The four damaged rows are counted, the blank line is not, and the three good rows still play.
  EXPECT_EQ(recording->rows.size(), 3u);
  EXPECT_EQ(recording->skipped, 4u);
}

TEST_F(RecordingReadTest, FilesOfTheFirstFormatAndOfLaterOnesPlay) {
  // The first format: the table alone.
  const std::string first = text.substr(text.find("time,"));
  // A later one: records and columns this tool does not know, the columns in another order.
  std::string later = "#TAVU recording,3\r\n#weather,\"dry, 12 °C\"\r\nboost [kPa],frame (hex),time\r\n";
  // Boost runs 100 to 102 and the times .100 to .102, with each column found by its name in the
  // new order.
  for (std::size_t i = 0; i < frames.size(); ++i)
    later += std::to_string(100 + i) + "," + HexBytes(frames[i]) + ",2026-12-11 10:30:05." + std::to_string(100 + i) + "\r\n";
  const struct {
    const char* name;
    std::string file;
    int format;
  } cases[] = {{"first", first, 1}, {"this", text, lr::kFormat}, {"later", later, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto recording = ParseRecording(c.file);
    ASSERT_TRUE(recording);
    // A file that starts with the header is format 1; otherwise the number comes from its first
    // line.
    EXPECT_EQ(recording->info.format, c.format);
    ASSERT_EQ(recording->rows.size(), frames.size());
    EXPECT_EQ(recording->skipped, 0u);
    for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(recording->rows[i].frame, frames[i]);
  }
  const auto later_ = ParseRecording(later);
  // The unknown column reads as a number, 102 in row 2, and the time keeps its milliseconds.
  EXPECT_EQ(later_->Number(2, *later_->Column("boost [kPa]")), 102.0);
  EXPECT_EQ(later_->Time(2), "2026-12-11 10:30:05.102");
  // Without a #firmware record the firmware reads as empty.
  EXPECT_EQ(later_->info.firmware, "");
}

TEST_F(RecordingReadTest, AFileThatIsNoRecordingIsRefused) {
  std::string otherHeader = text;
  // "time" becomes "Time", so the column name must match exactly.
  otherHeader.replace(otherHeader.find("\ntime,") + 1, 4, "Time");
  std::string semicolons = text;
  for (auto& c : semicolons)
    if (c == ',') c = ';';
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"no time column", otherHeader},
      {"semicolons", semicolons},
      {"header alone", Start()},
      {"a settings file", "TAVU DATA FILE v3.07.07\x01\x02"},
  };
  // Each file is refused.
  for (const auto& [name, file] : cases) EXPECT_FALSE(ParseRecording(file)) << name;
}

// A recording saved again by a spreadsheet: what still opens, in the log viewer
// and in the replay, and what is refused with the reason.
TEST_F(RecordingReadTest, ARecordingSavedAgainByASpreadsheetOpensOrIsRefusedWithTheReason) {
  const auto replace = [](const std::string& file, const char* pattern, const char* with) {
    // regex_replace runs over the whole file, so each row's time or number changes the same way.
    return std::regex_replace(file, std::regex(pattern), with);
  };
  // Every record rewritten field by field: `field(record, i)` gives each field's new text.
  const auto rewrite = [&](const std::function<std::string(const CsvRecord&, std::size_t)>& field) {
    std::string out;
    for (const auto& record : ReadCsv(text)) {
      for (std::size_t i = 0; i < record.fields.size(); ++i) {
        const std::string f = field(record, i);
        // An empty field is written without its comma, so a field the rewrite empties drops out of
        // its record.
        if (i > 0 && !f.empty()) out += ',';
        out += f;
      }
      out += "\r\n";
    }
    return out;
  };
  // Wraps every field in quotes, empty ones too, so no field loses its comma.
  const auto quoted = [](const CsvRecord& r, std::size_t i) { return '"' + r.fields[i] + '"'; };
  const auto noFrame = [](const CsvRecord& r, std::size_t i) {
    // Records that begin with # keep all their fields; every other record, the header included,
    // loses its last field, the frame.
    const bool info = r.fields[0].starts_with('#');
    return !info && i + 1 == r.fields.size() ? std::string() : r.fields[i];
  };
  struct Case {
    const char* name;
    std::string file;
    std::size_t viewed;  // rows the log viewer shows; 0: refused
    std::size_t played;  // rows the replay plays; 0: refused
    RecordingProblem viewProblem = RecordingProblem::kNone;
    RecordingProblem playProblem = RecordingProblem::kNone;
  };
  const Case cases[] = {
      {"every field quoted", rewrite(quoted), 3, 3},
      {"times without milliseconds", replace(text, R"((\d\d:\d\d:\d\d)\.\d\d\d)", "$1"), 3, 3},
      {"times without seconds", replace(text, R"((\d\d:\d\d):\d\d\.\d\d\d)", "$1"), 3, 3},
      {"day-first dates, tenths", replace(text, R"((\d{4})-(\d\d)-(\d\d) (\d\d:\d\d:\d\d\.\d)\d\d)", "$3.$2.$1 $4"), 3, 3},
      {"a decimal comma in a quoted number", replace(text, ",1\\.20,", ",\"1,20\","), 3, 3},
      {"semicolons", replace(text, ",", ";"), 0, 0, RecordingProblem::kSemicolons, RecordingProblem::kSemicolons},
      {"times as minutes and seconds", replace(text, R"(\d{4}-\d\d-\d\d \d\d:(\d\d:\d\d\.\d)\d\d)", "$1"), 0, 0,
       RecordingProblem::kNoReadableTime, RecordingProblem::kNoReadableTime},
      {"the header alone", Start(), 0, 0, RecordingProblem::kNoRows, RecordingProblem::kNoRows},
      {"no frame column", rewrite(noFrame), 3, 0, RecordingProblem::kNone, RecordingProblem::kNoFrameColumn},
      {"no time column", replace(text, "\ntime,", "\nTime,"), 0, 0, RecordingProblem::kNoTimeColumn,
       RecordingProblem::kNoTimeColumn},
  };
  // Each reader reads the file, and the problem check is asked once for each, the second argument
  // true for the replay, which also needs the frame column.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto viewed = viewer::ParseRecordingData(c.file);
    const auto played = ParseRecording(c.file);
    EXPECT_EQ(viewed ? viewed->rows() : 0, c.viewed);
    EXPECT_EQ(played ? played->rows.size() : 0, c.played);
    EXPECT_EQ(ProblemOfRecording(c.file, false), c.viewProblem);
    EXPECT_EQ(ProblemOfRecording(c.file, true), c.playProblem);
    // Where all rows are read, P1 of row 2 is 1.2 whether written 1.20 or as a quoted 1,20, and
    // the times do not run backwards.
    if (viewed && viewed->rows() == 3) {
      EXPECT_EQ(viewed->skipped, 0u);
      EXPECT_FLOAT_EQ(viewed->channels[*viewed->Find("P1 [bar]")].values[2], 1.2F);
      EXPECT_GE(viewed->times[2], viewed->times[0]);
    }
    if (played && played->rows.size() == 3) {
      EXPECT_EQ(played->rows[2].frame, frames[2]);
      EXPECT_EQ(played->Number(0, *played->Column("P1 [bar]")), 1.2);
    }
  }
}

TEST(ReplaySpacingTest, RecordedSpacingOrOnePollWhenTheClockJumped) {
  // A row at the given time in ms, its other members empty.
  const auto at = [](std::int64_t ms) { return RecordedRow{ms, {}, {}}; };
  EXPECT_EQ(ReplaySpacingMs(at(1000), at(1240)), 240);
  EXPECT_EQ(ReplaySpacingMs(at(1000), at(1000)), 0);
  EXPECT_EQ(ReplaySpacingMs(at(1000), at(11000)), 10000);
  // Differences from 0 up to 10,000 ms are kept; 10,001 ms forward, or any step back, falls back
  // to kPollSpacingMs.
  EXPECT_EQ(ReplaySpacingMs(at(1000), at(11001)), lr::kPollSpacingMs);
  EXPECT_EQ(ReplaySpacingMs(at(1000), at(999)), lr::kPollSpacingMs);
}

}  // namespace
}  // namespace tavu

namespace tavu {
namespace {

// Rows 165-182 in every language: each text present (Russian, Thai and Greek in
// their scripts), each control row on its control, each message row in column 0.
TEST(RecordingLanguageTest, EveryRowReachesItsControlOrColumnZeroInEveryLanguage) {
  testing::RecordingPort port;
  testing::VirtualPlatform vp{port};
  Tool tool{vp.view};
  const LanguageTable table;
  auto& m = tool.model();
  // Caption of a File menu item, found by its name.
  const auto menu = [&](const char* name) { return m.Pliki1.find(name)->caption; };
  // Each row paired with a control that shows it; kReplayPosition labels two controls.
  const std::vector<std::pair<std::size_t, std::function<std::string()>>> controls{
      {lang_row::kRecordStart, [&] { return menu("Nagrywanie1"); }},
      {lang_row::kRecordingStatus, [&] { return m.Nagrywanie_status.caption; }},
      {lang_row::kReplayMenu, [&] { return menu("Odtwarzanie1"); }},
      {lang_row::kReplayTitle, [&] { return m.Odtwarzanie_form.caption; }},
      {lang_row::kReplayPlay, [&] { return m.Odtwarzanie_graj.caption; }},
      {lang_row::kReplayPosition, [&] { return m.Odtwarzanie_pozycja_label.caption; }},
      {lang_row::kReplayPosition, [&] { return m.Odtwarzanie_pozycja.caption; }},
      {lang_row::kReplayTime, [&] { return m.Odtwarzanie_czas_label.caption; }},
      {lang_row::kReplayClose, [&] { return m.Odtwarzanie_zamknij.caption; }},
      {lang_row::kReplayFile, [&] { return m.Odtwarzanie_plik_label.caption; }},
  };
  // The built-in captions are the table's column 0.
  for (const auto& [row, shown] : controls) EXPECT_EQ(shown(), table.Text(row)) << "row " << row;
  // The language items in the order of the table's columns 1 to 8, so item c-1 selects column c.
  const char* items[] = {"NiemieckiDE", "AngielskiGB", "PolskiPL", "Russian", "Ceski", "Turkish", "Thai", "Greek"};
  const std::pair<std::size_t, const char*> scripts[] = {
      {lang_column::kRussian, "\xD0\xD1"}, {lang_column::kThai, "\xE0"}, {lang_column::kGreek, "\xCE\xCF"}};
  for (std::size_t c = 1; c <= 8; ++c) {
    SCOPED_TRACE(items[c - 1]);
    ASSERT_TRUE(tool.languages().Check_jazyk(items[c - 1]));
    std::vector<std::size_t> rows;
    // Two runs of rows: the control rows kRecordStart to kReplayFile, and the message rows
    // kRecordRowsKept to kReplayJump.
    for (std::size_t row = lang_row::kRecordStart; row <= lang_row::kReplayFile; ++row) rows.push_back(row);
    for (std::size_t row = lang_row::kRecordRowsKept; row <= lang_row::kReplayJump; ++row) rows.push_back(row);
    for (const std::size_t row : rows) {
      EXPECT_FALSE(table.Cell(row, c).empty()) << "row " << row;
      // After the switch, Text returns the chosen column's cell.
      EXPECT_EQ(tool.texts().Text(row), table.Cell(row, c)) << "row " << row;
      for (const auto& [column, firstBytes] : scripts) {
        if (column != c) continue;
        EXPECT_NE(table.Cell(row, c).find_first_of(firstBytes), std::string::npos) << "row " << row;
      }
    }
    // Switching the language renames every control at once.
    for (const auto& [row, shown] : controls) EXPECT_EQ(shown(), table.Cell(row, c)) << "row " << row;
  }
  // Rows 183-189 are kept free.
  for (std::size_t row = lang_row::kReplayFile + 1; row <= lang_row::kRecordingRowsEnd; ++row)
    for (std::size_t c = 0; c < LanguageTable::kColumns; ++c) EXPECT_TRUE(table.Cell(row, c).empty()) << row;
}

}  // namespace
}  // namespace tavu
