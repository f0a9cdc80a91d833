#include "cli/cli.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <ostream>
#include <regex>

#include "cli/cli_texts.h"
#include "cli/map_command.h"
#include "core/controller/live_recording.h"
#include "core/controller/setting_codes.h"
#include "core/link/failure_text.h"
#include "core/map/adaptation.h"
#include "core/map/map_proposal.h"
#include "core/tool.h"
#include "sim/simulated_port.h"

namespace tavu::cli {
namespace {

// Qt's help with the program's name on its usage line, not the path it was
// started by.
std::string HelpText(const QCommandLineParser& parser) {
  QString text = parser.helpText();
  const QStringList started = QCoreApplication::arguments();
  const qsizetype end = text.indexOf(QLatin1Char('\n'));
  if (!started.isEmpty() && end > 0)
    text = text.left(end).replace(started.constFirst(), QCoreApplication::applicationName()) + text.mid(end);
  return text.toStdString();
}

// A file to write that is a folder (or names one, ending in a slash) is a
// mistake, not a name to put an extension on.
bool NamesAFolder(const std::string& path) {
  return !path.empty() && (path.back() == '/' || QFileInfo(QString::fromStdString(path)).isDir());
}

// A connect ends in a few seconds (the reply time-out is 3 s); a transfer of a
// whole block runs at the slow tick. These only bound a wait that something
// else would end first.
constexpr std::int64_t kConnectLimitMs = 60'000;
constexpr std::int64_t kTransferLimitMs = 120'000;
// A reply on its way when a command ends is awaited before the port closes; it
// ends within the reply time-out.
constexpr std::int64_t kReplyLimitMs = kReplyTimeoutMs + 500;
// Until the user interrupts.
constexpr std::int64_t kForeverMs = std::int64_t{1} << 50;
// The live frames carry the learned tables a few positions at a time; a whole
// sweep takes about a minute.
constexpr std::int64_t kSweepLimitMs = 180'000;

struct Language {
  const char* code;
  const char* item;  // the language menu's item
};
// By language column, 1 .. 8.
constexpr Language kLanguages[] = {{"", ""},           {"de", "NiemieckiDE"}, {"en", "AngielskiGB"},
                                   {"pl", "PolskiPL"}, {"ru", "Russian"},     {"cs", "Ceski"},
                                   {"tr", "Turkish"},  {"th", "Thai"},        {"el", "Greek"}};
constexpr std::size_t kEnglish = 2;

struct CommandName {
  Command command;
  const char* name;
};
constexpr CommandName kCommands[] = {{Command::Ports, "ports"},     {Command::Info, "info"},
                                     {Command::Read, "read"},       {Command::Compare, "compare"},
                                     {Command::Write, "write"},     {Command::Errors, "errors"},
                                     {Command::Record, "record"},   {Command::Live, "live"},
                                     {Command::Map, "map"}};

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The core's messages, kept for the command to print; the file a command names
// answers the core's file choice. Nothing the commands call asks a question.
class CommandDialogs final : public platform::Dialogs {
 public:
  void showMessage(const std::string& text, platform::Severity) override { messages.push_back(text); }
  bool ask(const std::string&) override { return false; }
  std::optional<std::string> chooseFileToOpen(const std::string&) override { return file; }
  std::optional<std::string> chooseFileToSave(const std::string&) override { return file; }

