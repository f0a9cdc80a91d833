// tavu-cli's commands in-process against the simulated controller behind the
// port "demo", in virtual time: what each prints, what it sends, what it
// writes, and its exit status for every way it can end.
#include "cli/cli.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cmath>
#include <deque>
#include <sstream>

#include "adapters/port_router.h"
#include "cli/cli_texts.h"
#include "core/controller/live_recording.h"
#include "core/lang/language_table.h"
#include "core/map/correction_map.h"
#include "core/files/data_file.h"
#include "core/files/file_compare.h"
#include "sim/settings_block.h"
#include "sim/simulated_port.h"
#include "virtual_platform.h"

namespace tavu {
namespace {

using cli::Answer;
using cli::Request;

// Splits text at each '\n' into lines without it. A text ending in '\n' gives no empty last line,
// and an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A single table, built at the first call and shared by every test, so the expected texts are the
// same ones the program reads.
const LanguageTable& Texts() {
  static const LanguageTable table;
  return table;
}
// A reference into that shared table: the English cell of `row`.
const std::string& English(std::size_t row) { return Texts().Cell(row, lang_column::kEnglish); }

// Runs tavu-cli commands in-process on virtual time. A PortRouter puts the simulated controller
// behind "demo" beside the recorded system ports; out and err catch what a command prints; answers
// and questions stand in for a terminal; interruptAtMs stands in for a Ctrl+C.
class CliTest : public ::testing::Test {
 protected:
  // Parses the arguments as the program does (in English unless --lang says
  // otherwise) and runs the command; the demo options of the command line
  // apply to the controller behind "demo".
  int Cli(std::vector<std::string> arguments) {
    // Emptied first, so Out() and Err() show only this command's text.
    out.str({});
    err.str({});
    // Qt's parser takes the first entry as the program's name, as argv[0] would be.
    QStringList list{QStringLiteral("tavu-cli")};
    for (const auto& a : arguments) list << QString::fromStdString(a);
    auto parsed = cli::ParseCommandLine(list, lang_column::kEnglish);
    // An Answer means parsing ended the run itself (help or a usage error). Its text goes to out
    // on status 0 and to err otherwise, and the controller is neither rebuilt nor reached.
    if (const auto* answer = std::get_if<Answer>(&parsed)) {
      (answer->status == 0 ? out : err) << answer->text;
      return answer->status;
    }
    const auto& request = std::get<Request>(parsed);
    const auto& options = controller->options();
    // Rebuilt only when the firmware or engine fault changes. A test's commands therefore share
    // one controller, its edited settings and its framesSeen, which FramesWith counts across
    // commands.
    if (request.demo.firmware != options.firmware || request.demo.engineFault != options.engineFault)
      Build(request.demo);
    // Set on every run, so a fault one command named is replaced by the next command's, or by the
    // request's default when it names none.
    controller->options().fault = request.demo.fault;
    // In order: the port, the scheduler, the clock, the locale and the files, then the wait, ask,
    // out, err and interrupted members.
    cli::Environment env{*port,
                         vp.scheduler,
                         vp.clock,
                         vp.locale,
                         vp.files,
                         [this](const std::function<bool()>& done, std::int64_t limitMs, bool interruptible) {
                           // Waits that cannot be interrupted, and runs with no Ctrl+C planned,
                           // only advance virtual time until `done` or the limit.
                           if (!interruptible || !interruptAtMs) return vp.scheduler.advanceUntil(done, limitMs);
                           // Ctrl+C at that moment of the scheduler's time.
                           vp.scheduler.advanceUntil(
                               [&] { return done() || vp.scheduler.nowMs() >= *interruptAtMs; }, limitMs);
                           // The wait stops at whichever comes first, `done` or the planned
                           // moment. Once the scheduler passes that moment, every later
                           // interruptible wait reports it too. For example, with interruptAtMs at
                           // now + 1000 and a silent controller, the wait stops at 1000 ms,
                           // interruptedNow becomes true, and done() gives false.
                           interruptedNow = vp.scheduler.nowMs() >= *interruptAtMs;
                           return done();
                         },
                         [this](const std::string& question) -> std::optional<std::string> {
                           // An empty queue means no terminal: the question gets no answer and is
                           // not recorded. Otherwise the question is recorded and the front answer
                           // is used up.
                           if (answers.empty()) return std::nullopt;
                           questions.push_back(question);
                           auto answer = answers.front();
                           answers.pop_front();
                           return answer;
                         },
                         out,
                         err,
                         [this] { return interruptedNow; }};
    // Cleared before each run, since the previous command may have left it true.
    interruptedNow = false;
    return cli::Run(request, env);
  }
  // A new controller behind "demo".
  void Build(const sim::Options& options) {
    // The router holds a pointer to the simulated port, and that port holds the controller. So the
    // router goes first and the port second, before the controller is replaced.
    port.reset();
    demo.reset();
    controller = std::make_unique<sim::Controller>(options);
    demo = std::make_unique<sim::SimulatedPort>(vp.scheduler, *controller);
    port = std::make_unique<adapters::PortRouter>(real, demo.get(), sim::kDemoPortName);
  }
  // Counts the frames the controller received whose second byte is `code`. Frames of one byte or
  // fewer are never counted.
  std::size_t FramesWith(std::uint8_t code) const {
    std::size_t n = 0;
    for (const auto& f : controller->framesSeen()) n += f.size() > 1 && f[1] == code;
    return n;
  }
  std::string Out() const { return out.str(); }
  std::string Err() const { return err.str(); }

