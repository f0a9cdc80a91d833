// tavu-cli: the service tool on the command line. Builds the Qt adapters that
// need no window (and the simulated controller behind the port "demo"), runs one
// command on the Qt event loop and exits with its status.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLocale>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "adapters/port_router.h"
#include "adapters/qt_clock.h"
#include "adapters/qt_files.h"
#include "adapters/qt_locale.h"
#include "adapters/qt_scheduler.h"
#include "adapters/qt_serial_port.h"
#include "cli/cli.h"
#include "sim/simulated_port.h"

#ifdef Q_OS_WIN
#include <io.h>
#define TAVU_ISATTY _isatty
#define TAVU_FILENO _fileno
#else
#include <unistd.h>
#define TAVU_ISATTY isatty
#define TAVU_FILENO fileno
#endif

namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

// Runs the event loop until `done` holds, the time is up or, when it may be,
// Ctrl+C.
bool Wait(const std::function<bool()>& done, std::int64_t limitMs, bool interruptible) {
  if (done()) return true;
  const QDeadlineTimer deadline(limitMs);
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (done() || (interruptible && interrupted) || deadline.hasExpired()) loop.quit();
  });
  check.start(20);
  loop.exec();
  return done();
}

// The question on the terminal, when there is one to answer it.
std::optional<std::string> AskTerminal(const std::string& prompt) {
  if (!TAVU_ISATTY(TAVU_FILENO(stdin))) return std::nullopt;
  std::cerr << prompt << ' ' << std::flush;
  std::string answer;
  if (!std::getline(std::cin, answer)) return std::string();
  return answer;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tavu-cli"));
  QCoreApplication::setOrganizationName(QStringLiteral("TAVU"));
  QCoreApplication::setApplicationVersion(QStringLiteral(TAVU_VERSION));

  const auto parsed =
      tavu::cli::ParseCommandLine(QCoreApplication::arguments(), tavu::cli::LanguageOfLocale(QLocale::system().name().toStdString()));
  if (const auto* answer = std::get_if<tavu::cli::Answer>(&parsed)) {
    (answer->status == 0 ? std::cout : std::cerr) << answer->text << (answer->status == 0 ? "" : "\n");
    return answer->status;
  }
  const auto& request = std::get<tavu::cli::Request>(parsed);
  // Live data and a recording run until Ctrl+C, which ends them as the time would.
  if (request.command == tavu::cli::Command::Record || request.command == tavu::cli::Command::Live) {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
  }

  tavu::adapters::QtScheduler scheduler;
  tavu::adapters::QtSerialPort serial;
  std::unique_ptr<tavu::sim::Controller> demoController;
  std::unique_ptr<tavu::sim::SimulatedPort> demoPort;
  if (request.port == tavu::sim::kDemoPortName) {
    tavu::sim::Options demo = request.demo;
    demo.keepFramesSeen = false;  // `live` and `record` may run for days
    demoController = std::make_unique<tavu::sim::Controller>(demo);
    demoPort = std::make_unique<tavu::sim::SimulatedPort>(scheduler, *demoController);
    demoPort->keepWrites(false);
  }
  tavu::adapters::PortRouter port(serial, demoPort.get(), tavu::sim::kDemoPortName);
  tavu::adapters::QtClock clock;
  tavu::adapters::QtLocale locale;
  tavu::adapters::QtFiles files;
  tavu::cli::Environment environment{
      port, scheduler, clock, locale, files, Wait, AskTerminal, std::cout, std::cerr, [] { return interrupted != 0; }};
  return tavu::cli::Run(request, environment);
}