  std::vector<std::string> messages;
  std::optional<std::string> file;
};

// The window's remembered port and language belong to the window: a command
// line run keeps its own for the run and stores nothing.
class RunSettings final : public platform::SettingsStore {
 public:
  std::optional<std::string> read(const std::string& group, const std::string& key) override {
    const auto it = values_.find(group + "/" + key);
    return it == values_.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  void write(const std::string& group, const std::string& key, const std::string& value) override {
    values_[group + "/" + key] = value;
  }

 private:
  std::map<std::string, std::string> values_;
};

class NoLinks final : public platform::LinkOpener {
 public:
  void open(const std::string&) override {}
};

class WideScreen final : public platform::Screen {
 public:
  int width() const override { return 1920; }
  int height() const override { return 1080; }
};

std::string JsonString(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (u < 0x20) {
      static const char* const kHex = "0123456789abcdef";
      json += "\\u00";
      json += kHex[u >> 4];
      json += kHex[u & 15];
    } else {
      json += c;
    }
  }
  return json + "\"";
}

// One frame as a JSON object: the recording's columns by their header names,
// values as numbers, the fuel and the frame as texts, the current errors as a
// list of texts.
std::string JsonRow(const LiveValues& values, const DateTime& when, const Bytes& frame) {
  namespace lr = live_recording;
  std::string json = "{";
  const auto& columns = lr::Columns();
  const std::vector<std::string> texts = RecordedValues(values);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) json += ", ";
    json += JsonString(std::string(columns[i].name)) + ": ";
    switch (columns[i].kind) {
      case lr::ColumnKind::kTime:
        json += JsonString(RecordingTime(when));
        break;
      case lr::ColumnKind::kNumber:
        json += texts[i - 1];  // written with a point, as JSON writes a number
        break;
      case lr::ColumnKind::kFuel:
        json += JsonString(texts[i - 1]);
        break;
      case lr::ColumnKind::kErrors:
        json += '[';
        for (std::size_t k = 0; k < values.errors.size(); ++k) json += (k > 0 ? ", " : "") + JsonString(values.errors[k]);
        json += ']';
        break;
      case lr::ColumnKind::kFrame: {
        std::string hex;
        AppendHex(hex, frame);
        json += JsonString(hex);
        break;
      }
    }
  }
  return json + "}";
}

std::string WithoutLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

class Session {
 public:
  Session(const Request& request, Environment& env)
      : request_(request),
        env_(env),
        tool_(platform::Platform{env.port, env.scheduler, dialogs_, settings_, env.clock,
                                 env.locale, links_, screen_, env.files}) {
    tool_.setOnLiveFrame([this](const Bytes& frame) {
      ++liveFrames_;
      if (onLiveFrame_) onLiveFrame_(frame);
    });
  }
  ~Session() { tool_.session().FormClose(); }

  int Run() {
    const int status = RunCommand();
    AwaitReplyOnItsWay();
    return status;
  }

 private:
  int RunCommand() {
    if (request_.command == Command::Ports) return Ports();
    if (const int status = Connect(); status != kOk) return status;
    switch (request_.command) {
      case Command::Info: return Info();
      case Command::Read: return Read();
      case Command::Compare: return Compare();
      case Command::Write: return Write();
      case Command::Errors: return ListErrors();
      case Command::Record: return Record();
      case Command::Live: return Live();
      case Command::Map: return MapProposal();
      case Command::Ports: break;
    }
    return kOk;
  }

  const std::string& Text(std::size_t row) { return tool_.texts().Cell(row, request_.language); }
  void Say(const std::string& text) { env_.err << text << '\n'; }
  // Prints the core's messages so far, each once.
  void SayMessages() {
    for (const auto& m : dialogs_.messages) Say(m);
    dialogs_.messages.clear();
  }
  bool LinkUp() { return !tool_.link().LinkState().empty(); }
  // Connected, nothing queued, no reply waiting for its decoder, the window released.
  bool Settled() {
    const auto& link = tool_.link();
    return link.IsSettled() && tool_.model().Polacz_switch.on && !link.ControllerVariant.empty() &&
           tool_.model().inputEnabled;
  }
  bool WaitSettled(std::int64_t limitMs) {
    return env_.wait([this] { return Settled() || !LinkUp(); }, limitMs, true) && Settled();
  }
  // Waits for the next live frame the dashboard shows.
  bool WaitLiveFrame() {
    const std::size_t seen = liveFrames_;
    return env_.wait([this, seen] { return liveFrames_ > seen || !LinkUp(); }, kConnectLimitMs, true) && LinkUp();
  }
  bool NeedsSettings() const {
    return request_.command == Command::Read || request_.command == Command::Compare ||
           request_.command == Command::Write;
  }
  // The controller's last settings reply was too short to hold its block: the
  // tool has no settings of the controller to save or compare.
  bool SettingsIncomplete() {
    return LinkUp() && tool_.link().SettingsImage.size() < settings_image::kMinimumLength;
  }
  // The controller is at fault, not the file: said once, as the window says it.
  int SettingsReplyIncomplete() {
    dialogs_.messages.clear();
    Say(tool_.texts().Text(lang_row::kShortSettings));
    return kNoController;
  }
  bool Interrupted() const { return env_.interrupted && env_.interrupted(); }
  // The link sent a request whose reply has not all come back.
  bool ReplyOnItsWay() {
    const std::string& state = tool_.link().LinkState();
    return state == link_state::kGreetingSent || state == link_state::kGreetingAssembling ||
           state == link_state::kRequestSent || state == link_state::kReplyAssembling;
  }
  // The controller finishes a reply it has begun whether or not the port is
  // open: closed before its end, the rest would wait in the port for the next
  // program that opens it. So the port closes between a reply and the next
  // poll, even after Ctrl+C.
  void AwaitReplyOnItsWay() {
    if (LinkUp() && ReplyOnItsWay()) env_.wait([this] { return !LinkUp() || !ReplyOnItsWay(); }, kReplyLimitMs, false);
  }