  // Declared before vp, which is built on it. The later members depend on vp's scheduler, so they
  // must come after it.
  testing::RecordingPort real;  // the system's ports
  testing::VirtualPlatform vp{real};
  // Every test starts with a controller of the default options.
  void SetUp() override { Build({}); }
  std::unique_ptr<sim::Controller> controller;
  std::unique_ptr<sim::SimulatedPort> demo;
  std::unique_ptr<adapters::PortRouter> port;
  std::ostringstream out;
  std::ostringstream err;
  std::deque<std::optional<std::string>> answers;  // typed at the terminal; none: no terminal
  std::vector<std::string> questions;
  std::optional<std::int64_t> interruptAtMs;  // the scheduler's time of a Ctrl+C
  bool interruptedNow = false;
};

// Each malformed command line ends with kUsage and a reason on err. Note the Polish case: the
// message follows --lang even though the faulty option comes after it.
TEST_F(CliTest, CommandLinesThatRunNothingSayWhyInTheLanguageAsked) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string says;  // part of the text
  };
  const Case cases[] = {
      {{"fetch", "--port", "demo"}, cli::kUsage, "Unknown command fetch."},
      {{"read", "-o", "car.tvu"}, cli::kUsage, "read needs --port PORT."},
      {{"read", "--port", "demo"}, cli::kUsage, "read needs -o FILE."},
      {{"compare", "--port", "demo"}, cli::kUsage, "compare needs FILE."},
      {{"write", "--port", "demo", "a.tvu", "b.tvu"}, cli::kUsage, "write needs FILE."},
      {{"record", "--port", "demo", "-o", "d.csv", "--duration", "ten"}, cli::kUsage,
       "ten is not a valid value for --duration."},
      {{"info", "--port", "demo", "--lang", "fr"}, cli::kUsage, "fr is not a valid value for --lang."},
      {{"info", "--port", "demo", "--clear"}, cli::kUsage, "clear"},  // an option of another command
      {{"info", "--port", "demo", "--lang", "pl", "--demo-fault", "smoke"}, cli::kUsage,
       "smoke nie jest poprawną wartością dla --demo-fault."},
      // A folder is no file to write: refused, not given an extension.
      {{"read", "--port", "demo", "-o", "/tmp"}, cli::kUsage, "/tmp is not a valid value for -o."},
      {{"record", "--port", "demo", "-o", "drives/"}, cli::kUsage, "drives/ is not a valid value for -o."},
      {{"map", "suggest", "--port", "demo", "-o", "/tmp"}, cli::kUsage, "/tmp is not a valid value for -o."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front() + " " + c.says);
    EXPECT_EQ(Cli(c.arguments), c.status);
    EXPECT_NE(Err().find(c.says), std::string::npos) << Err();
    // A refused command line never connects, so the controller saw no frame.
    EXPECT_TRUE(controller->framesSeen().empty());
  }
}

