// tavu-cli on the real serial path: the program itself, through QSerialPort,
// against tavu-sim on a pseudo-terminal: read, compare, write, a file of the
// other generation refused, and a port that is not there.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Result {
  int status = -1;
  QString out;
  QString err;
};

// Runs tavu-cli with no terminal on its input, as a script does.
Result RunCli(const QStringList& arguments) {
  QProcess cli;
  cli.setStandardInputFile(QProcess::nullDevice());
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

QTEST_GUILESS_MAIN(CliSerialTest)
#include "cli_serial_test.moc"