  int Connect() {
    auto& session = tool_.session();
    session.FormCreate(request_.port);
    tool_.languages().Check_jazyk(kLanguages[request_.language].item);
    session.zmien_port_COM(request_.port);
    if (!LinkUp()) return PortFailed();
    if (WaitSettled(kConnectLimitMs)) {
      if (NeedsSettings() && SettingsIncomplete()) return SettingsReplyIncomplete();
      SayMessages();
      return kOk;
    }
    if (Interrupted()) {  // the user gave up waiting: no controller is blamed
      dialogs_.messages.clear();
      return kInterrupted;
    }
    return LinkLost();
  }

  int PortFailed() {
    dialogs_.messages.clear();
    const std::string& port = request_.port;
    switch (const platform::PortFailure failure = env_.port.failure()) {
      case platform::PortFailure::Missing:
      case platform::PortFailure::Gone:
        Say(FillPlaceholders(Text(cli_row::kPortMissing), {port}));
        return kPortMissing;
      case platform::PortFailure::Busy:
        Say(FillPlaceholders(Text(cli_row::kPortBusy), {port}));
        return kPortBusy;
      case platform::PortFailure::PermissionDenied:
        Say(FillPlaceholders(Text(cli_row::kPortDenied), {port}));
        return kPortDenied;
      case platform::PortFailure::RateRefused:
        Say(PortFailureText(tool_.texts(), failure, port));
        return kPortUnusable;
      default:  // the system's words are all there is to tell
        Say(FillPlaceholders(Text(cli_row::kPortUnusable), {port, env_.port.failureDetail()}));
        return kPortUnusable;
    }
  }

  // The link dropped, or never completed: an unknown firmware, or no controller.
  int LinkLost() {
    if (const auto& drop = tool_.lastDrop(); drop && drop->reason == DropReason::UnknownFirmware) {
      dialogs_.messages.clear();  // the newer-tool question, if the greeting asked it
      Say(FillPlaceholders(Text(lang_row::kUnknownFirmware), {drop->firmware}));
      return kUnknownFirmware;
    }
    if (dialogs_.messages.empty()) dialogs_.messages.push_back(tool_.texts().Text(lang_row::kNoController));
    SayMessages();
    return kNoController;
  }

  int Ports() {
    const auto ports = env_.port.availablePorts();
    if (!ports || ports->empty()) {
      Say(Text(cli_row::kNoPorts));
      return kOk;
    }
    for (const auto& name : *ports) env_.out << name << '\n';
    return kOk;
  }

  void PrintErrors(const window::Label& label, const window::Memo& memo) {
    env_.out << label.caption << ":\n";
    if (memo.lines.empty()) env_.out << "  " << Text(cli_row::kNone) << '\n';
    for (const auto& line : memo.lines) env_.out << "  " << line << '\n';
  }

  int Info() {
    if (!WaitLiveFrame()) return LinkLost();
    const auto& variant = tool_.link().ControllerVariant;
    env_.out << Text(cli_row::kFirmware) << ": " << VersionText(tool_.model()) << '\n';
    env_.out << Text(cli_row::kGeneration) << ": " << Text(variant == "ver_1" ? cli_row::kOlder : cli_row::kNewer)
             << " (" << variant << ")\n";
    PrintErrors(tool_.model().Label19, tool_.model().Actual_errors_Memo);
    SayMessages();
    return kOk;
  }