TEST_F(CliTest, ArgumentsBecomeTheRequest) {
  QStringList arguments{"tavu-cli", "record", "--port", "/dev/pts/7", "-o", "drive", "--duration", "10m"};
  // kGreek plays the system's language, which a request keeps when it has no --lang.
  auto record = std::get<Request>(cli::ParseCommandLine(arguments, lang_column::kGreek));
  EXPECT_EQ(record.port, "/dev/pts/7");
  EXPECT_EQ(record.output, "drive.csv");  // the extension a recording gets in the window too
  EXPECT_EQ(record.durationMs, 600'000);
  EXPECT_EQ(record.language, lang_column::kGreek);  // the system's, with no --lang

  arguments = {"tavu-cli", "read", "--port", "ttyUSB0", "-o", "golf", "--lang", "th"};
  auto read = std::get<Request>(cli::ParseCommandLine(arguments, lang_column::kGreek));
  EXPECT_EQ(read.output, "golf.tvu");
  EXPECT_EQ(read.language, lang_column::kThai);

  // A bare number counts seconds; s, m and h scale it, e.g. "2h" is 2 × 3600 × 1000 = 7 200 000
  // ms. Zero, a sign, a fraction, a space and an empty text all give nothing.
  for (const auto& [text, ms] : std::vector<std::pair<std::string, std::optional<std::int64_t>>>{
           {"90", 90'000}, {"90s", 90'000}, {"10m", 600'000}, {"2h", 7'200'000}, {"0", std::nullopt},
           {"-5s", std::nullopt}, {"1.5m", std::nullopt}, {"10 m", std::nullopt}, {"", std::nullopt}})
    EXPECT_EQ(cli::ParseDuration(text), ms) << text;

  // Only the language part of the locale counts, before '_' or '.'. A language with no column, "C"
  // or an empty locale falls back to English.
  for (const auto& [locale, column] : std::vector<std::pair<std::string, std::size_t>>{
           {"pl_PL", lang_column::kPolish}, {"el_GR.UTF-8", lang_column::kGreek}, {"cs", lang_column::kCzech},
           {"fr_FR", lang_column::kEnglish}, {"C", lang_column::kEnglish}, {"", lang_column::kEnglish}})
    EXPECT_EQ(cli::LanguageOfLocale(locale), column) << locale;
}

TEST_F(CliTest, HelpForTheProgramAndForEachCommand) {
  // --help and Qt's --help-all print the usage; bare, the program prints it as a mistake.
  for (const auto& [arguments, status] : std::vector<std::pair<std::vector<std::string>, int>>{
           {{"--help"}, cli::kOk}, {{"--help-all"}, cli::kOk}, {{}, cli::kUsage}}) {
    SCOPED_TRACE(arguments.empty() ? "bare" : arguments.front());
    EXPECT_EQ(Cli(arguments), status);
    const std::string text = status == cli::kOk ? Out() : Err();
    // Each command sits on its own line of the usage, two spaces in and followed by a space.
    for (const char* command : {"ports", "info", "read", "compare", "write", "errors", "record", "live", "map"})
      EXPECT_NE(text.find(std::string("  ") + command + " "), std::string::npos) << command;
    // The usage line names the program, not the path it was started by.
    const std::string usage = text.substr(0, text.find('\n'));
    // The first line alone, up to its '\n'.
    EXPECT_TRUE(usage.starts_with("Usage: ") && usage.find('/') == std::string::npos) << usage;
  }

  // The help for one command, in the language asked, shows only that command's options.
  EXPECT_EQ(Cli({"write", "--help", "--lang", "ru"}), cli::kOk);
  EXPECT_NE(Out().find(Texts().Cell(cli_row::kPortsHelp + 4, lang_column::kRussian)), std::string::npos) << Out();
  EXPECT_NE(Out().find("--yes"), std::string::npos);
  EXPECT_EQ(Out().find("--clear"), std::string::npos);  // another command's option
  EXPECT_TRUE(controller->framesSeen().empty());
}

// The system's ports come in their order, with "demo" last.
TEST_F(CliTest, PortsListsThePortsPresent) {
  real.ports = std::vector<std::string>{"ttyS0", "ttyUSB0"};
  EXPECT_EQ(Cli({"ports"}), cli::kOk);
  EXPECT_EQ(Lines(Out()), (std::vector<std::string>{"ttyS0", "ttyUSB0", "demo"}));

  // The program offers "demo" only to a command that names it.
  adapters::PortRouter none{real, nullptr, sim::kDemoPortName};
  real.ports = std::vector<std::string>{};
  // The wait and ask members are null, and the members after err keep their defaults.
  cli::Environment env{none, vp.scheduler, vp.clock, vp.locale, vp.files, nullptr, nullptr, out, err};
  out.str({});
  // A default Request runs here as the ports listing. With no port present, out stays empty, the
  // notice goes to err, and the status is still kOk.
  EXPECT_EQ(cli::Run(Request{}, env), cli::kOk);
  EXPECT_EQ(Out(), "");
  EXPECT_EQ(Err(), English(cli_row::kNoPorts) + "\n");
}

TEST_F(CliTest, InfoAndErrorsShowTheControllerAndItsErrors) {
  EXPECT_EQ(Cli({"info", "--port", "demo"}), cli::kOk);
  EXPECT_EQ(Lines(Out()), (std::vector<std::string>{"Firmware: 5.09.11", "Generation: newer (ver_2)",
                                                   "Actual Errors:", "  none"}));
  EXPECT_EQ(Err(), "");
  // The port is closed again by the end of the command.
  EXPECT_FALSE(demo->isOpen());  // each command disconnects at its end

  // A different firmware rebuilds the controller. Its version prints with two-digit parts and
  // makes it the older generation.
  EXPECT_EQ(Cli({"info", "--port", "demo", "--demo-firmware", "3.7.7", "--lang", "pl"}), cli::kOk);
  EXPECT_EQ(Lines(Out())[0], "Oprogramowanie: 3.07.07");
  EXPECT_EQ(Lines(Out())[1], "Generacja: starsza (ver_1)");

  ASSERT_EQ(Cli({"errors", "--port", "demo", "--clear", "--demo-fault", "current-errors"}), cli::kOk);
  const auto lines = Lines(Out());
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Actual Errors:");
  EXPECT_EQ(lines[1], "  1 - LPG pressure too low");
  // The recorded errors the fault leaves are listed, not the word for none.
  const auto recorded = std::find(lines.begin(), lines.end(), "Old Errors:");
  ASSERT_NE(recorded, lines.end()) << Out();
  EXPECT_NE(*(recorded + 1), "  " + English(cli_row::kNone));
  EXPECT_EQ(lines.back(), English(cli_row::kErrorsCleared));
  // The clear command is sent once, and the output ends with its confirmation.
  EXPECT_EQ(FramesWith(0x10), 1u);  // the clear, once, acknowledged before the end
}

// Without an extension, -o gets ".tvu" added.
TEST_F(CliTest, ReadCompareAndWriteASettingsFile) {
  const std::string file = "/cars/golf.tvu";
  ASSERT_EQ(Cli({"read", "--port", "demo", "-o", "/cars/golf"}), cli::kOk) << Err();
  EXPECT_EQ(Out(), "The controller's settings were saved to " + file + ".\n");
  ASSERT_TRUE(vp.files.files.contains(file));
  // The decoded body is compared four bytes below the controller's own index for the same setting,
  // as the assertion shows.
  const auto decoded = DecodeDataFile(vp.files.files[file], "5.09.11");
  ASSERT_TRUE(decoded);
  EXPECT_EQ((*decoded)[sim::block::kWorkPressure - 4], controller->settings()[sim::block::kWorkPressure]);

  // Right after a read, the file and the controller agree.
  EXPECT_EQ(Cli({"compare", "--port", "demo", file}), cli::kOk);
  EXPECT_EQ(Out(), English(lang_row::kCompareNone) + "\n");

  // The controller changes (another fitter, another file): the comparison lists it as the window does.
  const std::uint8_t saved = controller->settings()[sim::block::kWorkPressure];
  // Stored as hundredths of a bar: 120 prints as 1,20 and 150 as 1,50 below.
  ASSERT_EQ(saved, 120);
  controller->settings()[sim::block::kWorkPressure] = 150;
  const std::size_t framesBefore = controller->framesSeen().size();
  EXPECT_EQ(Cli({"compare", "--port", "demo", file}), cli::kDifferences);
  const auto rows = Lines(Out());
  ASSERT_EQ(rows.size(), 3u) << Out();
  EXPECT_EQ(rows[0], FillPlaceholders(English(lang_row::kCompareCount), {"1", "1", "0"}));
  EXPECT_EQ(rows[1], "Setting\tIn the file\tIn the controller");
  // vp.locale supplies the decimal comma.
  EXPECT_EQ(rows[2], "P. Work (P_pracy_changer)\t1,20 [bar]\t1,50 [bar]");  // the user's decimal comma
  EXPECT_EQ(FramesWith(0x1A), 0u);  // a comparison sends nothing
  // The comparison did read from the controller, so frames were seen, just none of the upload's
  // code.
  EXPECT_GT(controller->framesSeen().size(), framesBefore);

  // With no one at a terminal the write asks nothing, uploads and reads back.
  EXPECT_EQ(Cli({"write", "--port", "demo", file}), cli::kOk) << Err();
  EXPECT_EQ(Out(), "Written and read back: the controller holds the settings of " + file + ".\n");
  // The upload put the file's 120 back in place of 150.
  EXPECT_EQ(controller->settings()[sim::block::kWorkPressure], saved);
  EXPECT_EQ(FramesWith(0x1A), 1u);
  EXPECT_TRUE(questions.empty());
}

TEST_F(CliTest, WriteOnATerminalAsksFirstAndRefusesWhatTheWindowRefuses) {
  const std::string file = "/cars/golf.tvu";
  ASSERT_EQ(Cli({"read", "--port", "demo", "-o", file}), cli::kOk);

  // A single "n" refuses. Nothing is uploaded, and the Polish question names the file, the port
  // and the word for yes.
  answers = {std::string("n")};
  EXPECT_EQ(Cli({"write", "--port", "demo", file, "--lang", "pl"}), cli::kNotConfirmed);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], FillPlaceholders(Texts().Cell(cli_row::kConfirmWrite, lang_column::kPolish),
                                           {file, "demo", "Tak"}));
  EXPECT_EQ(Err(), Texts().Cell(cli_row::kNotWritten, lang_column::kPolish) + "\n");
  EXPECT_EQ(FramesWith(0x1A), 0u);

  // Surrounding spaces and case do not matter. "y" is accepted as well as the Polish word, so
  // three uploads follow.
  for (const char* yes : {"y", " Tak ", "tak"}) {
    answers = {std::string(yes)};
    EXPECT_EQ(Cli({"write", "--port", "demo", file, "--lang", "pl"}), cli::kOk) << yes;
  }
  EXPECT_EQ(FramesWith(0x1A), 3u);
  questions.clear();
  // With --yes nothing is asked, even with an answer queued.
  answers = {std::string("n")};  // never asked
  EXPECT_EQ(Cli({"write", "--port", "demo", file, "--yes"}), cli::kOk);
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(FramesWith(0x1A), 4u);
  answers.clear();

  // A file of the other generation, a file that is no settings file, a file that is not there.
  sim::Controller older(sim::Options{"3.7.7"});
  Bytes olderImage = older.settings();
  vp.files.files["/cars/old.tvu"] = EncodeDataFile(olderImage, "3.07.07", 12);
  vp.files.files["/cars/notes.tvu"] = BytesOf("shopping list");
  struct Case {
    const char* file;
    int status;
    std::string says;
  };
  const Case cases[] = {
      {"/cars/old.tvu", cli::kFileRefused,
       FillPlaceholders(English(lang_row::kCompareOtherGeneration), {"3.07.07", "5.09.11"})},
      {"/cars/notes.tvu", cli::kFileRefused, English(lang_row::kDataFileError)},
      {"/cars/none.tvu", cli::kFileFailed, "Cannot read /cars/none.tvu: No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // compare and write refuse each file alike: the same status, the reason on err, nothing on
    // out.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"compare", "--port", "demo", c.file}, {"write", "--port", "demo", c.file, "--yes"}}) {
      EXPECT_EQ(Cli(arguments), c.status);
      EXPECT_EQ(Err(), c.says + "\n");
      EXPECT_EQ(Out(), "");
    }
  }
  // Still the four uploads from above: no refused file was sent.
  EXPECT_EQ(FramesWith(0x1A), 4u);
}

