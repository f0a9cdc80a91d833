// Every fault a fitter can meet, in the state it strikes in, against the
// simulated controller in virtual time. Each row ends in a known message, a
// known link state, a window that is released and usable, and no file
// half-written; then the fault goes away and choosing the port again works.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/files/data_file.h"
#include "core/map/adaptation.h"
#include "sim/settings_block.h"
#include "sim_session.h"

namespace tavu {
namespace {

// kSaved and kLoaded are separate paths, so the half-file check looks only at the save's target.
constexpr const char* kSaved = "/data/auto.tvu";
constexpr const char* kLoaded = "/data/in.tvu";
// Start-up applies Polish: the link's time-out and the adaptation's texts are the Polish column's.
constexpr const char* kNoController = "Brak Sterownika";
// A save target still holding exactly this text is taken as untouched and is skipped by
// ExpectNoHalfFile.
const std::string kOldSave = "an older save";

// The step lambdas reach these members through the fixture reference, hence the public
// using-declarations.
class FaultMatrix : public testing::SimSession {
 public:
  // The rows' steps take the fixture as an argument.
  using SimSession::controller;
  using SimSession::FramesWith;
  using SimSession::port;
  using SimSession::Settled;
  using SimSession::tool;
  using SimSession::vp;

  // The tool and a fresh controller with this fault from the start; the port is not chosen yet.
  void Start(const std::string& fault) {
    // As in ConnectTest, the tool goes before the port and the port before the controller. The
    // dialogs are cleared by the row loop instead.
    tool.reset();
    port.reset();
    sim::Options options;
    ASSERT_TRUE(sim::ParseFault(fault, options)) << fault;
    controller = std::make_unique<sim::Controller>(options);
    port = std::make_unique<sim::SimulatedPort>(vp.scheduler, *controller);
    tool = std::make_unique<Tool>(vp.with(*port));
    tool->session().FormCreate();
  }
  void ChoosePort() { tool->session().zmien_port_COM(sim::kDemoPortName); }
  // Parses the fault into the running controller's options, so it strikes in whatever state the
  // link is in.
  void Strike(const std::string& fault) { ASSERT_TRUE(sim::ParseFault(fault, controller->options())) << fault; }
  // Connected and idle, with the fault still off.
  void Connected() {
    Start("none");
    ChoosePort();
    ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return tool->model().Polacz_switch.on; }, 10000));
    Settle();
  }
  // 30000 ms by default is the span every row gets to end its failure.
  void Run(std::int64_t ms = 30000) { vp.scheduler.advance(ms); }
  void ChooseFile(const std::string& path) { vp.dialogs.files.push_back(path); }
  // Built from the controller's current block, so a load of it changes nothing but still runs the
  // full upload.
  Bytes GoodFile() const { return EncodeDataFile(controller->settings(), "5.09.11", 42); }

  void ExpectReleased(const std::string& where) const {
    const auto& m = tool->model();
    EXPECT_TRUE(m.inputEnabled) << where;
    EXPECT_TRUE(m.Panel1Gora.enabled) << where;
    EXPECT_TRUE(m.tab_control.enabled) << where;
    EXPECT_TRUE(m.Pliki1.enabled && m.PortCOM.enabled && m.Jazyk.enabled) << where;
    // A released window has its top panel back in the button-face color as well as enabled.
    EXPECT_EQ(m.Panel1Gora.color, colors::kButtonFace) << where;
    // A stopped link keeps its slow flag; the next connect sets the pace again.
    if (m.Polacz_switch.on) {
      EXPECT_FALSE(tool->link().SlowTick()) << where;
    }
  }
  // No save left open, and the saved file is either the older one or whole.
  void ExpectNoHalfFile(const std::string& where) const {
    EXPECT_TRUE(vp.files.saving.empty()) << where;
    // Any content at kSaved other than the older save must decode as a whole 5.09.11 file. Other
    // paths and the untouched old file are skipped.
    for (const auto& [path, bytes] : vp.files.files) {
      if (path != kSaved || bytes == BytesOf(kOldSave)) continue;
      const auto image = DecodeDataFile(bytes, "5.09.11");
      EXPECT_TRUE(image.has_value()) << where << ": a cut save";
    }
  }
};

// One fault in one state, the exact dialogs it must produce, and whether the link survives it.
struct Row {
  const char* fault;
  const char* strikes;
  std::function<void(FaultMatrix&)> run;  // sets the fault where it strikes and lets time pass
  std::vector<std::string> messages;      // exactly these, in order
  bool linkUp;                            // still connected and polling at the end
};

