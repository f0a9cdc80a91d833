// tavu-cli on the real serial path: the program itself, through QSerialPort,
// against tavu-sim on a pseudo-terminal: read, compare, write, a file of the
// other generation refused, a port that is not there, many runs in a row on
// one controller, and a save on a disk that fills.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

struct Result {
  int status = -1;
  QString out;
  QString err;
};

// Runs tavu-cli with no terminal on its input, as a script does; `inChild`
// runs in the child process before the program starts.
Result RunCli(const QStringList& arguments, const std::function<void()>& inChild = {}) {
  QProcess cli;
  cli.setStandardInputFile(QProcess::nullDevice());
  if (inChild) cli.setChildProcessModifier(inChild);
  cli.start(QStringLiteral(TAVU_CLI_PROGRAM), arguments + QStringList{QStringLiteral("--lang"), QStringLiteral("en")});
  if (!cli.waitForFinished(60'000)) cli.kill();
  return {cli.exitCode(), QString::fromUtf8(cli.readAllStandardOutput()), QString::fromUtf8(cli.readAllStandardError())};
}

class Simulator {
 public:
  explicit Simulator(const QString& firmware) {
    sim_.start(QStringLiteral(TAVU_SIM_PROGRAM), {QStringLiteral("--firmware"), firmware});
    if (!sim_.waitForStarted(5000)) return;
    QDeadlineTimer deadline(5000);
    while (!sim_.canReadLine() && !deadline.hasExpired()) sim_.waitForReadyRead(100);
    path = QString::fromLocal8Bit(sim_.readLine()).trimmed();
  }
  ~Simulator() {
    sim_.terminate();
    if (!sim_.waitForFinished(2000)) {
      sim_.kill();
      sim_.waitForFinished(2000);
    }
  }
  QString path;

 private:
  QProcess sim_;
};

}  // namespace

class CliSerialTest : public QObject {
  Q_OBJECT
 private slots:
  void readCompareAndWriteOverAPseudoTerminal();
  void aFileOfTheOtherGenerationIsRefused();
  void aPortThatIsNotThereHasItsOwnStatus();
  void twentyRunsInARowOnOneController();
  void aSaveOnAFullDiskKeepsTheOldFileAndFails();

 private:
  QTemporaryDir dir_;
};

void CliSerialTest::readCompareAndWriteOverAPseudoTerminal() {
  Simulator sim(QStringLiteral("5.9.11"));
  QVERIFY2(sim.path.startsWith(QLatin1String("/dev/")), qPrintable(sim.path));
  const QString file = dir_.filePath(QStringLiteral("golf.tvu"));

  Result r = RunCli({QStringLiteral("read"), QStringLiteral("--port"), sim.path, QStringLiteral("-o"), file});
  QVERIFY2(r.status == 0, qPrintable(r.err));
  QCOMPARE(r.out, QStringLiteral("The controller's settings were saved to %1.\n").arg(file));
  QVERIFY(QFileInfo(file).size() > 1000);

  r = RunCli({QStringLiteral("compare"), QStringLiteral("--port"), sim.path, file});
  QVERIFY2(r.status == 0, qPrintable(r.err + r.out));
  QVERIFY(r.out.startsWith(QLatin1String("No differences")));

  r = RunCli({QStringLiteral("write"), QStringLiteral("--port"), sim.path, file});
  QVERIFY2(r.status == 0, qPrintable(r.err + r.out));
  QCOMPARE(r.out, QStringLiteral("Written and read back: the controller holds the settings of %1.\n").arg(file));
  QCOMPARE(r.err, QString());
}

void CliSerialTest::aFileOfTheOtherGenerationIsRefused() {
  const QString old = dir_.filePath(QStringLiteral("old.tvu"));
  {
    Simulator older(QStringLiteral("3.7.7"));
    const Result r = RunCli({QStringLiteral("read"), QStringLiteral("--port"), older.path, QStringLiteral("-o"), old});
    QVERIFY2(r.status == 0, qPrintable(r.err));
  }
  Simulator newer(QStringLiteral("5.9.11"));
  const Result r = RunCli({QStringLiteral("write"), QStringLiteral("--port"), newer.path, old});
  QCOMPARE(r.status, 9);
  QVERIFY2(r.err.startsWith(QLatin1String("This file was saved from a controller of the other generation (firmware "
                                          "3.07.07)")),
           qPrintable(r.err));
  QCOMPARE(r.out, QString());
}

void CliSerialTest::aPortThatIsNotThereHasItsOwnStatus() {
  const Result r = RunCli({QStringLiteral("info"), QStringLiteral("--port"), QStringLiteral("/dev/ttyTAVU-none")});
  QCOMPARE(r.status, 3);
  QVERIFY2(r.err.startsWith(QLatin1String("The port /dev/ttyTAVU-none does not exist.")), qPrintable(r.err));
}

// Each run ends while the controller answers its last poll; the next run must
// not take the rest of that reply for the answer to its greeting.
void CliSerialTest::twentyRunsInARowOnOneController() {
  Simulator sim(QStringLiteral("5.9.11"));
  QVERIFY2(sim.path.startsWith(QLatin1String("/dev/")), qPrintable(sim.path));
  for (int run = 1; run <= 20; ++run) {
    const Result r = RunCli({QStringLiteral("info"), QStringLiteral("--port"), sim.path});
    QVERIFY2(r.status == 0, qPrintable(QStringLiteral("run %1 exited %2: %3").arg(run).arg(r.status).arg(r.err)));
    QVERIFY2(r.out.startsWith(QLatin1String("Firmware: 5.09.11\n")), qPrintable(r.out));
  }
}

// A file-size limit fails the write past it with EFBIG, as a full disk does.
void CliSerialTest::aSaveOnAFullDiskKeepsTheOldFileAndFails() {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("good.tvu"));
  const QStringList read{QStringLiteral("read"), QStringLiteral("--port"), QStringLiteral("demo"), QStringLiteral("-o"),
                         file};
  Result r = RunCli(read);
  QVERIFY2(r.status == 0, qPrintable(r.err));
  QFile saved(file);
  QVERIFY(saved.open(QIODevice::ReadOnly));
  const QByteArray old = saved.readAll();
  saved.close();
  QVERIFY(old.size() > 1024);

  r = RunCli(read, [] {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  QCOMPARE(r.status, 10);
  QVERIFY2(r.err.startsWith(QStringLiteral("Cannot save %1: ").arg(file)), qPrintable(r.err));
  QCOMPARE(r.out, QString());
  QVERIFY(saved.open(QIODevice::ReadOnly));
  QCOMPARE(saved.readAll(), old);
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("good.tvu")});
}

QTEST_GUILESS_MAIN(CliSerialTest)
#include "cli_serial_test.moc"
