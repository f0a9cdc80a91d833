// The real serial path: QSerialPort and Qt timers against tavu-sim on a
// pseudo-terminal, through the whole tool.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "adapters/qt_scheduler.h"
#include "adapters/qt_serial_port.h"
#include "core/tool.h"
#include "virtual_platform.h"

namespace {

// Passes everything to the real port and counts what crosses it.
class CountingPort final : public tavu::platform::SerialPort {
 public:
  explicit CountingPort(tavu::platform::SerialPort& inner) : inner_(inner) {
    inner_.setReceiveHandler([this](std::size_t n) { notifyReceived(n); });
  }
  ~CountingPort() override { inner_.setReceiveHandler(nullptr); }

  std::optional<std::vector<std::string>> availablePorts() override { return inner_.availablePorts(); }
  bool open(const std::string& name) override { return inner_.open(name); }
  void close() override { inner_.close(); }
  bool isOpen() const override { return inner_.isOpen(); }
  bool configure(const tavu::platform::LineSettings& s) override { return inner_.configure(s); }
  void write(const tavu::Bytes& piece) override {
    // The pieces of one frame are written with a pause between them.
    if (!afterPause_) ++frames;
    afterPause_ = false;
    inner_.write(piece);
  }
  void pause(int ms) override {
    afterPause_ = true;
    inner_.pause(ms);
  }
  std::size_t bytesAvailable() override { return inner_.bytesAvailable(); }
  tavu::Bytes read(std::size_t count) override {
    tavu::Bytes bytes = inner_.read(count);
    received += bytes.size();
    return bytes;
  }
  void discardInput() override { inner_.discardInput(); }
  void clearError() override { inner_.clearError(); }
  tavu::platform::PortFailure failure() const override { return inner_.failure(); }
  std::string failureDetail() const override { return inner_.failureDetail(); }

  int frames = 0;
  std::size_t received = 0;

 private:
  tavu::platform::SerialPort& inner_;
  bool afterPause_ = false;
};

// The one message of a link whose terminal went away: the device named gone
// when the system reported the hang-up before the reply time-out, else the
// time-out's (the real port cannot tell a silent line from a closed one then).
bool ToldTheDrop(const std::vector<std::string>& messages, const tavu::LanguageTable& texts, const QString& port) {
  const std::string gone = tavu::FillPlaceholders(texts.Text(tavu::lang_row::kPortGone), {port.toStdString()});
  return messages == std::vector<std::string>{gone} ||
         messages == std::vector<std::string>{texts.Text(tavu::lang_row::kNoController)};
}

bool RunUntil(const std::function<bool()>& done, QDeadlineTimer deadline) {
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

}  // namespace

class SerialLinkTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup();
  void connectsAndPollsOverAPseudoTerminal();
  void pulledCableDropsTheLink();
  void dataFileAndShortUploadOverAPseudoTerminal();
  void droppedTerminalTimesOutAndTheNewOneConnects();
  void droppedTerminalComesBackUnderItsNameAndTheToolReconnects();

 private:
  // Starts tavu-sim with `arguments`; true once it named its terminal (path_),
  // else simError_ says why.
  bool startSim(const QStringList& arguments = {});

  QProcess sim_;
  QString path_;
  QString simError_;
};

bool SerialLinkTest::startSim(const QStringList& arguments) {
  sim_.start(QStringLiteral(TAVU_SIM_PROGRAM), arguments);
  if (!sim_.waitForStarted(5000)) {
    simError_ = sim_.errorString();
    return false;
  }
  QDeadlineTimer deadline(5000);
  while (!sim_.canReadLine() && !deadline.hasExpired()) sim_.waitForReadyRead(100);
  path_ = QString::fromLocal8Bit(sim_.readLine()).trimmed();
  simError_ = QStringLiteral("tavu-sim printed \"%1\", no terminal").arg(path_);
  return path_.startsWith(QLatin1String("/dev/"));
}

void SerialLinkTest::cleanup() {
  if (sim_.state() != QProcess::NotRunning) {
    sim_.terminate();
    if (!sim_.waitForFinished(2000)) {
      sim_.kill();
      sim_.waitForFinished(2000);
    }
  }
}

struct RealLink {
  tavu::adapters::QtSerialPort serial;
  CountingPort port{serial};
  tavu::adapters::QtScheduler scheduler;
  tavu::testing::ScriptedDialogs dialogs;
  tavu::testing::MemoryStore settings;
  tavu::testing::FixedClock clock;
  tavu::platform::FixedLocale locale = tavu::platform::FixedLocale::Polish();
  tavu::testing::RecordingLinks links;
  tavu::testing::FixedScreen screen;
  tavu::testing::MemoryFiles files;
  tavu::platform::Platform view{port, scheduler, dialogs, settings, clock, locale, links, screen, files};
  tavu::Tool tool{view};

