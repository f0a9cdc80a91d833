/*
 * Drives the link engine through a recording port and a virtual platform whose scheduler advances
 * time by hand, then checks what went out on the line, which hooks fired, which dialogs appeared
 * and which state name the engine reports. Each test clicks to connect, feeds controller bytes
 * through Answer, and advances the scheduler to reach the engine's ticks and reply timeouts. The
 * hooks only record their arguments, so handing a settings image, live frame or service block to
 * its decoder shows up as an entry in the matching vector. Frames are compared in plain form,
 * after PlainFrame has decoded each write.
 */
#include "core/link/link_engine.h"

#include "core/link/frame_observer.h"

#include <gtest/gtest.h>

#include "virtual_platform.h"
#include "wire_helpers.h"

namespace tavu {
namespace {

using testing::ControllerWire;
using testing::PlainFrame;
using testing::Reply;
using testing::SettingsReply;

// The two fixed frames of the line, as the controller expects them.
const Bytes kGreeting{0xAA, 0x66, 0x01, 0x11};
// In each fixed frame the last byte is the low byte of the sum of the bytes before it: 0xAA + 0x55
// + 0x01 = 0x100 gives 0x00, and 0xAA + 0x66 + 0x01 = 0x111 gives 0x11. The command frames
// expected below follow the same pattern.
const Bytes kPoll{0xAA, 0x55, 0x01, 0x00};

class LinkEngineTest : public ::testing::Test {
 protected:
  // The port name is set up front because the switch text "ttyUSB0 - ON" and the port failure
  // messages are built from it.
  LinkEngineTest() : link(vp.view, model, texts, Hooks()) { link.setPortName("ttyUSB0"); }

  // Each hook appends to or counts into a field of the fixture, so a test can check both what was
  // handed over and how many times.
  LinkHooks Hooks() {
    LinkHooks h;
    h.decodeSettings = [this](const Bytes& image) { settingsDecoded.push_back(image); };
    h.decodeLive = [this](const Bytes& reply) { liveDecoded.push_back(reply); };
    h.decodeService = [this](const Bytes& block) { serviceDecoded.push_back(block); };
    h.writeDataFile = [this] { ++dataFileWrites; };
    h.applyVariant = [this](const std::string& v) { variantsApplied.push_back(v); };
    h.afterEvent = [this] { ++afterEvents; };
    return h;
  }

  // The controller answers with `plain`, cut into chunks of the given sizes (the
  // rest in a last chunk).
  void Answer(const Bytes& plain, std::vector<std::size_t> chunks = {}) {
    // Each chunk passes through ControllerWire before the port receives it, so the engine sees
    // wire bytes while the test works in plain bytes. With a 60-byte reply and {2, 1}, the port
    // gets 2 bytes, then 1, then the remaining 57.
    std::size_t at = 0;
    for (auto n : chunks) {
      port.receive(ControllerWire(Bytes(plain.begin() + at, plain.begin() + at + n)));
      at += n;
    }
    // A tail is sent only when bytes remain, so sizes covering the whole reply add no empty chunk,
    // and an empty reply sends nothing at all.
    if (at < plain.size()) port.receive(ControllerWire(Bytes(plain.begin() + at, plain.end())));
  }

  std::vector<Bytes> Frames() const {
    std::vector<Bytes> frames;
    for (const auto& w : port.writes) frames.push_back(PlainFrame(w));
    return frames;
  }
  Bytes LastFrame() const { return PlainFrame(port.writes.back()); }

  // 1264 is the slow tick the engine runs while greeting. The reply alone leaves the state at
  // "T_C_start", and the next tick finishes the connect.
  void Connect(std::uint8_t a = 5, std::uint8_t b = 9, std::uint8_t c = 11) {
    link.polaczClick(true);
    Answer(SettingsReply(a, b, c));
    vp.scheduler.advance(1264);  // the connect completes on the next (slow) tick
    ASSERT_EQ(link.LinkState(), "count");
  }

  // Runs to the next request on the line; returns its plain frame.
  Bytes NextRequest() {
    // The wait is capped at 5000 units of scheduler time, so a request that never goes out fails
    // the expectation instead of hanging.
    const auto before = port.writes.size();
    EXPECT_TRUE(vp.scheduler.advanceUntil([&] { return port.writes.size() > before; }, 5000));
    return LastFrame();
  }