  int Read() {
    dialogs_.file = request_.output;
    tool_.dataFile().Zapis1Click();
    const bool done = WaitSettled(kTransferLimitMs);
    if (SettingsIncomplete()) return SettingsReplyIncomplete();
    if (!dialogs_.messages.empty()) {
      const bool lost = !LinkUp();
      SayMessages();
      return lost ? kNoController : kFileFailed;
    }
    if (!done) return LinkLost();
    env_.out << FillPlaceholders(Text(cli_row::kSaved), {tool_.dataFile().fileName()}) << '\n';
    return kOk;
  }

  // Compares the file with the controller as the window's comparison does; the
  // status of a refusal, or kOk with the rows in the model.
  int CompareFile() {
    dialogs_.file = request_.file;
    tool_.fileCompare().Porownaj1Click();
    if (tool_.model().Porownaj_form.visible) return kOk;
    SayMessages();
    return tool_.dataFile().readFailed() ? kFileFailed : kFileRefused;
  }

  // The comparison's rows: the summary, then the setting, the file's value and
  // the controller's, separated by tabs.
  void PrintComparison() {
    const auto& m = tool_.model();
    env_.out << m.Porownaj_wynik.caption << '\n';
    if (m.Porownaj_lista.empty()) return;
    env_.out << m.Porownaj_columns[0] << '\t' << m.Porownaj_columns[1] << '\t' << m.Porownaj_columns[2] << '\n';
    for (const auto& row : m.Porownaj_lista)
      env_.out << row.setting << '\t' << row.inFile << '\t' << row.inController << '\n';
  }

  int Compare() {
    if (const int status = CompareFile(); status != kOk) return status;
    PrintComparison();
    const bool differ = !tool_.model().Porownaj_lista.empty();
    tool_.fileCompare().Porownaj_zamknijClick();
    return differ ? kDifferences : kOk;
  }

  bool Confirmed() {
    const std::string& yes = tool_.texts().Text(lang_row::kCompareChecked);
    return Confirmed(FillPlaceholders(Text(cli_row::kConfirmWrite), {request_.file, request_.port, yes}));
  }
  bool Confirmed(const std::string& question) {
    if (request_.yes) return true;
    const std::string& yes = tool_.texts().Text(lang_row::kCompareChecked);
    const auto answer = env_.askTerminal(question);
    if (!answer) return true;  // no one at a terminal: a script asked for the write
    std::string a = *answer;
    a.erase(0, a.find_first_not_of(" \t"));
    a.erase(a.find_last_not_of(" \t\r\n") + 1);
    std::string lower = a;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "y" || lower == "yes" || a == yes || (!yes.empty() && Q(a).toLower() == Q(yes).toLower());
  }

  int Write() {
    // The file is checked as the comparison checks it: another firmware's is refused.
    if (const int status = CompareFile(); status != kOk) return status;
    if (!Confirmed()) {
      tool_.fileCompare().Porownaj_zamknijClick();
      Say(Text(cli_row::kNotWritten));
      return kNotConfirmed;
    }
    tool_.fileCompare().Porownaj_zaladujClick();  // Odczyt's upload, and the read after it
    if (!WaitSettled(kTransferLimitMs)) return LinkLost();
    if (SettingsIncomplete()) return SettingsReplyIncomplete();
    SayMessages();
    // What the controller now holds, read back after the upload, against the file.
    if (const int status = CompareFile(); status != kOk) return status;
    const bool differ = !tool_.model().Porownaj_lista.empty();
    if (differ) {
      Say(Text(cli_row::kReadBackDiffers));
      PrintComparison();
    } else {
      env_.out << FillPlaceholders(Text(cli_row::kWritten), {request_.file}) << '\n';
    }
    tool_.fileCompare().Porownaj_zamknijClick();
    return differ ? kDifferences : kOk;
  }

  int ListErrors() {
    if (!WaitLiveFrame()) return LinkLost();
    PrintErrors(tool_.model().Label19, tool_.model().Actual_errors_Memo);
    PrintErrors(tool_.model().Label18, tool_.model().Register_errors_memo);
    if (!request_.clear) return kOk;
    tool_.errors().ClearErrors();
    if (!WaitSettled(kTransferLimitMs)) return LinkLost();
    env_.out << Text(cli_row::kErrorsCleared) << '\n';
    return kOk;
  }

