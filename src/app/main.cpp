// The TAVU service tool: builds the Qt adapters, the tool and its window, and
// runs the event loop.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

#include "app/tool_app.h"
#include "sim/car_file.h"
#include "sim/controller.h"
#include "sim/simulated_port.h"
#include "ui/instruments/instrument_accessibility.h"

namespace {

using Options = tavu::app::ToolOptions;

// Parses the command line; exits for --help, --version and bad options.
Options ParseCommandLine(const QApplication& app) {
  // Every option is declared before process(), which handles --help and --version itself and
  // rejects unknown options.
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Service tool for TAVU gas-injection controllers."));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption port(QStringLiteral("port"),
                                QStringLiteral("Connect at start to the serial port NAME (ttyUSB0, COM3, /dev/pts/7)."),
                                QStringLiteral("NAME"));
  const QCommandLineOption demo(QStringLiteral("demo"),
                                QStringLiteral("Offer a built-in simulated controller as the port \"%1\" and connect "
                                               "to it.")
                                    .arg(QString::fromLatin1(tavu::sim::kDemoPortName)));
  // This defaults to 5.9.11, so the version check below passes when the option is absent.
  const QCommandLineOption firmware(QStringLiteral("demo-firmware"),
                                    QStringLiteral("Firmware of the simulated controller: 3.7.7 or 5.9.11."),
                                    QStringLiteral("VERSION"), QStringLiteral("5.9.11"));
  const QCommandLineOption fault(QStringLiteral("demo-fault"),
                                 QStringLiteral("A fault of the simulated controller (silence, wrong-echo, "
                                                "chunks=N ...) or of its car (engine-off, cold-engine, "
                                                "map-out-of-range, p1-out-of-range, current-errors)."),
                                 QStringLiteral("NAME"));
  const QCommandLineOption view(QStringLiteral("view"),
                                QStringLiteral("Open the recording FILE (.csv) in the log viewer, with or without a "
                                               "controller."),
                                QStringLiteral("FILE"));
  const QCommandLineOption car(QStringLiteral("demo-car"),
                               QStringLiteral("The simulated controller's car from a car file (JSON)."),
                               QStringLiteral("FILE"));
  const QCommandLineOption drive(QStringLiteral("demo-drive"),
                                 QStringLiteral("The demo car drives its road cycle (with --demo-car)."));
  // This defaults to "1". The range check below reads the default too, and only an explicitly set
  // value needs a car file.
  const QCommandLineOption timeScale(QStringLiteral("demo-time-scale"),
                                     QStringLiteral("The demo car runs N times faster than the clock (with --demo-car)."),
                                     QStringLiteral("N"), QStringLiteral("1"));
  parser.addOptions({port, demo, firmware, fault, view, car, drive, timeScale});
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("A settings file (*.tvu) to compare with the controller once it is "
                                              "connected, or a recording (*.csv) to open in the log viewer."),
                               QStringLiteral("[FILE]"));
  parser.process(app);

  Options options;
  const QStringList files = parser.positionalArguments();
  // More than one positional file exits with status 2, like every other rejected option here.
  if (files.size() > 1) {
    std::fprintf(stderr, "Name one file, not %lld.\n", static_cast<long long>(files.size()));
    std::exit(2);
  }
  // --view is read first, so a .csv positional file replaces it.
  options.viewFile = parser.value(view);
  if (!files.isEmpty()) {
    // As the file manager hands it over: a recording opens in the log viewer,
    // anything else is a settings file to compare.
    const QFileInfo file(files.front());
    const QString path = QDir::toNativeSeparators(file.absoluteFilePath());
    // Only the suffix decides: "Log.CSV" opens in the viewer, while "a.txt" or a name without a
    // suffix becomes the compare file.
    if (file.suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0) {
      options.viewFile = path;
    } else {
      options.compareFile = path;
    }
  }
  options.port = parser.value(port);
  // Naming a demo firmware or fault implies --demo even without the flag; --demo-car sets it
  // further down.
  options.demo = parser.isSet(demo) || parser.isSet(firmware) || parser.isSet(fault);
  const QString version = parser.value(firmware);
  // This is checked even without the demo, since the default always passes.
  if (version != QLatin1String("3.7.7") && version != QLatin1String("5.9.11")) {
    std::fprintf(stderr, "Unknown demo firmware %s: use 3.7.7 or 5.9.11.\n", qPrintable(version));
    std::exit(2);
  }
  options.demoOptions.firmware = version.toStdString();
  // ParseFault is handed demoOptions to fill; a false return exits with status 2.
  if (parser.isSet(fault) && !tavu::sim::ParseFault(parser.value(fault).toStdString(), options.demoOptions)) {
    std::fprintf(stderr, "Unknown demo fault %s.\n", qPrintable(parser.value(fault)));
    std::exit(2);
  }
  if (parser.isSet(car)) {
    std::string error;
    // A car file that cannot be read leaves car empty, and its error text is printed.
    options.demoOptions.car = tavu::sim::ReadCarFile(parser.value(car).toStdString(), error);
    if (!options.demoOptions.car) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(2);
    }
    options.demo = true;
  }
  // --demo-drive is checked only after the car option is handled, since it needs the car.
  options.demoOptions.drive = parser.isSet(drive);
  if (options.demoOptions.drive && !options.demoOptions.car) {
    std::fprintf(stderr, "--demo-drive needs --demo-car FILE.\n");
    std::exit(2);
  }
  bool scaleRead = false;
  // toInt's flag catches text such as "fast"; "0" and "1001" fail the range.
  options.demoOptions.timeScale = parser.value(timeScale).toInt(&scaleRead);
  if (!scaleRead || options.demoOptions.timeScale < 1 || options.demoOptions.timeScale > 1000) {
    std::fprintf(stderr, "--demo-time-scale needs a whole number from 1 to 1000.\n");
    std::exit(2);
  }
  // isSet is tested here, not the value, because the default "1" must not demand a car file.
  if (parser.isSet(timeScale) && !options.demoOptions.car) {
    std::fprintf(stderr, "--demo-time-scale needs --demo-car FILE.\n");
    std::exit(2);
  }
  // A demo with no --port connects to the demo port at start; an explicit --port still wins, as in
  // --demo --port ttyUSB0.
  if (options.demo && options.port.isEmpty()) options.port = QString::fromLatin1(tavu::sim::kDemoPortName);
  return options;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The names and version are set before parsing, so --version, handled inside process(), has a
  // version to print.
  QApplication::setApplicationName(QStringLiteral("TAVU"));
  QApplication::setOrganizationName(QStringLiteral("TAVU"));
  QApplication::setApplicationVersion(QStringLiteral(TAVU_VERSION));
  const Options options = ParseCommandLine(app);
  tavu::ui::InstallInstrumentAccessibility();

  // The tool lives on main's stack until exec() returns and the event loop ends.
  tavu::app::ToolApp tool(options);
  tool.show();
  return app.exec();
}