  // The port holds the inbox, the writes and the discards. The virtual platform is built over it,
  // so it must be declared first.
  testing::RecordingPort port;
  testing::VirtualPlatform vp{port};
  window::WindowModel model;
  LanguageTable texts;
  std::vector<Bytes> settingsDecoded, liveDecoded, serviceDecoded;
  std::vector<std::string> variantsApplied;
  int dataFileWrites = 0;
  int afterEvents = 0;  // the window's redraws the link asked for
  // Declared last because members are built in declaration order, and the constructor reads
  // vp.view, model and texts and runs Hooks(), which captures the recording fields.
  LinkEngine link;
};

TEST_F(LinkEngineTest, ConnectsToEachGeneration) {
  struct Case {
    std::uint8_t a, b, c;
    const char* variant;
    const char* panel;
  };
  // Both generations run through the same engine one after the other, so this also shows that a
  // second connect starts from a fresh greeting.
  for (const Case& c : {Case{3, 7, 7, "ver_1", "TAVU ver. 3.07.07"}, Case{5, 9, 11, "ver_2", "TAVU ver. 5.09.11"}}) {
    port.writes.clear();
    variantsApplied.clear();
    link.polaczClick(true);
    EXPECT_EQ(Frames(), std::vector<Bytes>{kGreeting});
    EXPECT_FALSE(model.inputEnabled);
    EXPECT_EQ(model.Panel1Gora.color, colors::kGray);
    // While greeting the tick slows to 1264, and after the connect it returns to 240.
    EXPECT_EQ(link.Tick().interval(), 1264);
    // The settings reply arrives as a 100-byte chunk plus the rest. The firmware shows in the
    // status bar as soon as the reply is whole, before the tick that completes the connect.
    Answer(SettingsReply(c.a, c.b, c.c), {100});
    EXPECT_EQ(link.LinkState(), "T_C_start");
    EXPECT_EQ(model.StatusBar1[0].text, c.panel);
    vp.scheduler.advance(1264);
    EXPECT_EQ(link.LinkState(), "count");
    EXPECT_EQ(link.ControllerVariant, c.variant);
    EXPECT_EQ(variantsApplied, std::vector<std::string>{c.variant});
    EXPECT_EQ(settingsDecoded.back(), SettingsReply(c.a, c.b, c.c));
    EXPECT_TRUE(model.Polacz_switch.on);
    EXPECT_EQ(model.Polacz_switch.onText, "ttyUSB0 - ON");
    EXPECT_TRUE(model.inputEnabled);
    EXPECT_EQ(link.Tick().interval(), 240);
    EXPECT_TRUE(model.Pliki1.find("Zapis1")->visible);
    EXPECT_TRUE(model.rezerwa_led_gora.flashing);
    // The first poll goes out one normal tick later.
    vp.scheduler.advance(239);
    EXPECT_EQ(port.writes.size(), 1u);
    vp.scheduler.advance(1);
    EXPECT_EQ(LastFrame(), kPoll);
    EXPECT_TRUE(vp.dialogs.messages.empty());
  }
}

// A program that closed the port while its controller was still answering
// leaves the rest of that reply in the port; every greeting drops it first.
TEST_F(LinkEngineTest, EveryGreetingDropsBytesLeftInThePortFromBefore) {
  // Only the tail of an earlier live reply sits in the inbox, bytes 20 onwards, so it cannot start
  // with a valid header.
  const Bytes live = Reply(0x55, 60);
  port.inbox = ControllerWire(Bytes(live.begin() + 20, live.end()));
  link.polaczClick(true);
  EXPECT_EQ(port.discards, std::vector<std::size_t>{0});  // before the greeting went out
  EXPECT_TRUE(port.inbox.empty());
  // Without an answer the greeting repeats 3000 units later, and this second greeting also
  // discards first. The second discard entry, 1, is recorded after one write, just as the first,
  // 0, was recorded before any.
  vp.scheduler.advance(3000);  // no answer: the greeting goes out again
  ASSERT_EQ(Frames(), (std::vector<Bytes>{kGreeting, kGreeting}));
  EXPECT_EQ(port.discards, (std::vector<std::size_t>{0, 1}));

  Answer(SettingsReply(5, 9, 11));
  vp.scheduler.advance(1264);
  EXPECT_EQ(link.LinkState(), "count");
  EXPECT_EQ(link.ControllerVariant, "ver_2");
  EXPECT_TRUE(vp.dialogs.messages.empty());
}

// 3.7.8 differs from the known 3.07.07 only in its last part, and that difference is enough to end
// the link.
TEST_F(LinkEngineTest, UnknownFirmwareDisconnectsAndSaysWhy) {
  link.polaczClick(true);
  Answer(SettingsReply(3, 7, 8));
  EXPECT_EQ(link.LinkState(), "");
  EXPECT_FALSE(port.isOpen());
  EXPECT_EQ(link.ControllerVariant, "");
  // The long advance shows the link stays down: the message list holds the one error and nothing
  // retries.
  vp.scheduler.advance(10000);
  // The message names the firmware the greeting brought.
  EXPECT_EQ(vp.dialogs.messages,
            std::vector<std::string>{FillPlaceholders(texts.Text(lang_row::kUnknownFirmware), {"3.7.8"})});
  EXPECT_EQ(vp.dialogs.severities, std::vector<platform::Severity>{platform::Severity::Error});
  EXPECT_TRUE(settingsDecoded.empty());
}

TEST_F(LinkEngineTest, FirmwareIsCheckedAtCompletionWhenTheFirstChunkIsShort) {
  link.polaczClick(true);
  // A first chunk of 5 bytes cannot yet be judged. The firmware is checked when the reply
  // completes, which accepts 3.07.07 and, in the second round split {2, 2}, rejects 3.7.8.
  Answer(SettingsReply(3, 7, 7), {5, 1, 1});
  EXPECT_EQ(link.LinkState(), "T_C_start");
  EXPECT_EQ(model.StatusBar1[0].text, "TAVU ver. 3.07.07");

  link.polaczClick(true);
  Answer(SettingsReply(3, 7, 8), {2, 2});
  EXPECT_EQ(link.LinkState(), "");
}

TEST_F(LinkEngineTest, NewerToolPatternAsksForANewerTool) {
  // At position 1: twice the sum of 0x00, 0x06, 0x66 is 0xD8. Firmware 216.x is unknown.
  const Bytes reply{0xAA, 0x00, 0x06, 0x66, 0xD8, 0x00};
  link.polaczClick(true);
  Answer(Bytes(reply.begin(), reply.begin() + 5));
  EXPECT_EQ(vp.dialogs.messages, std::vector<std::string>{std::string("Użyj wersji wyższej niż ") + " ver. 3.02 GR"});
  EXPECT_EQ(link.LinkState(), "w_s_count");

  vp.dialogs.messages.clear();
  link.polaczClick(true);
  // This check byte follows the same rule: 2 × (0x00 + 0x08 + 0x66) = 2 × 0x6E = 0xDC. The extra
  // bytes complete the reply, so the version check that follows ends the link.
  Answer(Bytes{0xAA, 0x00, 0x08, 0x66, 0xDC, 0x01, 0x02, 0x00});
  EXPECT_EQ(vp.dialogs.messages.size(), 1u);
  EXPECT_EQ(link.LinkState(), "");  // then the unknown version ends it
}

TEST_F(LinkEngineTest, GreetingReplyThatIsNotASettingsImageIsGreetedAgain) {
  struct Case {
    const char* what;
    Bytes first;
  };
  // Both chunks fail by their fourth byte: one at the start byte, the other with 0x13 where the
  // greeting's echo should be.
  for (const Case& c : {Case{"garbage start byte", {0x55, 0x03, 0x00, 0x66}}, Case{"foreign echo", {0xAA, 0x03, 0x00, 0x13}}}) {
    port.writes.clear();
    link.polaczClick(true);
    port.receive(ControllerWire(c.first));
    EXPECT_EQ(Frames(), (std::vector<Bytes>{kGreeting, kGreeting})) << c.what;
    // After one rejected reply the counter stands at 4.
    EXPECT_EQ(link.ConnectAttempts, 4) << c.what;
    EXPECT_TRUE(link.ReplyBuffer().empty()) << c.what << ": the rejected chunk is dropped";
    EXPECT_EQ(link.LinkState(), "w_s_0") << c.what;
  }
}

TEST_F(LinkEngineTest, FiveGreetingsThenDisconnect) {
  link.polaczClick(true);
  // Five greeting periods of 3000 each use up all the greetings. Then the link ends, input comes
  // back, and a minute later nothing more has been written.
  vp.scheduler.advance(5 * 3000);
  EXPECT_EQ(Frames(), std::vector<Bytes>(5, kGreeting));
  EXPECT_EQ(link.LinkState(), "");
  EXPECT_EQ(vp.dialogs.messages, std::vector<std::string>{"Time out - błąd w transmisji (Brak Strownika) "});
  EXPECT_TRUE(model.inputEnabled);
  vp.scheduler.advance(60000);
  EXPECT_EQ(port.writes.size(), 5u);
}

TEST_F(LinkEngineTest, FiveBadFirstBytesEndWithTheTimeOutMessage) {
  // A controller that answers every greeting with a bad first byte. Half of its
  // answers arrive while the previous one is still being assembled and end in the
  // reply timer; the fifth greeting's retry runs out inside the first chunk's walk.
  link.polaczClick(true);
  std::size_t answered = 0;
  // The loop is capped at 20 steps. It answers each new greeting once, and when nothing new has
  // gone out it advances one greeting period.
  for (int step = 0; step < 20 && !link.LinkState().empty(); ++step) {
    if (port.writes.size() > answered) {
      answered = port.writes.size();
      port.receive(ControllerWire({0x55, 0x03, 0x00}));
    } else {
      vp.scheduler.advance(3000);
    }
  }
  EXPECT_EQ(Frames(), std::vector<Bytes>(5, kGreeting));
  EXPECT_EQ(link.LinkState(), "");
  EXPECT_FALSE(port.isOpen());
  EXPECT_EQ(vp.dialogs.messages, std::vector<std::string>{"Time out - błąd w transmisji (Brak Strownika) "});
  // Not revived: nothing more goes out, and no second message comes.
  vp.scheduler.advance(60000);
  EXPECT_EQ(port.writes.size(), 5u);
  EXPECT_EQ(vp.dialogs.messages.size(), 1u);
}

TEST_F(LinkEngineTest, PortThatRefusesTheRateIsClosedAndStartsNoLink) {
  port.refuseRate = true;
  link.polaczClick(true);
  // The refused rate, 7200, is still stored in the port settings, and the message names both the
  // port and the rate.
  EXPECT_EQ(vp.dialogs.messages,
            std::vector<std::string>{FillPlaceholders(texts.Text(lang_row::kPortRateRefused), {"ttyUSB0", "7200"})});
  EXPECT_EQ(port.settings.baudRate, 7200);
  EXPECT_FALSE(port.isOpen());
  EXPECT_EQ(link.LinkState(), "");
  EXPECT_TRUE(model.inputEnabled);
  EXPECT_TRUE(port.writes.empty());
  vp.scheduler.advance(10000);
  EXPECT_EQ(vp.dialogs.messages.size(), 1u);
}

TEST_F(LinkEngineTest, MessagesFollowTheChosenLanguage) {
  // Setting the cell and switching the row to column 2 makes the engine pick the English text. The
  // prefix is joined directly to " ver. 3.02 GR", so the Polish prefix with its trailing space
  // gives a double space where the English one gives a single space.
  texts.SetCell(lang_row::kNoController, 2, "No LPG Controller");
  texts.SetCell(lang_row::kNewerToolPrefix, 2, "Use the version higher than");
  texts.UseColumn(lang_row::kNoController, 2);
  texts.UseColumn(lang_row::kNewerToolPrefix, 2);
  link.polaczClick(true);
  Answer(Bytes{0xAA, 0x00, 0x06, 0x66, 0xD8});
  vp.scheduler.advance(5 * 3000);
  EXPECT_EQ(vp.dialogs.messages,
            (std::vector<std::string>{"Use the version higher than ver. 3.02 GR", "No LPG Controller"}));
}

TEST_F(LinkEngineTest, PartialGreetingIsRetriedAfterItsTimeOut) {
  link.polaczClick(true);
  const Bytes reply = SettingsReply(5, 9, 11);
  // 300 bytes of the settings reply, sent as 100 plus 200, never complete it. The greeting repeats
  // exactly 3000 units after it was sent, and the partial buffer is emptied.
  Answer(Bytes(reply.begin(), reply.begin() + 300), {100});
  vp.scheduler.advance(2999);
  EXPECT_EQ(port.writes.size(), 1u);
  vp.scheduler.advance(1);
  EXPECT_EQ(port.writes.size(), 2u);
  EXPECT_EQ(link.LinkState(), "w_s_0");
  EXPECT_TRUE(link.ReplyBuffer().empty());
}

TEST_F(LinkEngineTest, AssemblesRepliesFromAnyChunking) {
  Connect();
  const Bytes live = Reply(0x55, 60, {0x01, 0x02, 0x03});
  struct Case {
    const char* what;
    std::vector<std::size_t> chunks;
  };
  // With 59 one-byte chunks, Answer sends the 60th byte as the tail, so every byte arrives on its
  // own.
  std::vector<std::size_t> ones(59, 1);
  for (const Case& c : {Case{"one chunk", {}}, Case{"single bytes", ones}, Case{"length split", {2, 1}},
                        Case{"length split late", {1, 1, 1, 1}}, Case{"eight chunks", {8, 8, 8, 8, 8, 8, 8}}}) {
    EXPECT_EQ(NextRequest(), kPoll) << c.what;
    liveDecoded.clear();
    const int eventsBefore = afterEvents;
    Answer(live, c.chunks);
    // No chunk of a poll's reply redraws the window: the next tick decodes it.
    EXPECT_EQ(afterEvents - eventsBefore, 0) << c.what;
    EXPECT_EQ(link.LinkState(), "count") << c.what;
    // The assembled reply waits in the buffer until the next tick, and that tick both decodes it
    // and sends the next poll.
    EXPECT_EQ(link.ReplyBuffer(), live) << c.what;
    EXPECT_EQ(NextRequest(), kPoll) << c.what;
    EXPECT_EQ(liveDecoded, std::vector<Bytes>{live}) << c.what;
    Answer(live);
  }
  EXPECT_TRUE(vp.dialogs.messages.empty());
}

TEST_F(LinkEngineTest, ACompletedReplyRedrawsOnlyWhenItShowsSomething) {
  // The observer does nothing, yet attaching it alone makes a poll's completed reply ask for one
  // redraw.
  struct Trace final : FrameObserver {
    void OnFrame(FrameDirection, const Bytes&) override {}
    void OnLinkEvent(LinkEvent, const Bytes&) override {}
  } trace;
  Connect();
  const Bytes live = Reply(0x55, 60);
  const auto redrawsFor = [&](const Bytes& reply) {
    const int before = afterEvents;
    Answer(reply, {8, 8, 8});
    return afterEvents - before;
  };
  ASSERT_EQ(NextRequest(), kPoll);
  EXPECT_EQ(redrawsFor(live), 0) << "a poll's reply, trace off";
  link.setFrameObserver(&trace);
  ASSERT_EQ(NextRequest(), kPoll);
  EXPECT_EQ(redrawsFor(live), 1) << "a poll's reply, trace on";
  link.setFrameObserver(nullptr);
  // Tests set CommandAttempts before each QueueCommand, and a completed command echo sets it back
  // to 0.
  link.CommandAttempts = 5;
  link.QueueCommand({0x13, 0x02});
  ASSERT_EQ(NextRequest(), (Bytes{0xAA, 0x13, 0x02, 0xBF}));
  EXPECT_EQ(redrawsFor(Reply(0x13, 60)), 1) << "a command's reply";
  ASSERT_EQ(NextRequest(), kPoll);
  EXPECT_EQ(redrawsFor(live), 0) << "the next poll's reply";
}

TEST_F(LinkEngineTest, RepliesThatNeverCompleteEndInTheTimeOut) {
  struct Case {
    const char* what;
    Bytes reply;
    std::vector<std::size_t> chunks;
    std::vector<std::string> messages;
  };
  // The reply gets three bytes beyond its 60, and the garbage reply differs from a good one only
  // in its first byte.
  Bytes longer = Reply(0x55, 60);
  longer.insert(longer.end(), {1, 2, 3});
  Bytes garbage = Reply(0x55, 60);
  garbage[0] = 0x00;
  const Case cases[] = {
      {"over-long in one chunk", longer, {}, {"Time out - błąd w transmisji (Brak Strownika) "}},
      {"over-long tail", longer, {40}, {"Time out - błąd w transmisji (Brak Strownika) "}},
      {"cut short", Bytes(longer.begin(), longer.begin() + 50), {}, {"Time out - błąd w transmisji (Brak Strownika) "}},
      {"garbage start byte", garbage, {10}, {"Init Error", "Time out - błąd w transmisji (Brak Strownika) "}},
      {"silence", {}, {}, {"Time out - błąd w transmisji (Brak Strownika) "}},
  };
  for (const auto& c : cases) {
    vp.dialogs.messages.clear();
    // Each case ends the link, so it reconnects first. The state depends only on whether any byte
    // arrived, "read_count_1" versus "read_count", and either way it ends exactly 3000 after the
    // poll.
    Connect();
    NextRequest();
    Answer(c.reply, c.chunks);
    EXPECT_EQ(link.LinkState(), c.reply.empty() ? "read_count" : "read_count_1") << c.what;
    vp.scheduler.advance(2999);
    EXPECT_NE(link.LinkState(), "") << c.what;
    vp.scheduler.advance(1);
    EXPECT_EQ(link.LinkState(), "") << c.what;
    EXPECT_EQ(vp.dialogs.messages, c.messages) << c.what;
  }
}

TEST_F(LinkEngineTest, GarbageStartByteStillCompletesWhenTheFirstChunkHoldsTheLength) {
  Connect();
  NextRequest();
  Bytes reply = Reply(0x55, 60);
  reply[0] = 0x00;
  // With the whole reply in one chunk, the bad start byte reports "Init Error" and the reply still
  // completes. Split at 10 bytes in the timeout cases, the same reply never completes.
  Answer(reply);
  EXPECT_EQ(vp.dialogs.messages, std::vector<std::string>{"Init Error"});
  EXPECT_EQ(link.LinkState(), "count");
}

TEST_F(LinkEngineTest, ChunksOutsideAnExchangeAreDropped) {
  Connect();
  NextRequest();
  Answer(Reply(0x55, 60));
  ASSERT_EQ(link.LinkState(), "count");
  // A stray chunk after the reply was accepted: dropped, the reply kept for its decoder.
  Answer(Reply(0x55, 60));
  // The chunk arriving after acceptance does not touch the buffer, so the decoder on the next tick
  // still sees the accepted reply, and no reply timer starts.
  EXPECT_EQ(link.ReplyBuffer(), Reply(0x55, 60));
  EXPECT_FALSE(link.ReplyTimer().isActive());
  EXPECT_EQ(link.LinkState(), "count");
}

TEST_F(LinkEngineTest, ACommandWaitsForThePollUnderWayAndGoesOutOnTheNextTick) {
  Connect();
  NextRequest();
  link.CommandAttempts = 5;
  // The command is queued while a poll is outstanding. The poll's reply is read to the end first,
  // and the command goes out on the following 240 tick.
  ASSERT_TRUE(link.QueueCommand({0x13, 0x02}));
  // The poll's reply still arriving is read whole and decoded; the command follows it.
  EXPECT_EQ(link.LinkState(), "read_count");
  Answer(Reply(0x55, 60));
  EXPECT_EQ(link.LinkState(), "count");
  vp.scheduler.advance(239);
  EXPECT_EQ(LastFrame(), kPoll);
  vp.scheduler.advance(1);
  EXPECT_EQ(LastFrame(), (Bytes{0xAA, 0x13, 0x02, 0xBF}));
  EXPECT_EQ(liveDecoded.back(), Reply(0x55, 60));
  // A 6-byte echo of 0x13 ends the command: the queue slot empties, the attempt count returns to
  // 0, and the decode hook is not called for it.
  Answer(Reply(0x13, 6));
  EXPECT_TRUE(link.Queue().current.empty());
  EXPECT_EQ(link.CommandAttempts, 0);
  EXPECT_EQ(NextRequest(), kPoll);
  // A command's short echo is no live frame.
  EXPECT_EQ(liveDecoded.back(), Reply(0x55, 60));
}

TEST_F(LinkEngineTest, OnlyAReplyThatAnswersThePollIsDecodedAsALiveFrame) {
  Connect();
  struct Case {
    const char* name;
    Bytes reply;
    bool decoded;
  };
  const Case cases[] = {
      {"the poll's reply", Reply(0x55, 60), true},
      {"a late reply to a service read", Reply(0x4E, 70), false},
      {"a late settings reply", SettingsReply(5, 9, 11), false},
      {"a command's echo", Reply(0x13, 6), false},
  };
  ASSERT_EQ(NextRequest(), kPoll);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    liveDecoded.clear();
    settingsDecoded.clear();
    serviceDecoded.clear();
    Answer(c.reply);
    ASSERT_EQ(NextRequest(), kPoll);  // the tick that decodes sends the next poll
    EXPECT_EQ(liveDecoded.size(), c.decoded ? 1u : 0u);
    EXPECT_TRUE(settingsDecoded.empty() && serviceDecoded.empty());
  }
}

TEST_F(LinkEngineTest, WrongEchoSendsTheIdenticalFrameUntilAttemptsRunOut) {
  Connect();
  link.CommandAttempts = 5;
  // Each answer is a live frame instead of the 0x13 echo, so the identical frame is sent again.
  // With 5 attempts it goes out 4 times before "Time out - Error1" ends the link and clears the
  // queue.
  link.QueueCommand({0x13, 0x02});
  const Bytes frame{0xAA, 0x13, 0x02, 0xBF};
  int sent = 0;
  while (link.LinkState() != "") {
    ASSERT_EQ(NextRequest(), frame);
    ++sent;
    Answer(Reply(0x55, 60));
  }
  EXPECT_EQ(sent, 4);
  EXPECT_EQ(vp.dialogs.messages, std::vector<std::string>{"Time out - Error1"});
  EXPECT_TRUE(link.Queue().current.empty());
}

TEST_F(LinkEngineTest, EveryCommandGoesOutInOrderWithItsFollowUps) {
  Connect();
  link.CommandAttempts = 5;
  // The two frames after the command are its follow-ups, and each goes out after the previous
  // echo. The second 0x14 replaces the first while it waits, so two commands wait behind.
  link.QueueCommand({0x13, 0x02}, {0x20}, {0x21});
  link.QueueCommand({0x14, 0x01});
  link.QueueCommand({0x14, 0x02});              // a newer value of the waiting setting replaces it
  link.QueueCommand({0x13, 0x05}, {0x20}, {0x21});  // another command: waits behind
  EXPECT_EQ(link.Queue().current, (Bytes{0xAA, 0x13, 0x02, 0xBF}));
  EXPECT_EQ(link.Queue().next, Bytes{0x20});
  EXPECT_EQ(link.Queue().afterNext, Bytes{0x21});
  EXPECT_EQ(link.WaitingCount(), 2u);

  std::vector<Bytes> sent;
  // Each request gets the echo of its own first byte, so the whole queue drains in seven exchanges
  // before polling resumes.
  for (std::uint8_t echo : {0x13, 0x20, 0x21, 0x14, 0x13, 0x20, 0x21}) {
    sent.push_back(NextRequest());
    Answer(Reply(echo, 6));
  }
  EXPECT_EQ(sent, (std::vector<Bytes>{{0xAA, 0x13, 0x02, 0xBF},
                                      {0xAA, 0x20, 0xCA},
                                      {0xAA, 0x21, 0xCB},
                                      {0xAA, 0x14, 0x02, 0xC0},
                                      {0xAA, 0x13, 0x05, 0xC2},
                                      {0xAA, 0x20, 0xCA},
                                      {0xAA, 0x21, 0xCB}}));
  EXPECT_EQ(NextRequest(), kPoll);
  EXPECT_EQ(link.WaitingCount(), 0u);
}

TEST_F(LinkEngineTest, AHeldKeyReplacesItsUnsentValueAndKeepsTheTick) {
  Connect();
  NextRequest();
  Answer(Reply(0x55, 60));
  const auto before = port.writes.size();
  // A key repeating every 30 ms: each repeat queues the setting's newer value.
  for (int repeat = 0; repeat < 8; ++repeat) {
    link.CommandAttempts = 5;
    link.QueueCommand({0x0F, static_cast<std::uint8_t>(40 + repeat)});
    vp.scheduler.advance(30);
  }
  // The tick was not held back: the newest value went out within one period.
  ASSERT_EQ(port.writes.size(), before + 1);
  EXPECT_EQ(LastFrame(), FrameCommand(Bytes{0x0F, 47}, link.Retained));
  EXPECT_EQ(link.WaitingCount(), 0u);
}

TEST_F(LinkEngineTest, SettingsReadHandsOverAndWritesTheDataFileOnce) {
  Connect();
  settingsDecoded.clear();
  link.GreyWindow();
  link.CommandAttempts = 5;
  // The save marker rides as the second follow-up. When the settings reply is decoded on the next
  // tick, the data file is written once, that slot is cleared and LastCommandByte returns to -1.
  link.QueueCommand({0x66, 0x00}, {}, BytesOf(kSaveMarker));
  EXPECT_EQ(NextRequest(), (Bytes{0xAA, 0x66, 0x00, 0x10}));
  Answer(SettingsReply(5, 9, 11));
  EXPECT_EQ(dataFileWrites, 0);
  vp.scheduler.advance(240);
  EXPECT_EQ(settingsDecoded, std::vector<Bytes>{SettingsReply(5, 9, 11)});
  EXPECT_EQ(link.SettingsImage, SettingsReply(5, 9, 11));
  EXPECT_EQ(dataFileWrites, 1);
  EXPECT_TRUE(link.Queue().afterNext.empty());
  EXPECT_TRUE(model.inputEnabled);
  EXPECT_EQ(link.LastCommandByte, -1);
  EXPECT_EQ(NextRequest(), kPoll);
  vp.scheduler.advance(10000);
  EXPECT_EQ(dataFileWrites, 1);
}

TEST_F(LinkEngineTest, ServiceReplyHandsOverItsBlock) {
  Connect();
  link.CommandAttempts = 5;
  link.QueueCommand({0x4E, 0x00});
  NextRequest();
  Bytes reply = Reply(0x4E, 300);
  // Bytes 4..298 are numbered so the check below shows which slice is handed over: bytes 4 to 258,
  // 255 bytes in all.
  for (std::size_t i = 4; i < 299; ++i) reply[i] = static_cast<std::uint8_t>(i);
  Answer(reply);
  vp.scheduler.advance(240);
  ASSERT_EQ(serviceDecoded.size(), 1u);
  EXPECT_EQ(serviceDecoded[0], Bytes(reply.begin() + 4, reply.begin() + 259));
  EXPECT_EQ(NextRequest(), kPoll);
}

TEST_F(LinkEngineTest, ShortServiceReplyIsNotReadPastItsEnd) {
  Connect();
  link.CommandAttempts = 5;
  link.QueueCommand({0x4E, 0x00});
  NextRequest();
  // A 10-byte reply holds only bytes 4..9 after the header, so the handed-over block is 6 bytes
  // long.
  Answer(Reply(0x4E, 10));
  vp.scheduler.advance(240);
  ASSERT_EQ(serviceDecoded.size(), 1u);
  EXPECT_EQ(serviceDecoded[0].size(), 6u);
}

TEST_F(LinkEngineTest, PollsAtTheLinesPaceAndSlowlyWhileGreyed) {
  Connect();
  NextRequest();
  Answer(Reply(0x55, 60));
  vp.scheduler.advance(239);
  EXPECT_EQ(link.LinkState(), "count");
  vp.scheduler.advance(1);
  EXPECT_EQ(link.LinkState(), "read_count");

  // Clicking again while connected greets anew, and the tick goes back to 1264 until the settings
  // reply completes the connect.
  link.polaczClick(true);  // a new connect greys the window and slows the tick
  Answer(SettingsReply(5, 9, 11));
  vp.scheduler.advance(1263);
  EXPECT_EQ(link.LinkState(), "T_C_start");
  vp.scheduler.advance(1);
  EXPECT_EQ(link.LinkState(), "count");
}

TEST_F(LinkEngineTest, ARejectedGreetingChunkIsNotReadForAFirmware) {
  link.polaczClick(true);
  // A settings block echoing another request: rejected at byte 3, never identified.
  Answer(SettingsReply(5, 9, 11, 0x55));
  EXPECT_EQ(link.LinkState(), "w_s_0");
  EXPECT_TRUE(link.FirmwareVersion.empty());
  EXPECT_TRUE(link.ReplyBuffer().empty());
  EXPECT_EQ(LastFrame(), kGreeting);  // the greeting again
  Answer(SettingsReply(5, 9, 11));
  vp.scheduler.advance(1264);
  EXPECT_EQ(link.LinkState(), "count");
  EXPECT_EQ(link.ControllerVariant, "ver_2");
}

TEST_F(LinkEngineTest, ANewGreetingSendsNothingOfTheLastConversation) {
  Connect();
  link.CommandAttempts = 5;
  link.QueueCommand({0x13, 0x02}, {0x20});
  link.QueueCommand({0x14, 0x01});
  link.polaczClick(true);  // the port chosen again
  // The new greeting drops the queued command, its follow-up and the waiting setting. Only polls
  // follow the reconnect.
  Answer(SettingsReply(5, 9, 11));
  vp.scheduler.advance(1264);
  ASSERT_EQ(link.LinkState(), "count");
  // The settings just read are what the window shows: nothing queued before goes out after them.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(NextRequest(), kPoll);
    Answer(Reply(0x55, 60));
  }
}