// The format has no checksum: a damaged body shows as values no control can
// show, and is refused before anything is sent. A byte no control shows that
// the upload would change is still a difference.
TEST_F(CliTest, ADamagedFileIsRefusedAndABlockByteNoControlShowsIsADifference) {
  Bytes image = controller->settings();
  // The stored values behind the message's 4 and 12100, both past what the controls allow.
  image[sim::block::kCylinders] = 4;  // 7 cylinders, which no controller of this kind has
  image[sim::block::kMaxRpm] = 121;   // 12100 rpm, past the dial's end
  vp.files.files["/cars/damaged.tvu"] = EncodeDataFile(image, "5.09.11", 12);
  // Every body byte from kBodyStart is replaced by the top byte of a linear congruential sequence
  // from seed 7. The damage is arbitrary but the same on each run.
  Bytes random = EncodeDataFile(controller->settings(), "5.09.11", 12);
  std::uint32_t seed = 7;
  for (std::size_t i = data_file::kBodyStart; i < random.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    random[i] = static_cast<std::uint8_t>(seed >> 24);
  }
  vp.files.files["/cars/random.tvu"] = random;
  // The expected refusal lists each value out of range with its name, its value and, where there
  // is one, the allowed range.
  const std::string named = FillPlaceholders(English(lang_row::kFileSettingsRefused),
                                             {"No. of Cylinders (Sel_cyl): 4\nRPM Max. RPM (RPM_Max_To_Petrol): 12100 rpm "
                                              "(0 \u2026 12000 rpm)"});
  // Only the part before %1 is checked for the random body, whose list of bad values is not
  // predicted.
  const std::string intro = English(lang_row::kFileSettingsRefused).substr(0, English(lang_row::kFileSettingsRefused).find("%1"));
  for (const char* command : {"compare", "write"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(Cli({command, "--port", "demo", "/cars/damaged.tvu"}), cli::kFileRefused);
    EXPECT_EQ(Err(), named + "\n");
    EXPECT_EQ(Cli({command, "--port", "demo", "/cars/random.tvu"}), cli::kFileRefused);
    EXPECT_TRUE(Err().starts_with(intro)) << Err();
    EXPECT_EQ(Out(), "");
  }
  // Neither command uploaded a damaged file.
  EXPECT_EQ(FramesWith(0x1A), 0u);

  image = controller->settings();
  image[312] ^= 0x01;  // a byte no control shows, which the upload carries
  vp.files.files["/cars/other.tvu"] = EncodeDataFile(image, "5.09.11", 12);
  EXPECT_EQ(Cli({"compare", "--port", "demo", "/cars/other.tvu"}), cli::kDifferences);
  // The last line counts the differing bytes no control shows; its two other columns stay empty.
  EXPECT_EQ(Lines(Out()).back(), FillPlaceholders(English(lang_row::kCompareOtherBytes), {"1"}) + "\t\t");
}

TEST_F(CliTest, ReadIntoAFolderThatCannotBeWrittenFailsAndSaysWhy) {
  // The save cannot even start. The reason set here appears after the path.
  vp.files.failCreate = true;
  vp.files.failure = "Read-only file system";
  EXPECT_EQ(Cli({"read", "--port", "demo", "-o", "/cars/golf.tvu"}), cli::kFileFailed);
  EXPECT_EQ(Err(), "Cannot save /cars/golf.tvu: Read-only file system\n");
  EXPECT_EQ(Out(), "");
}

// In the language the command speaks: the same status, whatever the words.
TEST_F(CliTest, EveryFailureOfThePortOrTheControllerHasItsOwnStatus) {
  struct Case {
    const char* fault;
    int status;
    std::size_t row;
  };
  const Case cases[] = {
      {"cable-pulled", cli::kPortMissing, cli_row::kPortMissing},
      {"port-busy", cli::kPortBusy, cli_row::kPortBusy},
      {"permission-denied", cli::kPortDenied, cli_row::kPortDenied},
      {"refused-rate", cli::kPortUnusable, lang_row::kPortRateRefused},
      {"silence", cli::kNoController, lang_row::kNoController},
      {"unknown-firmware", cli::kUnknownFirmware, lang_row::kUnknownFirmware},
  };
  // Every fault is run in English and in Polish.
  for (const auto& [code, column] : {std::pair{"en", lang_column::kEnglish}, {"pl", lang_column::kPolish}})
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fault) + " in " + code);
    // The firmware the greeting named, or the port and its rate.
    const std::vector<std::string> values =
        c.row == lang_row::kUnknownFirmware ? std::vector<std::string>{"3.7.8"} : std::vector<std::string>{"demo", "7200"};
    const std::string says = FillPlaceholders(Texts().Cell(c.row, column), values);
    const std::string english = FillPlaceholders(English(c.row), values);
    EXPECT_EQ(Cli({"read", "--port", "demo", "-o", "/cars/golf.tvu", "--demo-fault", c.fault, "--lang", code}),
              c.status);
    EXPECT_TRUE(Err().starts_with(says)) << Err();
    // The Polish text must not begin as the English one does, so a missing translation would show.
    if (column != lang_column::kEnglish) EXPECT_NE(Err().substr(0, english.size()), english);
    EXPECT_EQ(Lines(Err()).size(), 1u) << Err();
    // A failed read creates no file, and the port is closed again.
    EXPECT_TRUE(vp.files.files.empty());
    EXPECT_FALSE(demo->isOpen());
  }
  // The English permission message names the dialout group.
  EXPECT_NE(English(cli_row::kPortDenied).find("dialout"), std::string::npos);
}