  // Waits until the live frames have brought the learned tables whole.
  bool WaitLearnedTables() {
    SweepCoverage coverage;
    onLiveFrame_ = [this, &coverage](const Bytes&) { coverage.Saw(tool_.learnedTables().LastSweepIndex); };
    Say(Text(cli_row::kReadingCurves));
    const bool whole = env_.wait([&] { return coverage.Whole() || !LinkUp(); }, kSweepLimitMs, true) && LinkUp();
    onLiveFrame_ = nullptr;
    return whole && coverage.Whole();
  }

  // The recordings of --from, read whole; the status of a file that cannot be
  // read or is no recording.
  int ReadRecordings(std::vector<Recording>& recordings) {
    for (const std::string& path : request_.from) {
      std::string error;
      const auto bytes = env_.files.readAll(path, error);
      if (!bytes) {
        Say(FillPlaceholders(Text(lang_row::kCannotRead), {path, error}));
        return kFileFailed;
      }
      auto recording = ParseRecording(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
      if (!recording) {
        Say(FillPlaceholders(Text(cli_row::kNotRecording), {path}));
        return kFileRefused;
      }
      recordings.push_back(std::move(*recording));
    }
    return kOk;
  }

  // `map suggest` and `map apply`: the map proposed from the learned curves or
  // from recordings, printed or saved; `apply` writes it as the window's
  // "Zastosuj" does, reads the settings back and compares the map.
  int MapProposal() {
    map::Proposal proposal;
    const map::TCorrectionMap& shown = tool_.mapState().CorrectionMap;
    if (request_.from.empty()) {
      if (!WaitLearnedTables()) return Interrupted() ? kInterrupted : LinkLost();
      const LearnedTables& learned = tool_.learnedTables();
      proposal = map::ProposeFromCurves(shown, learned.LearnedPetrolTable, learned.LearnedGasTable);
    } else {
      std::vector<Recording> recordings;
      if (const int status = ReadRecordings(recordings); status != kOk) return status;
      std::vector<const Recording*> runs;
      for (const Recording& r : recordings) runs.push_back(&r);
      proposal = map::ProposeFromRecordings(shown, runs, tool_.recorder().Info());
    }
    if (!proposal.ok()) {
      Say("Nothing can be proposed: " + map::RefusalText(proposal) + ".");
      return kDifferences;
    }
    const std::string table = ProposalTable(proposal);
    if (request_.output.empty()) {
      env_.out << table;
    } else {
      std::string error;
      if (!platform::WriteFileWhole(env_.files, request_.output, Bytes(table.begin(), table.end()), error)) {
        Say(FillPlaceholders(Text(lang_row::kCannotSave), {request_.output, error}));
        return kFileFailed;
      }
      env_.out << "Proposal saved to " << request_.output << ".\n";
    }
    Say(std::to_string(proposal.changed) + " of " + std::to_string(map::kCells) + " cells changed.");
    if (request_.mapAction == MapAction::Suggest) return kOk;

    if (proposal.changed == 0) {
      env_.out << Text(lang_row::kProposalNothingToChange) << '\n';
      return kOk;
    }
    if (!Confirmed("Write the proposed map (" + std::to_string(proposal.changed) + " cells changed) to the controller on " +
                   request_.port + "? [y/N] ")) {
      Say(Text(cli_row::kNotWritten));
      return kNotConfirmed;
    }
    if (!tool_.mapEditors().ApplyProposal(proposal)) return LinkLost();
    const map::TCorrectionMap written = tool_.mapState().CorrectionMap;
    if (!WaitSettled(kTransferLimitMs)) return LinkLost();
    // What the controller now holds, read back.
    auto& link = tool_.link();
    link.CommandAttempts = 5;
    if (!link.QueueCommand(adaptation::kReadSettings) || !WaitSettled(kTransferLimitMs)) return LinkLost();
    if (SettingsIncomplete()) return SettingsReplyIncomplete();
    SayMessages();
    const std::string differences = MapDifferences(written, tool_.mapState().CorrectionMap);
    if (!differences.empty()) {
      Say(Text(cli_row::kReadBackDiffers));
      env_.out << differences;
      return kDifferences;
    }
    env_.out << "Map written to the controller on " << request_.port << " and read back: " << proposal.changed
             << " cells changed.\n";
    return kOk;
  }

  // Runs until the time is up, the user interrupts or the link drops.
  void RunFor() {
    env_.wait([this] { return !LinkUp(); }, request_.durationMs.value_or(kForeverMs), true);
  }

  int Record() {
    auto& recorder = tool_.recorder();
    if (!recorder.Start(request_.output)) {
      SayMessages();
      return kFileFailed;
    }
    RunFor();
    const bool lost = !LinkUp();
    recorder.Stop();  // a dropped link has stopped it already, with the file whole
    const bool failed = !dialogs_.messages.empty() && !lost;
    SayMessages();
    env_.out << FillPlaceholders(Text(cli_row::kRecorded), {std::to_string(recorder.rows()), recorder.path()})
             << '\n';
    return lost ? kNoController : failed ? kFileFailed : kOk;
  }

  int Live() {
    if (!request_.json) env_.out << WithoutLineEnd(RecordingHeaderRow()) << '\n';
    std::string row;
    onLiveFrame_ = [this, &row](const Bytes& frame) {
      const LiveValues& values = tool_.liveDecoder().values();  // of this frame, just decoded
      const DateTime now = env_.clock.now();
      row.clear();
      AppendRecordingRow(row, values, now, frame);
      env_.out << (request_.json ? JsonRow(values, now, frame) : WithoutLineEnd(row)) << '\n';
      env_.out.flush();
    };
    RunFor();
    onLiveFrame_ = nullptr;
    if (!LinkUp()) return LinkLost();
    SayMessages();
    return kOk;
  }

  const Request& request_;
  Environment& env_;
  CommandDialogs dialogs_;
  RunSettings settings_;
  NoLinks links_;
  WideScreen screen_;
  Tool tool_;
  std::size_t liveFrames_ = 0;
  std::function<void(const Bytes&)> onLiveFrame_;
};

// The help of one command, or of the program with the list of commands.
struct Help {
  const LanguageTable& texts;
  std::size_t language;
  const std::string& Text(std::size_t row) const { return texts.Cell(row, language); }
};

}  // namespace