TEST_F(LinkEngineTest, NothingIsQueuedWithNoLink) {
  link.CommandAttempts = 5;
  // With no link, both kinds of queueing return false and no timer starts, so neither the tick nor
  // the reply timeout writes anything.
  EXPECT_FALSE(link.QueueCommand({0x13, 0x02}));
  EXPECT_FALSE(link.QueueBulkTransfer({0x66, 0x00}));
  vp.scheduler.advance(240 + 3000);
  EXPECT_TRUE(port.writes.empty());
  EXPECT_TRUE(vp.dialogs.messages.empty());
  EXPECT_TRUE(model.inputEnabled);
  EXPECT_TRUE(link.Queue().current.empty());
}

TEST_F(LinkEngineTest, ResetLinkClearsEverything) {
  Connect();
  link.CommandAttempts = 5;
  link.QueueCommand({0x13, 0x02}, {0x20}, {0x21});
  // ResetLink stops both timers and closes the port, and the minute of scheduler time after it
  // shows nothing restarts.
  link.ResetLink();
  EXPECT_EQ(link.LinkState(), "");
  EXPECT_EQ(link.LastCommandByte, -1);
  EXPECT_EQ(link.CommandAttempts, 0);
  EXPECT_TRUE(link.Queue().current.empty() && link.Queue().next.empty() && link.Queue().afterNext.empty());
  EXPECT_FALSE(link.Tick().isActive());
  EXPECT_FALSE(link.ReplyTimer().isActive());
  EXPECT_FALSE(port.isOpen());
  const auto writes = port.writes.size();
  vp.scheduler.advance(60000);
  EXPECT_EQ(port.writes.size(), writes);
}

TEST_F(LinkEngineTest, PortThatWillNotOpenStartsNoLink) {
  port.refused = {"ttyUSB0"};
  // A port refused with PermissionDenied gives a warning rather than an error, and no greeting is
  // written.
  port.refusal = platform::PortFailure::PermissionDenied;
  link.polaczClick(true);
  EXPECT_EQ(vp.dialogs.messages,
            std::vector<std::string>{FillPlaceholders(texts.Text(lang_row::kPortDenied), {"ttyUSB0"})});
  EXPECT_EQ(vp.dialogs.severities, std::vector<platform::Severity>{platform::Severity::Warning});
  EXPECT_EQ(link.LinkState(), "");
  EXPECT_TRUE(model.inputEnabled);
  EXPECT_TRUE(port.writes.empty());
  vp.scheduler.advance(10000);
  EXPECT_EQ(vp.dialogs.messages.size(), 1u);
}

}  // namespace
}  // namespace tavu