TEST_F(FaultMatrix, EveryFaultEndsInAMessageAndAUsableWindow) {
  using F = FaultMatrix;
  // A reply too short to read: the window keeps what it showed, and says so.
  const auto polish = [](std::size_t row) { return LanguageTable().Cell(row, lang_column::kPolish); };
  // Fills each port text's placeholders with "demo" and "7200".
  const auto onPort = [&](std::size_t row) { return FillPlaceholders(polish(row), {"demo", "7200"}); };
  const std::string busy = onPort(lang_row::kPortBusy);
  const std::string denied = onPort(lang_row::kPortDenied);
  const std::string rate = onPort(lang_row::kPortRateRefused);
  const std::string gone = onPort(lang_row::kPortGone);
  const std::string fileError = polish(lang_row::kDataFileError);
  const auto cannot = [&](std::size_t row, const std::string& file, const std::string& reason) {
    return FillPlaceholders(polish(row), {file, reason});
  };
  const std::string shortSettings = polish(lang_row::kShortSettings);
  const std::string shortService = polish(lang_row::kShortService);
  const std::string shortLive = polish(lang_row::kShortLive);
  // A setting as the settings tab sends it: a command that expects its own echo.
  const auto command = [](F& f) {
    f.tool->link().CommandAttempts = 5;
    f.tool->link().QueueCommand({0x13, 0x02});
  };
  // The fault is on from the start, so it strikes the first exchange after the port is chosen.
  const auto atGreeting = [](const char* fault) {
    return [fault](F& f) {
      f.Start(fault);
      f.ChoosePort();
      f.Run();
    };
  };
  // Connects cleanly, then strikes while only polls are running.
  const auto whilePolling = [](const char* fault) {
    return [fault](F& f) {
      f.Connected();
      f.Strike(fault);
      f.Run();
    };
  };
  // Strikes first and queues the command after, so the command meets the fault.
  const auto onCommand = [command](const char* fault) {
    return [fault, command](F& f) {
      f.Connected();
      f.Strike(fault);
      command(f);
      f.Run();
    };
  };
  // ... and the command reached the controller whole, whatever the line did to the bytes.
  const auto onCommandArriving = [onCommand](const char* fault) {
    return [run = onCommand(fault)](F& f) {
      run(f);
      const auto frames = f.FramesWith(0x13);
      // The size check guards b[2]. Any 0x13 frame carrying 0x02 counts as arrived.
      EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const Bytes& b) { return b.size() > 2 && b[2] == 0x02; }))
          << "the setting's command never reached the controller";
    };
  };
  // The fault is struck after the save click, so it hits the save's read of the block.
  const auto duringSave = [](const char* fault) {
    return [fault](F& f) {
      f.Connected();
      f.vp.files.files[kSaved] = BytesOf(kOldSave);
      f.ChooseFile(kSaved);
      f.tool->dataFile().Zapis1Click();
      f.Strike(fault);
      f.Run();
    };
  };
  // The file is built inside the row, after Connected, because GoodFile needs the connected
  // controller's block.
  const auto load = [](std::function<Bytes(F&)> file) {
    return [file](F& f) {
      f.Connected();
      f.vp.files.files[kLoaded] = file(f);
      f.ChooseFile(kLoaded);
      f.tool->dataFile().Odczyt1Click();
      f.Run();
    };
  };
  // The failure flags are set before the click, so the save's write meets them.
  const auto saveFails = [](std::function<void(testing::MemoryFiles&)> fail) {
    return [fail](F& f) {
      f.Connected();
      f.vp.files.files[kSaved] = BytesOf(kOldSave);
      fail(f.vp.files);
      f.ChooseFile(kSaved);
      f.tool->dataFile().Zapis1Click();
      f.Run();
    };
  };

  const Row rows[] = {
      {"silence", "greeting", atGreeting("silence"), {kNoController}, false},
      {"silence", "the pause after the greeting", [](F& f) {
         f.Start("none");
         f.ChoosePort();
         // Waits for the connect-complete state, then strikes in the pause before polling starts.
         ASSERT_TRUE(f.vp.scheduler.advanceUntil(
             [&] { return f.tool->link().LinkState() == link_state::kConnectComplete; }, 10000));
         f.Strike("silence");
         f.Run();
       }, {kNoController}, false},
      {"silence", "polling", whilePolling("silence"), {kNoController}, false},
      {"silence", "a setting's command", onCommand("silence"), {kNoController}, false},
      {"delay", "polling", whilePolling("delay"), {kNoController}, false},
      {"truncated", "greeting", atGreeting("truncated"), {kNoController}, false},
      {"truncated", "polling", whilePolling("truncated"), {kNoController}, false},
      {"overlong", "greeting", atGreeting("overlong"), {kNoController}, false},
      {"overlong", "polling", whilePolling("overlong"), {kNoController}, false},
      {"garbage", "greeting", atGreeting("garbage"), {kNoController}, false},
      {"garbage", "polling", whilePolling("garbage"), {polish(lang_row::kInitError), kNoController}, false},
      {"wrong-echo", "a setting's command", onCommand("wrong-echo"), {polish(lang_row::kAttemptsOut)}, false},
      {"noise", "polling", whilePolling("noise"), {}, true},
      {"noise", "a setting's command", onCommandArriving("noise"), {}, true},
      {"chunks=1", "a setting's command", onCommandArriving("chunks=1"), {}, true},
      {"drop-mid-reply", "greeting (the retry connects)", atGreeting("drop-mid-reply"), {}, true},
      {"drop-mid-reply", "polling, mid-reply", whilePolling("drop-mid-reply"), {kNoController}, false},
      {"cable-pulled", "greeting", atGreeting("cable-pulled"),
       {gone}, false},
      {"cable-pulled", "polling", whilePolling("cable-pulled"), {gone}, false},
      {"port-busy", "opening the port", atGreeting("port-busy"), {busy}, false},
      {"permission-denied", "opening the port", atGreeting("permission-denied"), {denied}, false},
      {"refused-rate", "setting the line", atGreeting("refused-rate"), {rate}, false},
      {"unknown-firmware", "greeting", atGreeting("unknown-firmware"), {FillPlaceholders(polish(lang_row::kUnknownFirmware), {"3.7.8"})}, false},
      {"short-settings", "greeting", atGreeting("short-settings"), {shortSettings}, true},
      {"short-settings", "a settings read", [](F& f) {
         f.Connected();
         f.Strike("short-settings");
         f.tool->link().CommandAttempts = 5;
         // A bare settings read, queued with five attempts, meets the short reply.
         f.tool->link().QueueCommand({0x66, 0x00});
         f.Run();
       }, {shortSettings}, true},
      // Told once a connection, not on every poll.
      {"short-live", "polling", whilePolling("short-live"), {shortLive}, true},
      {"short-service", "the connect stamp", atGreeting("short-service"), {shortService}, true},
      {"short-service", "setting the next service", [](F& f) {
         f.Connected();
         f.Strike("short-service");
         // Sets a value on za_godz, then presses the button that sends it to the controller.
         f.tool->model().za_godz.value = 100;
         f.tool->service().Ustaw_Click("Ustaw_przeglad_Button");
         f.Run();
       }, {shortService}, true},
      {"wrong header", "loading a data file", load([](F&) { return BytesOf("hello"); }), {fileError}, true},
      {"too short", "loading a data file", load([](F& f) {
         Bytes b = f.GoodFile();
         // 24 bytes: the same cut the data file test calls ending inside the keys.
         b.resize(24);
         return b;
       }), {fileError}, true},
      {"truncated image", "loading a data file", load([](F& f) {
         Bytes b = f.GoodFile();
         b.resize(b.size() / 2);
         return b;
       }), {fileError}, true},
      {"unreadable", "loading a data file", [](F& f) {
         f.Connected();
         // The read fails with this text, which the message must then carry.
         f.vp.files.failRead = "Permission denied";
         f.ChooseFile(kLoaded);
         f.tool->dataFile().Odczyt1Click();
         f.Run();
       }, {cannot(lang_row::kCannotRead, kLoaded, "Permission denied")}, true},
      {"disk full", "writing a save", saveFails([](testing::MemoryFiles& files) { files.failWriteAfter = 100; }),
       {cannot(lang_row::kCannotSave, kSaved, "No space left on device")}, true},
      {"read-only folder", "writing a save", saveFails([](testing::MemoryFiles& files) {
         files.failCreate = true;
         // The failure text is set with the create failure, and the message must name it.
         files.failure = "Read-only file system";
       }), {cannot(lang_row::kCannotSave, kSaved, "Read-only file system")}, true},
      {"silence", "a save's read", duringSave("silence"), {kNoController}, false},
      {"cable-pulled", "a save's read", duringSave("cable-pulled"), {gone}, false},
      // The old file stays as it was: a cut block would make a file no load accepts.
      {"short-settings", "a save's read", duringSave("short-settings"), {shortSettings, fileError}, true},
      {"silence", "a data-file upload", [](F& f) {
         f.Connected();
         f.vp.files.files[kLoaded] = f.GoodFile();
         f.ChooseFile(kLoaded);
         f.tool->dataFile().Odczyt1Click();
         // Struck after the load click, so the fault meets the upload itself.
         f.Strike("silence");
         f.Run();
       }, {kNoController}, false},
      {"silence", "a map write", [](F& f) {
         f.Connected();
         f.Strike("silence");
         // A mouse-up on the map and a spin click queue a map write, which meets the silence.
         f.tool->mapEditors().PaintBox1MouseUp();
         f.tool->mapEditors().AbSpinButton1UpClick();
         f.Run();
       }, {kNoController}, false},
      {"drop-mid-reply", "a map write", [](F& f) {
         f.Connected();
         f.Strike("drop-mid-reply");
         f.tool->mapEditors().PaintBox1MouseUp();
         f.tool->mapEditors().AbSpinButton1UpClick();
         f.Run();
       }, {kNoController}, false},
      {"silence", "an adaptation", [](F& f) {
         f.Connected();
         const auto& m = f.tool->model();
         // The adaptation is only started once water temperature reaches 50 and RPM is at least 1,
         // within 200000 ms.
         ASSERT_TRUE(f.vp.scheduler.advanceUntil([&] { return m.TempWoda.value >= 50 && m.RPM_Edit.value >= 1; },
                                                 200000));
         f.tool->adaptation().Button_startClick();
         // Waits for state 5 so the silence strikes an adaptation already in progress.
         ASSERT_TRUE(f.vp.scheduler.advanceUntil([&] { return f.tool->adaptationData().AdaptationState == 5; },
                                                 400000));
         f.Strike("silence");
         f.Run();
         // The dropped link must leave the adaptation at -1 with its timer stopped.
         EXPECT_EQ(f.tool->adaptationData().AdaptationState, -1);
         EXPECT_FALSE(f.tool->adaptation().Adaptacja_Timer().isActive());
       }, {kNoController}, false},
  };

  for (const Row& row : rows) {
    const std::string where = std::string(row.fault) + " in " + row.strikes;
    SCOPED_TRACE(where);
    // Dialogs and files are reset per row so that each row's checks see only its own traffic.
    vp.dialogs.messages.clear();
    vp.dialogs.severities.clear();
    vp.files = {};
    row.run(*this);
    // Exact list, in order: a missing or extra dialog fails the row.
    EXPECT_EQ(vp.dialogs.messages, row.messages);
    // A fault is told as a warning or an error, never as news.
    for (const platform::Severity severity : vp.dialogs.severities)
      EXPECT_NE(severity, platform::Severity::Information);
    const auto& m = tool->model();
    if (row.linkUp) {
      EXPECT_TRUE(m.Polacz_switch.on);
      EXPECT_TRUE(vp.scheduler.advanceUntil([&] { return Settled(); }, 20000)) << tool->link().LinkState();
    } else {
      EXPECT_FALSE(m.Polacz_switch.on);
      // A dropped link must end fully down: no state, the port closed, nothing in flight.
      EXPECT_EQ(tool->link().LinkState(), link_state::kNone);
      EXPECT_FALSE(port->isOpen());
      EXPECT_TRUE(tool->link().Queue().current.empty());
    }
    ExpectReleased(where);
    ExpectNoHalfFile(where);

    // The fault goes; the fitter chooses the port again and works on.
    controller->options().fault = sim::Fault::None;
    // chunkSize 0 undoes chunks=1, so the recovery runs on a clean line.
    controller->options().chunkSize = 0;
    vp.files = {};
    vp.dialogs.messages.clear();
    // Only rows whose link dropped choose the port again. Rows still linked must simply settle.
    if (!row.linkUp) ChoosePort();
    EXPECT_TRUE(vp.scheduler.advanceUntil([&] { return m.Polacz_switch.on && Settled(); }, 20000)) << where;
    // Recovery must be silent: any dialog here fails the row.
    EXPECT_TRUE(vp.dialogs.messages.empty()) << vp.dialogs.messages.front();
    ExpectReleased(where + ", after");
  }
}

}  // namespace
}  // namespace tavu