// Ctrl+C while the connect still waits for a controller is the user's
// interruption, not a missing controller.
TEST_F(CliTest, CtrlCWhileConnectingIsAnInterruption) {
  for (const std::vector<std::string>& command : {std::vector<std::string>{"live", "--port", "demo"},
                                                  {"record", "--port", "demo", "-o", "/drives/golf.csv"}}) {
    SCOPED_TRACE(command.front());
    std::vector<std::string> arguments = command;
    arguments.insert(arguments.end(), {"--demo-fault", "silence"});
    // Ctrl+C comes one second of virtual time after the start. The silent controller never
    // answers, so the connect is still waiting then.
    interruptAtMs = vp.scheduler.nowMs() + 1000;
    // An interruption prints nothing and leaves no file behind.
    EXPECT_EQ(Cli(arguments), cli::kInterrupted);
    EXPECT_EQ(Err(), "");
    EXPECT_EQ(Out(), "");
    EXPECT_FALSE(demo->isOpen());
    EXPECT_TRUE(vp.files.files.empty());
  }
  interruptAtMs.reset();
}

// A settings reply cut short is the controller's fault, whatever the command
// wanted the settings for.
TEST_F(CliTest, AnIncompleteSettingsReplyBlamesTheController) {
  ASSERT_EQ(Cli({"read", "--port", "demo", "-o", "/cars/golf.tvu"}), cli::kOk);
  // Kept to show that the failed reads below leave the earlier file untouched.
  const Bytes saved = vp.files.files["/cars/golf.tvu"];
  const std::vector<std::vector<std::string>> commands{{"read", "--port", "demo", "-o", "/cars/golf.tvu"},
                                                       {"compare", "--port", "demo", "/cars/golf.tvu"},
                                                       {"write", "--port", "demo", "/cars/golf.tvu"}};
  for (auto arguments : commands) {
    SCOPED_TRACE(arguments.front());
    arguments.insert(arguments.end(), {"--demo-fault", "short-settings"});
    // Read, compare and write all end with kNoController and the same message.
    EXPECT_EQ(Cli(arguments), cli::kNoController);
    EXPECT_EQ(Err(), English(lang_row::kShortSettings) + "\n");
    EXPECT_EQ(Out(), "");
  }
  EXPECT_EQ(vp.files.files["/cars/golf.tvu"], saved);
  EXPECT_EQ(FramesWith(0x1A), 0u);
}