std::size_t LanguageOfCode(const std::string& code) {
  for (std::size_t c = 1; c < std::size(kLanguages); ++c)
    if (code == kLanguages[c].code) return c;
  return 0;
}

std::size_t LanguageOfLocale(const std::string& localeName) {
  const std::string code = localeName.substr(0, localeName.find_first_of("_-.@"));
  const std::size_t column = LanguageOfCode(code);
  return column != 0 ? column : kEnglish;
}

std::optional<std::int64_t> ParseDuration(const std::string& text) {
  static const std::regex pattern(R"(([0-9]{1,9})([smh]?))");
  std::smatch match;
  if (!std::regex_match(text, match, pattern)) return std::nullopt;
  const std::int64_t value = std::stoll(match[1].str());
  const std::string unit = match[2].str();
  const std::int64_t scale = unit == "h" ? 3'600'000 : unit == "m" ? 60'000 : 1'000;
  if (value <= 0) return std::nullopt;
  return value * scale;
}

std::variant<Request, Answer> ParseCommandLine(const QStringList& arguments, std::size_t systemLanguage) {
  Request request;
  // The language first, so that the help and the mistakes speak it.
  request.language = systemLanguage;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    QString code;
    if (a.startsWith(QLatin1String("--lang="))) code = a.mid(7);
    if (a == QLatin1String("--lang") && i + 1 < arguments.size()) code = arguments[i + 1];
    if (!code.isEmpty()) {
      if (const std::size_t c = LanguageOfCode(code.toStdString())) request.language = c;
    }
  }
  const LanguageTable texts;
  const Help help{texts, request.language};
  const auto fill = [&](std::size_t row, const std::vector<std::string>& values) {
    return FillPlaceholders(help.Text(row), values);
  };

  std::optional<CommandName> command;
  if (arguments.size() > 1 && !arguments[1].startsWith(QLatin1Char('-'))) {
    for (const auto& c : kCommands)
      if (arguments[1] == QLatin1String(c.name)) command = c;
    if (!command) return Answer{kUsage, fill(cli_row::kUnknownCommand, {arguments[1].toStdString()})};
  }

  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption lang(QStringLiteral("lang"), Q(help.Text(cli_row::kLangOption)), QStringLiteral("CODE"));
  const QCommandLineOption port(QStringLiteral("port"), Q(help.Text(cli_row::kPortOption)), QStringLiteral("PORT"));
  const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, Q(help.Text(cli_row::kOutputOption)),
                                  QStringLiteral("FILE"));
  const QCommandLineOption yes(QStringLiteral("yes"), Q(help.Text(cli_row::kYesOption)));
  const QCommandLineOption clear(QStringLiteral("clear"), Q(help.Text(cli_row::kClearOption)));
  const QCommandLineOption duration(QStringLiteral("duration"), Q(help.Text(cli_row::kDurationOption)),
                                    QStringLiteral("TIME"));
  const QCommandLineOption json(QStringLiteral("json"), Q(help.Text(cli_row::kJsonOption)));
  const QCommandLineOption from(QStringLiteral("from"), Q(help.Text(cli_row::kFromOption)), QStringLiteral("FILE"));
  // The simulated controller behind the port "demo", for trying and testing.
  QCommandLineOption demoFirmware(QStringLiteral("demo-firmware"), QString(), QStringLiteral("VERSION"),
                                  QStringLiteral("5.9.11"));
  QCommandLineOption demoFault(QStringLiteral("demo-fault"), QString(), QStringLiteral("NAME"));
  demoFirmware.setFlags(QCommandLineOption::HiddenFromHelp);
  demoFault.setFlags(QCommandLineOption::HiddenFromHelp);
  const QCommandLineOption helpOption = parser.addHelpOption();
  const QCommandLineOption versionOption = parser.addVersionOption();
  parser.addOption(lang);

  const Command which = command ? command->command : Command::Ports;
  const bool needsPort = command && which != Command::Ports;
  const bool takesFile = which == Command::Compare || which == Command::Write;
  const bool writes = which == Command::Read || which == Command::Record;
  const bool isMap = which == Command::Map;
  if (needsPort) parser.addOptions({port, demoFirmware, demoFault});
  if (writes) parser.addOption(output);
  if (which == Command::Write || isMap) parser.addOption(yes);
  if (isMap) parser.addOptions({output, from});
  if (which == Command::Errors) parser.addOption(clear);
  if (which == Command::Record || which == Command::Live) parser.addOption(duration);
  if (which == Command::Live) parser.addOption(json);
  if (command) {
    parser.addPositionalArgument(QLatin1String(command->name), QString(), QLatin1String(command->name));
    if (takesFile) parser.addPositionalArgument(QStringLiteral("FILE"), Q(help.Text(cli_row::kFileArgument)));
    if (isMap) parser.addPositionalArgument(QStringLiteral("suggest|apply"), QString(), QStringLiteral("suggest|apply"));
  }

  if (!parser.parse(arguments)) return Answer{kUsage, parser.errorText().toStdString()};
  const auto commandDescription = [&](std::size_t index) {
    return help.Text(index == static_cast<std::size_t>(Command::Map) ? cli_row::kMapHelp : cli_row::kPortsHelp + index);
  };
  // --help-all is Qt's; the program has no options of Qt's to add, so it is --help.
  const bool helpAll = parser.optionNames().contains(QStringLiteral("help-all"));
  // Bare, the program prints its usage, as a mistake.
  const bool bare = arguments.size() == 1;
  if (parser.isSet(helpOption) || helpAll || bare) {
    std::string text;
    if (command) {
      parser.setApplicationDescription(Q(commandDescription(static_cast<std::size_t>(which))));
      text = HelpText(parser);
    } else {
      parser.setApplicationDescription(Q(help.Text(cli_row::kDescription)));
      text = HelpText(parser) + "\n" + help.Text(cli_row::kCommands) + "\n";
      for (std::size_t i = 0; i < std::size(kCommands); ++i)
        text += "  " + std::string(kCommands[i].name) + std::string(10 - std::string(kCommands[i].name).size(), ' ') +
                commandDescription(i) + "\n";
      text += "\n" + help.Text(cli_row::kCommandHelpHint) + "\n";
    }
    return Answer{bare ? kUsage : kOk, text};
  }
  if (parser.isSet(versionOption)) {
    return Answer{kOk, QCoreApplication::applicationName().toStdString() + " " +
                           QCoreApplication::applicationVersion().toStdString() + "\n"};
  }
  if (!command) return Answer{kUsage, fill(cli_row::kUnknownCommand, {""})};
  if (parser.isSet(lang) && LanguageOfCode(parser.value(lang).toStdString()) == 0)
    return Answer{kUsage, fill(cli_row::kBadValue, {"--lang", parser.value(lang).toStdString()})};

  request.command = which;
  const std::string name = command->name;
  const QStringList positional = parser.positionalArguments();
  const qsizetype files = positional.size() - 1;  // after the command
  if (needsPort) {
    request.port = parser.value(port).toStdString();
    if (request.port.empty()) return Answer{kUsage, fill(cli_row::kMissing, {name, "--port PORT"})};
  }
  if (takesFile) {
    if (files != 1) return Answer{kUsage, fill(cli_row::kMissing, {name, "FILE"})};
    request.file = positional[1].toStdString();
  } else if (isMap) {
    // map suggest|apply [--from RUN [SECOND_RUN]]
    if (files < 1) return Answer{kUsage, fill(cli_row::kMissing, {name, "suggest|apply"})};
    const QString action = positional[1];
    if (action != QLatin1String("suggest") && action != QLatin1String("apply"))
      return Answer{kUsage, fill(cli_row::kBadValue, {name, action.toStdString()})};
    request.mapAction = action == QLatin1String("apply") ? MapAction::Apply : MapAction::Suggest;
    for (const QString& file : parser.values(from)) request.from.push_back(file.toStdString());
    if (files > 1 && !request.from.empty())
      for (qsizetype i = 2; i < positional.size(); ++i) request.from.push_back(positional[i].toStdString());
    else if (files > 1)
      return Answer{kUsage, fill(cli_row::kBadValue, {name, positional[2].toStdString()})};
    if (request.from.size() > 2) return Answer{kUsage, fill(cli_row::kBadValue, {"--from", request.from[2]})};
    request.output = parser.value(output).toStdString();
    if (NamesAFolder(request.output)) return Answer{kUsage, fill(cli_row::kBadValue, {"-o", request.output})};
  } else if (files > 0) {
    return Answer{kUsage, fill(cli_row::kBadValue, {name, positional[1].toStdString()})};
  }
  if (writes) {
    request.output = parser.value(output).toStdString();
    if (request.output.empty()) return Answer{kUsage, fill(cli_row::kMissing, {name, "-o FILE"})};
    if (NamesAFolder(request.output)) return Answer{kUsage, fill(cli_row::kBadValue, {"-o", request.output})};
    if (which == Command::Read) request.output = WithDataFileExtension(request.output);
    if (which == Command::Record) request.output = platform::WithDefaultExtension(request.output, live_recording::kExtension);
  }
  request.yes = (which == Command::Write || isMap) && parser.isSet(yes);
  request.clear = which == Command::Errors && parser.isSet(clear);
  request.json = which == Command::Live && parser.isSet(json);
  if ((which == Command::Record || which == Command::Live) && parser.isSet(duration)) {
    request.durationMs = ParseDuration(parser.value(duration).toStdString());
    if (!request.durationMs)
      return Answer{kUsage, fill(cli_row::kBadValue, {"--duration", parser.value(duration).toStdString()})};
  }
  if (needsPort) {
    const QString firmware = parser.value(demoFirmware);
    if (firmware != QLatin1String("3.7.7") && firmware != QLatin1String("5.9.11"))
      return Answer{kUsage, fill(cli_row::kBadValue, {"--demo-firmware", firmware.toStdString()})};
    request.demo.firmware = firmware.toStdString();
    if (parser.isSet(demoFault) && !sim::ParseFault(parser.value(demoFault).toStdString(), request.demo))
      return Answer{kUsage, fill(cli_row::kBadValue, {"--demo-fault", parser.value(demoFault).toStdString()})};
  }
  return request;
}

int Run(const Request& request, Environment& environment) {
  Session session(request, environment);
  return session.Run();
}

}  // namespace tavu::cli
