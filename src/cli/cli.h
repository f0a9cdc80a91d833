#pragma once
// tavu-cli: the tool without its window, for fleets and scripts. Each command
// connects as the window does (the same Tool and its handlers: the connect,
// the data file, the comparison, the errors, the recorder), does its one job
// and disconnects. Its texts come from the language table.
#include <QStringList>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/platform/platform.h"
#include "sim/controller.h"

namespace tavu::cli {

// Exit statuses, one for each way a command can end.
enum Status : int {
  kOk = 0,             // done; `compare`: no differences
  kDifferences = 1,    // `compare` found differences; `write` read back settings that differ
  kUsage = 2,          // an unknown command or option, a missing argument
  kPortMissing = 3,    // no such port
  kPortBusy = 4,       // another program holds the port
  kPortDenied = 5,     // no permission (the dialout group)
  kPortUnusable = 6,   // the adapter refuses the controller's rate, or another failure of the port
  kNoController = 7,   // nothing answers, or the link was lost
  kUnknownFirmware = 8,
  kFileRefused = 9,    // not a settings file, or one of another firmware
  kFileFailed = 10,    // a file that cannot be read or written
  kNotConfirmed = 11,  // `write` on a terminal, not confirmed
  kInterrupted = 130,  // Ctrl+C while `live` or `record` still connect (128 + SIGINT, as a shell tells it)
};

enum class Command { Ports, Info, Read, Compare, Write, Errors, Record, Live, Map };
// What `map` does with the map proposed from a drive.
enum class MapAction { Suggest, Apply };

struct Request {
  Command command = Command::Ports;
  std::string port;    // a system name, a path, or "demo"
  std::string file;    // compare, write: the settings file
  std::string output;  // read, record: the file written; map: the proposal saved
  bool yes = false;    // write, map apply: no question
  MapAction mapAction = MapAction::Suggest;
  std::vector<std::string> from;  // map: the recordings (a petrol run and a gas run, or one with both)
  bool clear = false;  // errors: clear them after listing
  bool json = false;   // live: one JSON object a frame
  std::optional<std::int64_t> durationMs;  // record, live: stop after this long
  std::size_t language = 2;                // the language table's column (1 German .. 8 Greek)
  sim::Options demo;                       // the simulated controller behind "demo"
};

// A command line that runs no command: the help, the version, or a mistake.
struct Answer {
  int status = kOk;
  std::string text;  // for standard output (status 0) or standard error
};

// The language column for a `--lang` code (de, en, pl, ru, cs, tr, th, el),
// 0 for any other.
std::size_t LanguageOfCode(const std::string& code);
// The column for a locale name such as "pl_PL" or "el": its language when the
// tool speaks it, English otherwise.
std::size_t LanguageOfLocale(const std::string& localeName);

// Reads the arguments (the program's name first). `systemLanguage` is the
// column to speak when no --lang is given.
std::variant<Request, Answer> ParseCommandLine(const QStringList& arguments, std::size_t systemLanguage);

// "10m", "90s", "1h", "45" (seconds); nullopt for anything else.
std::optional<std::int64_t> ParseDuration(const std::string& text);

// What a command needs around it.
struct Environment {
  platform::SerialPort& port;
  platform::Scheduler& scheduler;
  platform::Clock& clock;
  platform::Locale& locale;
  platform::Files& files;
  // Lets the program's events run until `done` holds (true), `limitMs` of the
  // scheduler's time pass or, when `interruptible`, the user interrupts (false).
  std::function<bool(const std::function<bool()>& done, std::int64_t limitMs, bool interruptible)> wait;
  // Asks the question on the terminal and returns the answer typed; nullopt
  // (and no question) when no one is at a terminal.
  std::function<std::optional<std::string>(const std::string& question)> askTerminal;
  std::ostream& out;
  std::ostream& err;
  // Whether the user has interrupted (Ctrl+C); none: no one can.
  std::function<bool()> interrupted = nullptr;
};

// Runs the command and returns its exit status.
int Run(const Request& request, Environment& environment);

}  // namespace tavu::cli