TEST_F(CliTest, RecordAndLiveWriteTheRecordingsRowsForAsLongAsAsked) {
  // A recording's output gets ".csv" added.
  ASSERT_EQ(Cli({"record", "--port", "demo", "-o", "/drives/golf", "--duration", "10s"}), cli::kOk) << Err();
  const Bytes& bytes = vp.files.files["/drives/golf.csv"];
  const auto recording = ParseRecording(std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(recording);
  // A poll every 240 ms once connected: some 30 to 40 rows in ten seconds.
  EXPECT_GT(recording->rows.size(), 25u);
  EXPECT_LT(recording->rows.size(), 45u);
  // The message gives the number of rows actually written.
  EXPECT_EQ(Out(), FillPlaceholders(English(cli_row::kRecorded),
                                    {std::to_string(recording->rows.size()), "/drives/golf.csv"}) +
                       "\n");

  ASSERT_EQ(Cli({"live", "--port", "demo", "--duration", "3s"}), cli::kOk);
  const auto csv = Lines(Out());
  ASSERT_GT(csv.size(), 5u);
  // The terminal's header matches the recording file's header row once the line end is restored.
  EXPECT_EQ(csv[0] + "\r\n", RecordingHeaderRow());
  for (std::size_t i = 1; i < csv.size(); ++i) {
    const auto records = ReadCsv(csv[i]);
    ASSERT_EQ(records.size(), 1u);
    // Every data line is one CSV record with a recording's full set of columns.
    EXPECT_EQ(records[0].fields.size(), live_recording::kColumns) << csv[i];
  }

  ASSERT_EQ(Cli({"live", "--port", "demo", "--duration", "3s", "--json"}), cli::kOk);
  const auto json = Lines(Out());
  // JSON output is one object per line with no header, so it has one line fewer than the CSV
  // output.
  EXPECT_EQ(json.size(), csv.size() - 1);  // no header
  for (const auto& line : json) {
    EXPECT_TRUE(line.starts_with("{\"time\": \"2026-12-11 10:30:")) << line;
    EXPECT_NE(line.find(", \"rpm\": "), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with("\"}")) << line;  // the frame's hexadecimal text last
  }
}

TEST_F(CliTest, ALinkThatDropsEndsARecordingWithItsFileWholeAndSaysSo) {
  // Runs 15 s into the recording, after Cli has set the command's fault, so it pulls the cable
  // mid-drive.
  vp.scheduler.post(15'000, [this] { controller->options().fault = sim::Fault::CablePulled; });
  EXPECT_EQ(Cli({"record", "--port", "demo", "-o", "/drives/golf.csv", "--duration", "1h"}), cli::kNoController);
  // The device is named gone; the status is a lost controller's, as for any drop.
  EXPECT_NE(Err().find(FillPlaceholders(English(lang_row::kPortGone), {"demo"})), std::string::npos) << Err();
  const Bytes& bytes = vp.files.files["/drives/golf.csv"];
  const auto recording = ParseRecording(std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(recording);
  EXPECT_GT(recording->rows.size(), 5u);
  // The rows already written parse whole, with none skipped.
  EXPECT_EQ(recording->skipped, 0u);
  // The run ended soon after the link dropped, well inside the hour asked for.
  EXPECT_LT(vp.scheduler.nowMs(), 60'000);  // it ended with the link, not with the hour
}

// ---- map suggest / map apply ----

// The idling car needs the factory map; the controller's map is written 10 %
// leaner, and the car runs long enough for both learned tables to fill.
void LeanMapAndIdle(sim::Controller& controller) {
  // Each map cell gets 90 % of its factory value, rounded, e.g. 100 becomes 90.
  for (std::size_t k = 0; k < sim::block::kMapCells; ++k)
    controller.settings()[sim::block::kMap + k] =
        static_cast<std::uint8_t>(std::lround(sim::block::FactoryMultiplier(k) * 0.9));
  // 400 polls of 240 ms give 96 s of simulated idle, and the controller answers each poll frame.
  for (int poll = 0; poll < 400; ++poll) {
    controller.advance(240);
    controller.answer({0x55, 0x01, 0x00});
  }
}

// The fields of the proposal's line for cell n.
std::vector<std::string> ProposalRow(const std::string& table, int n) {
  const auto rows = Lines(table);
  std::vector<std::string> fields;
  if (static_cast<std::size_t>(n) >= rows.size()) return fields;
  std::istringstream line(rows[static_cast<std::size_t>(n)]);
  for (std::string field; std::getline(line, field, ',');) fields.push_back(field);
  return fields;
}

TEST_F(CliTest, MapSuggestPrintsOrSavesTheProposalFromTheLearnedCurvesAndWritesNothing) {
  LeanMapAndIdle(*controller);
  ASSERT_EQ(Cli({"map", "suggest", "--port", "demo"}), cli::kOk) << Err();
  const std::string table = Out();
  const auto rows = Lines(table);
  // The header plus one line per map cell.
  ASSERT_EQ(rows.size(), 1u + map::kCells);
  EXPECT_EQ(rows[0], "cell,petrol_ms,current,proposed,samples");
  // At 5.0 ms (cell 41) the car needs the factory map's value back.
  const auto row = ProposalRow(table, 41);
  ASSERT_EQ(row.size(), 5u);
  EXPECT_EQ(row[1], "5.0");
  const double factory = sim::block::FactoryMultiplier(40) / 100.0;
  // The map holds hundredths, and rounding the 90 % value moves it at most 0.005, within the 0.006
  // allowed.
  EXPECT_NEAR(std::stod(row[2]), factory * 0.9, 0.006);
  EXPECT_NEAR(std::stod(row[3]) / factory, 1.0, 0.03);
  EXPECT_GT(std::stoi(row[4]), 0);
  EXPECT_NE(Err().find(" cells changed."), std::string::npos) << Err();
  // suggest never sends the map-write frame, with or without -o.
  EXPECT_EQ(FramesWith(0x0B), 0u);

  // Saved whole with -o; a save that fails keeps the old file and says so.
  ASSERT_EQ(Cli({"map", "suggest", "--port", "demo", "-o", "/maps/golf.csv"}), cli::kOk) << Err();
  EXPECT_EQ(Out(), "Proposal saved to /maps/golf.csv.\n");
  const Bytes saved = vp.files.files.at("/maps/golf.csv");
  // The saved file starts as the printed table does.
  EXPECT_EQ(std::string(saved.begin(), saved.end()).substr(0, 40), table.substr(0, 40));
  // The commit fails, so the save must keep the old file.
  vp.files.failCommit = true;
  EXPECT_EQ(Cli({"map", "suggest", "--port", "demo", "-o", "/maps/golf.csv"}), cli::kFileFailed);
  EXPECT_NE(Err().find("Cannot save /maps/golf.csv: "), std::string::npos) << Err();
  EXPECT_EQ(vp.files.files.at("/maps/golf.csv"), saved);
  EXPECT_EQ(FramesWith(0x0B), 0u);
}

TEST_F(CliTest, MapApplyAsksOnATerminalWritesOneMapAndReadsItBack) {
  LeanMapAndIdle(*controller);
  answers = {std::string("n")};
  EXPECT_EQ(Cli({"map", "apply", "--port", "demo"}), cli::kNotConfirmed);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].find("cells changed) to the controller on demo?"), std::string::npos) << questions[0];
  EXPECT_EQ(FramesWith(0x0B), 0u);

  // The map before the upload, to count the cells it changed.
  const Bytes before(controller->settings().begin() + sim::block::kMap,
                     controller->settings().begin() + sim::block::kMap + sim::block::kMapCells);
  ASSERT_EQ(Cli({"map", "apply", "--port", "demo", "--yes"}), cli::kOk) << Err();
  EXPECT_EQ(FramesWith(0x0B), 1u);
  const std::string table = Out();
  EXPECT_NE(table.find("Map written to the controller on demo and read back: "), std::string::npos) << table;
  // The controller holds the proposed values, line by line.
  int changed = 0;
  // Line n describes map byte n - 1. The byte the controller holds equals the proposed value ×
  // 100, rounded.
  for (int n = 1; n <= map::kCells; ++n) {
    const auto row = ProposalRow(table, n);
    ASSERT_EQ(row.size(), 5u) << n;
    const auto held = controller->settings()[sim::block::kMap + static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(held, std::lround(std::stod(row[3]) * 100)) << n;
    changed += held != before[static_cast<std::size_t>(n - 1)];
  }
  EXPECT_GT(changed, 20);
}

TEST_F(CliTest, MapSaysWhyNothingCanBeProposedAndRefusesFilesItCannotUse) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string says;
  };
  // A file that exists but holds no recording.
  vp.files.files["/rec/notes.csv"] = {'h', 'e', 'l', 'l', 'o', '\n'};
  const Case cases[] = {
      {{"map", "--port", "demo"}, cli::kUsage, "map needs suggest|apply."},
      {{"map", "fly", "--port", "demo"}, cli::kUsage, "fly"},
      {{"map", "suggest", "--port", "demo", "--from", "a.csv", "b.csv", "c.csv"}, cli::kUsage, "c.csv"},
      {{"map", "suggest", "--port", "demo", "--from", "/rec/none.csv"}, cli::kFileFailed, "Cannot read /rec/none.csv"},
      {{"map", "suggest", "--port", "demo", "--from", "/rec/notes.csv"}, cli::kFileRefused,
       "/rec/notes.csv is not a recording"},
      // An engine that never ran has learned nothing.
      {{"map", "apply", "--port", "demo", "--yes", "--demo-fault", "engine-off"}, cli::kDifferences,
       "Nothing can be proposed: no drive on petrol."},
  };
  // Every case fails before any map frame is sent, which the count after the loop checks.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[1]);
    EXPECT_EQ(Cli(c.arguments), c.status) << Err();
    EXPECT_NE(Err().find(c.says), std::string::npos) << Err();
  }
  EXPECT_EQ(FramesWith(0x0B), 0u);
}

}  // namespace
}  // namespace tavu

int main(int argc, char** argv) {
  // The help's text comes from Qt's parser, which reads the program's name.
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // The QCoreApplication above stays alive until every test has run.
  return RUN_ALL_TESTS();
}