  const char* firstMessage() const { return dialogs.messages.empty() ? "" : dialogs.messages.front().c_str(); }
  bool connected() { return tool.model().StatusBar1[0].text.starts_with("TAVU ver. 5.09.11"); }
};

void SerialLinkTest::connectsAndPollsOverAPseudoTerminal() {
  QVERIFY2(startSim(), qPrintable(simError_));
  RealLink link;
  link.tool.session().FormCreate();
  link.tool.session().zmien_port_COM(path_.toStdString());
  QVERIFY2(link.serial.isOpen(), link.serial.failureDetail().c_str());

  const QDeadlineTimer deadline(30'000);
  QVERIFY2(RunUntil([&] { return link.connected() || !link.dialogs.messages.empty(); }, deadline),
           qPrintable(QString::fromStdString(link.tool.model().StatusBar1[0].text)));
  QVERIFY2(link.dialogs.messages.empty(), link.firstMessage());
  QVERIFY(link.connected());

  // Twenty complete polls: every frame after the next one means the last reply came in.
  const int start = link.port.frames;
  QVERIFY(RunUntil([&] { return link.port.frames >= start + 21 || !link.dialogs.messages.empty(); }, deadline));
  QVERIFY2(link.dialogs.messages.empty(), link.firstMessage());
  QVERIFY(link.connected());
  QVERIFY(link.port.received > 20 * 4u);
  QVERIFY(link.tool.model().Polacz_switch.on);

  link.tool.session().FormClose();
  QVERIFY(!link.serial.isOpen());
  QCOMPARE(link.settings.values["ComPort1/Port"], path_.toStdString());
}

void SerialLinkTest::pulledCableDropsTheLink() {
  QVERIFY2(startSim(), qPrintable(simError_));
  RealLink link;
  link.tool.session().FormCreate();
  link.tool.session().zmien_port_COM(path_.toStdString());
  const QDeadlineTimer deadline(30'000);
  QVERIFY(RunUntil([&] { return link.tool.model().Polacz_switch.on; }, deadline));  // polling

  // The other end goes away: the port errors, the reply never comes, the link
  // drops at its time-out, and nothing else happens.
  sim_.kill();
  sim_.waitForFinished(2000);
  QVERIFY(RunUntil([&] { return !link.dialogs.messages.empty(); }, deadline));
  QVERIFY2(ToldTheDrop(link.dialogs.messages, link.tool.texts(), path_), link.firstMessage());
  QVERIFY(!link.tool.model().Polacz_switch.on);
  QVERIFY(!link.serial.isOpen());
}

void SerialLinkTest::dataFileAndShortUploadOverAPseudoTerminal() {
  QVERIFY2(startSim(), qPrintable(simError_));
  RealLink link;
  link.tool.session().FormCreate();
  link.tool.session().zmien_port_COM(path_.toStdString());
  const QDeadlineTimer deadline(60'000);
  QVERIFY(RunUntil([&] { return link.tool.model().Polacz_switch.on; }, deadline));
  const auto idle = [&] {
    const auto& q = link.tool.link().Queue();
    return q.current.empty() && q.next.empty() && q.afterNext.empty() && link.tool.link().WaitingCount() == 0 && link.tool.model().inputEnabled &&
           link.tool.link().LastCommandByte == -1;
  };

  // Saved, then loaded back: the whole 554-byte upload crosses the line in pieces.
  link.dialogs.files.push_back(std::string("/data/auto"));
  link.tool.dataFile().Zapis1Click();
  QVERIFY(RunUntil([&] { return link.files.files.count("/data/auto.tvu") == 1; }, deadline));
  link.dialogs.files.push_back(std::string("/data/auto.tvu"));
  link.tool.dataFile().Odczyt1Click();
  QVERIFY(RunUntil(idle, deadline));
  QVERIFY2(link.dialogs.messages.empty(), link.firstMessage());

  // An upload shorter than the block is answered once the line goes quiet.
  tavu::Bytes upload{0x1A, 1, 2, 3, 4, 5, 6, 7, 8};
  link.tool.link().CommandAttempts = 5;
  link.tool.link().QueueCommand(upload, {0x66, 0x00});
  QVERIFY(RunUntil(idle, deadline));
  QVERIFY2(link.dialogs.messages.empty(), link.firstMessage());
  QCOMPARE(link.tool.link().SettingsImage[21], static_cast<std::uint8_t>(1));
  QVERIFY(link.tool.model().Polacz_switch.on);
  link.tool.session().FormClose();
}

void SerialLinkTest::droppedTerminalTimesOutAndTheNewOneConnects() {
  QVERIFY2(startSim({QStringLiteral("--fault"), QStringLiteral("drop-mid-reply")}), qPrintable(simError_));
  RealLink link;
  link.tool.session().FormCreate();
  link.tool.session().zmien_port_COM(path_.toStdString());
  const QDeadlineTimer deadline(30'000);
  QVERIFY(RunUntil([&] { return link.tool.model().Polacz_switch.on; }, deadline));

  // A few polls in, the terminal goes away half-way through a reply and a new one
  // comes up under a new path: the link ends in its time-out with the window free.
  QVERIFY(RunUntil([&] { return !link.dialogs.messages.empty(); }, deadline));
  QVERIFY2(ToldTheDrop(link.dialogs.messages, link.tool.texts(), path_), link.firstMessage());
  QVERIFY(!link.tool.model().Polacz_switch.on);
  QVERIFY(!link.serial.isOpen());
  QVERIFY(link.tool.model().inputEnabled);
  QVERIFY(RunUntil([&] { return sim_.canReadLine(); }, deadline));
  const QString next = QString::fromLocal8Bit(sim_.readLine()).trimmed();
  QVERIFY2(next.startsWith(QLatin1String("/dev/")) && next != path_, qPrintable(next));

  // Choosing the port again connects and polls.
  link.dialogs.messages.clear();
  link.tool.session().zmien_port_COM(next.toStdString());
  QVERIFY(RunUntil([&] { return link.tool.model().Polacz_switch.on || !link.dialogs.messages.empty(); }, deadline));
  QVERIFY2(link.dialogs.messages.empty(), link.firstMessage());
  const int start = link.port.frames;
  QVERIFY(RunUntil([&] { return link.port.frames >= start + 5 || !link.dialogs.messages.empty(); }, deadline));
  QVERIFY2(link.dialogs.messages.empty(), link.firstMessage());
  QVERIFY(link.connected());
  link.tool.session().FormClose();
}

void SerialLinkTest::droppedTerminalComesBackUnderItsNameAndTheToolReconnects() {
  QVERIFY2(startSim({QStringLiteral("--fault"), QStringLiteral("drop-mid-reply")}), qPrintable(simError_));
  // The tool knows the port by a name that stays while the device behind it
  // changes, as udev's /dev/serial/by-id/ links do for an adapter plugged in
  // again: here a link that the test points at the new terminal.
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString name = dir.filePath(QStringLiteral("ttyTAVU"));
  QVERIFY(QFile::link(path_, name));

  RealLink link;
  link.settings.values["Reconnect/Auto"] = "1";
  link.tool.session().FormCreate();
  QVERIFY(link.tool.session().reconnect().Enabled());
  link.tool.session().zmien_port_COM(name.toStdString());
  const QDeadlineTimer deadline(40'000);
  QVERIFY2(RunUntil([&] { return link.connected() || !link.dialogs.messages.empty(); }, deadline), link.firstMessage());
  QVERIFY2(link.dialogs.messages.empty(), link.firstMessage());

  // The terminal goes half-way through a reply; the time-out's message does not
  // hold up the watch, which tries the name while nothing answers behind it.
  QVERIFY(RunUntil([&] { return !link.dialogs.messages.empty(); }, deadline));
  QVERIFY2(ToldTheDrop(link.dialogs.messages, link.tool.texts(), name), link.firstMessage());
  QVERIFY(link.tool.session().reconnect().Watching());
  QVERIFY(link.tool.model().Lacz_ponownie_status.visible);
  QVERIFY(RunUntil([&] { return sim_.canReadLine(); }, deadline));
  const QString next = QString::fromLocal8Bit(sim_.readLine()).trimmed();
  QVERIFY2(next.startsWith(QLatin1String("/dev/")) && next != path_, qPrintable(next));
  QVERIFY(QFile::remove(name));
  QVERIFY(QFile::link(next, name));

  // The name is back: the tool greets the controller there and polls.
  QVERIFY(RunUntil([&] { return link.connected() && !link.tool.session().reconnect().Watching(); }, deadline));
  const int start = link.port.frames;
  QVERIFY(RunUntil([&] { return link.port.frames >= start + 5 || link.dialogs.messages.size() > 1; }, deadline));
  QCOMPARE(link.dialogs.messages.size(), std::size_t{1});
  QVERIFY(link.tool.model().Polacz_switch.on);
  QVERIFY(!link.tool.model().Lacz_ponownie_status.visible);
  link.tool.session().FormClose();
}

QTEST_GUILESS_MAIN(SerialLinkTest)
#include "serial_link_test.moc"
