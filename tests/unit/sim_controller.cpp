// The simulated controller from the wire up, and the port that carries it in
// virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "core/link/wire_codec.h"
#include "sim/controller.h"
#include "sim/simulated_port.h"
#include "virtual_platform.h"

namespace tavu::sim {
namespace {

// Offset in the plain reply where the 246-byte correction map starts; the greeting test
// range-checks it and the 0x0B map write is read back from here.
constexpr std::size_t kMapAt = 66;

// Descrambles a copy, so the caller's wire bytes stay as received; every check below reads the
// plain form.
Bytes Plain(const Bytes& wire) {
  Bytes plain = wire;
  DescrambleInPlace(plain);
  return plain;
}

// Bytes 1 and 2 are a big-endian length. For example, 0x00 0x06 gives 6, the size of a setting
// echo. The reply needs at least three bytes.
std::size_t Announced(const Bytes& reply) { return static_cast<std::size_t>(reply[1]) << 8 | reply[2]; }

class SimTest : public ::testing::Test {
 protected:
  // Sends a bare command the way the tool frames it; returns the plain reply, if any.
  std::optional<Bytes> Ask(const Bytes& command) {
    // The framed command is split by WirePieces, and the controller gets each piece separately, as
    // from the tool. Replies from every piece are gathered, since any piece may complete the
    // frame.
    std::vector<Bytes> replies;
    for (const auto& piece : WirePieces(WireImage(FrameCommand(command, {})))) {
      for (auto& r : controller.receive(piece)) replies.push_back(std::move(r));
    }
    // No reply at all is reported as nullopt, which the Silence fault case relies on.
    if (replies.empty()) return std::nullopt;
    // More than one reply fails the test, but the first is still returned so the caller can go on
    // checking.
    EXPECT_EQ(replies.size(), 1u);
    return Plain(replies.front());
  }

  // value() throws if the controller stays silent, so a missing greeting fails the test at once.
  Bytes Greet() { return Ask({0x66, 0x01}).value(); }

  // One controller per test, so settings written by one Ask are seen by the next.
  Controller controller;
};

TEST_F(SimTest, GreetingCarriesTheWholeBlockWithTheFirmwareOfTheChosenGeneration) {
  struct Case {
    std::string firmware;
    Fault fault;
    Bytes version;
  };
  for (const auto& c : {Case{"3.7.7", Fault::None, {3, 7, 7}}, Case{"5.9.11", Fault::None, {5, 9, 11}},
                        Case{"5.9.11", Fault::UnknownFirmware, {3, 7, 8}}}) {
    SCOPED_TRACE(c.firmware);
    // Each case gets its own controller with the given firmware and fault and no chunking. Under
    // UnknownFirmware the reported version differs from the chosen one.
    Controller ctl(Options{c.firmware, c.fault, 0});
    // The whole wire image goes in one receive call, unlike Ask, to show that unsplit input is
    // answered too.
    auto wire = ctl.receive(WireImage(FrameCommand({0x66, 0x01}, {})));
    ASSERT_EQ(wire.size(), 1u);
    const Bytes r = Plain(wire.front());
    ASSERT_GE(r.size(), 758u);
    EXPECT_EQ(r[0], kStartByte);
    // The announced length counts the entire reply, header included.
    EXPECT_EQ(Announced(r), r.size());
    EXPECT_EQ(r[3], 0x66);
    EXPECT_EQ(Bytes(r.begin() + 4, r.begin() + 7), c.version);
    // At no offset 0..3 may a byte equal twice the sum of the three before it. For example, if
    // bytes 0..2 were 1, 2, 3, then byte 3 must not be 12.
    for (std::size_t p = 0; p <= 3; ++p) EXPECT_NE(2 * (r[p] + r[p + 1] + r[p + 2]), r[p + 3]) << "newer-tool pattern at " << p;
    EXPECT_LE(r[22], 5);  // a cylinder code of the table
    // All 246 map cells must lie between 80 and 160.
    const auto [lo, hi] = std::minmax_element(r.begin() + kMapAt, r.begin() + kMapAt + 246);
    EXPECT_GE(*lo, 80);
    EXPECT_LE(*hi, 160);
  }
}

TEST_F(SimTest, ReadAndFactoryResetAnswerWithTheBlockUnderTheirOwnEcho) {
  const Bytes greeting = Greet();
  // Nothing changed since the greeting, so the read must match it byte for byte.
  const Bytes read = Ask({0x66, 0x00}).value();
  EXPECT_EQ(read, greeting);
  // Factory reset answers with a block of the same length, echoing 0x26 instead of 0x66 at byte 3.
  const Bytes reset = Ask({0x26}).value();
  EXPECT_EQ(reset.size(), greeting.size());
  EXPECT_EQ(reset[3], 0x26);
}

TEST_F(SimTest, LiveFrameFollowsTheEngineFromColdStartToIdleOnGas) {
  const Bytes cold = Ask({0x55, 0x01}).value();
  ASSERT_GE(cold.size(), 56u);
  EXPECT_EQ(Announced(cold), cold.size());
  EXPECT_EQ(cold[3], 0x55);
  // Bit 0 of byte 5 is the fuel flag: 0 on petrol, 1 on gas.
  EXPECT_EQ(cold[5] & 1, 0) << "on petrol before the warm-up";

  int lambdaLow = 255, lambdaHigh = 0;
  std::vector<int> sweep;
  Bytes f;
  // Each iteration advances 240 ms before polling, so 1000 polls cover 240 s of engine time.
  for (int i = 0; i < 1000; ++i) {  // four minutes of polling
    controller.advance(240);
    f = Ask({0x55, 0x01}).value();
    // Byte 22 is tracked over the whole run so that both ends of its swing are seen, not just the
    // last frame.
    lambdaLow = std::min<int>(lambdaLow, f[22]);
    lambdaHigh = std::max<int>(lambdaHigh, f[22]);
    sweep.push_back(f[36]);
  }
  EXPECT_EQ(f[21], 8) << "idle at 800 rpm";
  EXPECT_EQ(f[5] & 1, 1) << "on gas after the warm-up";
  // Byte 32 is read as signed.
  EXPECT_GT(static_cast<std::int8_t>(f[32]), 60) << "reducer warm";
  // Bytes 23–24 are big-endian hundredths; 120 reads as 1.20.
  EXPECT_NEAR((f[23] << 8 | f[24]) / 100.0, 1.2, 0.05);
  EXPECT_NEAR(f[25] << 8 | f[26], 35, 3);
  // Byte 29 is scaled by 23/375 and offset by 0.7. For example, 217 gives 13.31 + 0.7 = 14.01.
  EXPECT_NEAR(23.0 * f[29] / 375 + 0.7, 14.0, 0.3);
  EXPECT_GT((f[18] << 16 | f[19] << 8 | f[20]), 0) << "gas injection time";
  // The bounds are in steps of 0.0196: 0.15/0.0196 ≈ 7.65, so the minimum must be 7 or less.
  // 0.85/0.0196 ≈ 43.4, so the maximum must be 44 or more.
  EXPECT_LE(lambdaLow, 0.15 / 0.0196);
  EXPECT_GE(lambdaHigh, 0.85 / 0.0196);
  // Byte 36 must reach both 0 and 255 at some point during the run.
  EXPECT_EQ(*std::min_element(sweep.begin(), sweep.end()), 0);
  EXPECT_EQ(*std::max_element(sweep.begin(), sweep.end()), 255);
}

TEST_F(SimTest, FrameWithBadChecksumGetsNoReplyAndTheNextFrameStillDoes) {
  Bytes bad = FrameCommand({0x55, 0x01}, {});
  // The last framed byte is the checksum; flipping its low bit makes the frame invalid.
  bad.back() ^= 0x01;
  EXPECT_TRUE(controller.receive(WireImage(bad)).empty());
  // After the dropped frame, a good one is still answered, so the bad frame leaves no stuck state.
  EXPECT_TRUE(Ask({0x55, 0x01}).has_value());
}

TEST_F(SimTest, SettingCommandIsEchoedAndShowsInTheNextRead) {
  // 246 cells of 0x64 behind the 0x0B command byte give a 247-byte map write.
  Bytes map(246, 0x64);
  map.insert(map.begin(), 0x0B);
  struct Case {
    Bytes command;
    std::size_t at;
    Bytes expect;
  };
  // All cases share one controller, so each later read also carries earlier writes. The 0x22
  // command is checked twice, once for each of its bytes at 42 and 561.
  const Case cases[] = {
      {{0x1B, 0x05}, 20, {0xFF, 0x00, 0x05}},            // 8 cylinders, all on gas
      {{0x13, 0x02}, 30, {0x02}},                        // reducer sensor
      {{0x22, 0x01, 0x2C}, 42, {0x2C}},                  // 16-bit delay, low byte
      {{0x22, 0x01, 0x2C}, 561, {0x01}},                 // and its high byte
      {{0x0D, 0x24, 0x4C, 0x70, 0x8F, 0x02}, 25, {0x24, 0x4C, 0x70, 0x8F, 0x02}},
      {{0x44, 0x6C, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x94}, 562, {0x6C}},
      {{0x43, 0x01}, 558, {0x02}},                       // CNG
      {map, kMapAt, Bytes(246, 0x64)},                   // map write, in 80-byte pieces
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.command));
    // Every setting command is answered by a 6-byte echo announcing 6, with the command byte at
    // position 3.
    const Bytes echo = Ask(c.command).value();
    EXPECT_EQ(echo.size(), 6u);
    EXPECT_EQ(Announced(echo), 6u);
    EXPECT_EQ(echo[3], c.command[0]);
    const Bytes block = Ask({0x66, 0x00}).value();
    EXPECT_EQ(Bytes(block.begin() + c.at, block.begin() + c.at + c.expect.size()), c.expect);
  }
}

TEST_F(SimTest, ServiceReadAndWriteCarryTheBlockKeptInTheSettings) {
  const Bytes settings = Greet();
  // 0x4E reads the service block, which must be at least 4 header bytes, 65 data bytes and 1 more.
  const Bytes read = Ask({0x4E, 0x00}).value();
  EXPECT_EQ(read[3], 0x4E);
  ASSERT_EQ(Announced(read), read.size());
  ASSERT_GE(read.size(), 4u + 65u + 1u);
  // The 65 data bytes are settings 615..678 (64 bytes) followed by settings byte 756.
  Bytes inSettings(settings.begin() + 615, settings.begin() + 679);
  inSettings.push_back(settings[756]);
  EXPECT_EQ(Bytes(read.begin() + 4, read.begin() + 69), inSettings);

  // A write as the tool composes it: the counters it read, then its own fields.
  Bytes block(read.begin() + 4, read.begin() + 69);
  const Bytes stale{1, 2, 3, 4, 5, 6, 7, 8};
  // Bytes 0..7 are overwritten with values the controller must ignore.
  std::copy(stale.begin(), stale.end(), block.begin());
  block[16] = 0x11;  // due point
  block[64] = 0x00;  // reminder off
  // Bytes 0–3, 4–7 and 16–19 travel as RetainedService. The bare command carries 8–15 and 20–64
  // after 0x4D, so the block is split across two channels.
  RetainedService retained{Bytes(block.begin(), block.begin() + 4), Bytes(block.begin() + 4, block.begin() + 8),
                           Bytes(block.begin() + 16, block.begin() + 20)};
  Bytes bare{0x4D};
  bare.insert(bare.end(), block.begin() + 8, block.begin() + 16);
  bare.insert(bare.end(), block.begin() + 20, block.end());
  std::vector<Bytes> wire = controller.receive(WireImage(FrameCommand(bare, retained)));
  ASSERT_EQ(wire.size(), 1u);
  const Bytes written = Plain(wire.front());
  EXPECT_EQ(written[3], 0x4D);
  EXPECT_EQ(written[4 + 16], 0x11);
  EXPECT_EQ(written[4 + 64], 0x00);
  // The first 8 bytes come back as read, not as the stale values sent.
  EXPECT_EQ(Bytes(written.begin() + 4, written.begin() + 12), Bytes(read.begin() + 4, read.begin() + 12))
      << "the work-time counters stay the controller's";
}

TEST_F(SimTest, FaultsBendTheReplyTheWayTheirNamesSay) {
  struct Case {
    Fault fault;
    Bytes command;
    std::function<void(const std::optional<Bytes>&)> check;
  };
  // A truncated reply is 3 bytes shorter than announced, and an overlong one is 3 bytes longer.
  // WrongEcho alters the echo of 0x13 but leaves 0x66 untouched.
  const Case cases[] = {
      {Fault::Silence, {0x55, 0x01}, [](auto& r) { EXPECT_FALSE(r); }},
      {Fault::TruncatedReply, {0x55, 0x01}, [](auto& r) { EXPECT_EQ(r->size() + 3, Announced(*r)); }},
      {Fault::OverlongReply, {0x66, 0x01}, [](auto& r) { EXPECT_EQ(r->size(), Announced(*r) + 3); }},
      {Fault::GarbageFirstByte, {0x66, 0x01}, [](auto& r) { EXPECT_NE((*r)[0], kStartByte); }},
      {Fault::WrongEcho, {0x13, 0x02}, [](auto& r) { EXPECT_NE((*r)[3], 0x13); }},
      {Fault::WrongEcho, {0x66, 0x01}, [](auto& r) { EXPECT_EQ((*r)[3], 0x66); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.command));
    // options() gives write access to the live settings, so a fault stays set until the next case
    // replaces it.
    controller.options().fault = c.fault;
    c.check(Ask(c.command));
  }
}

TEST(SimFaultNames, ParseAsTheCommandLineGivesThem) {
  struct Case {
    const char* text;
    bool ok;
    Fault fault;
    int chunk;
  };
  // "chunks=N" sets only the chunk size and leaves the fault as None. Zero, non-numeric or empty N
  // is refused. Names are case-sensitive.
  const Case cases[] = {
      {"none", true, Fault::None, 0},          {"silence", true, Fault::Silence, 0},
      {"wrong-echo", true, Fault::WrongEcho, 0}, {"cable-pulled", true, Fault::CablePulled, 0},
      {"unknown-firmware", true, Fault::UnknownFirmware, 0}, {"chunks=7", true, Fault::None, 7},
      {"drop-mid-reply", true, Fault::DropMidReply, 0}, {"refused-rate", true, Fault::RefusedRate, 0},
      {"chunks=0", false, Fault::Delay, 0},    {"chunks=x", false, Fault::Delay, 0},
      {"chunks=", false, Fault::Delay, 0},     {"Silence", false, Fault::Delay, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starting from Delay and 0 shows that a refused text leaves both fields as they were.
    Options o{"5.9.11", Fault::Delay, 0};
    EXPECT_EQ(ParseFault(c.text, o), c.ok);
    EXPECT_EQ(o.fault, c.fault);
    EXPECT_EQ(o.chunkSize, c.chunk);
  }
}

class SimPortTest : public ::testing::Test {
 protected:
  // The port is built from scheduler and controller. Members are initialised in declaration order,
  // so those two must stay declared above port.
  SimPortTest() {
    // Each delivery is stamped with the scheduler's virtual time, and exactly the announced count
    // is read.
    port.setReceiveHandler([this](std::size_t n) { arrivals.push_back({scheduler.nowMs(), port.read(n)}); });
    EXPECT_TRUE(port.open(kDemoPortName));
  }

  Bytes Received() const {
    Bytes all;
    // All chunks are joined before descrambling, so checks see one continuous reply.
    for (const auto& a : arrivals) all.insert(all.end(), a.bytes.begin(), a.bytes.end());
    return Plain(all);
  }

  struct Arrival {
    std::int64_t at;
    Bytes bytes;
  };
  testing::VirtualScheduler scheduler;
  Controller controller;
  SimulatedPort port{scheduler, controller};
  std::vector<Arrival> arrivals;
};

TEST_F(SimPortTest, ReplyComesLaterInDriverChunksAfterTheLineTime) {
  TransmitFrame(port, FrameCommand({0x66, 0x01}, {}));
  // write() returns before any reply; delivery only happens as the scheduler advances.
  EXPECT_TRUE(arrivals.empty()) << "nothing inside write()";
  scheduler.advance(5000);
  const Bytes reply = Received();
  ASSERT_GE(reply.size(), 4u);
  EXPECT_EQ(reply.size(), Announced(reply));
  EXPECT_GT(arrivals.size(), 1u);
  // The reply must arrive in more than one chunk, none larger than kDriverChunk.
  for (const auto& a : arrivals) EXPECT_LE(a.bytes.size(), kDriverChunk);
  // 5 request bytes and 32 reply bytes on the line before the first chunk; about
  // a second for the whole block.
  EXPECT_GE(arrivals.front().at, static_cast<std::int64_t>(37 * kByteMs));
  // The last chunk lands after the request and the whole reply have passed at kByteMs each. For a
  // 758-byte block, that is 763 byte times, within 10 ms.
  EXPECT_NEAR(static_cast<double>(arrivals.back().at), (5 + reply.size()) * kByteMs, 10.0);
  EXPECT_EQ(port.writes().size(), 1u);
}

TEST_F(SimPortTest, ADemoAnswersForDaysWithoutKeepingWhatItSaw) {
  // Both record-keeping switches are off, so 500 polls at 400 ms each (200 s) accumulate nothing.
  controller.options().keepFramesSeen = false;
  port.keepWrites(false);
  for (int i = 0; i < 500; ++i) {
    TransmitFrame(port, FrameCommand({0x55, 0x01}, {}));
    scheduler.advance(400);
  }
  const Bytes all = Received();
  ASSERT_GE(all.size(), 4u);
  // This assumes every live reply has the length announced by the first one.
  EXPECT_EQ(all.size(), 500 * Announced(all)) << "every poll answered whole";
  EXPECT_TRUE(controller.framesSeen().empty());
  EXPECT_TRUE(port.writes().empty());
}

TEST_F(SimPortTest, ChunkAndDelayFaultsShapeTheDelivery) {
  controller.options().chunkSize = 5;
  TransmitFrame(port, FrameCommand({0x55, 0x01}, {}));
  scheduler.advance(1000);
  ASSERT_FALSE(arrivals.empty());
  // With chunkSize 5, every arrival except possibly the last is exactly 5 bytes.
  for (std::size_t i = 0; i + 1 < arrivals.size(); ++i) EXPECT_EQ(arrivals[i].bytes.size(), 5u);

  arrivals.clear();
  // Assigning a whole Options also resets chunkSize to 0.
  controller.options() = Options{"5.9.11", Fault::Delay, 0};
  TransmitFrame(port, FrameCommand({0x55, 0x01}, {}));
  // Under Delay, nothing has arrived after 3400 ms, but something has by 4400 ms.
  scheduler.advance(3400);
  EXPECT_TRUE(arrivals.empty());
  scheduler.advance(1000);
  EXPECT_FALSE(arrivals.empty());
}

TEST_F(SimPortTest, NothingArrivesAfterClose) {
  TransmitFrame(port, FrameCommand({0x66, 0x01}, {}));
  scheduler.advance(100);  // part of the block is on its way
  ASSERT_FALSE(arrivals.empty());
  arrivals.clear();
  // Closing discards what was in flight. Reopening does not bring it back, and nothing stays
  // buffered.
  port.close();
  ASSERT_TRUE(port.open(kDemoPortName));
  scheduler.advance(5000);
  EXPECT_TRUE(arrivals.empty());
  EXPECT_EQ(port.bytesAvailable(), 0u);
}

TEST_F(SimPortTest, PulledCableSwallowsWritesAndStopsDelivery) {
  TransmitFrame(port, FrameCommand({0x55, 0x01}, {}));
  // The fault is set after the first frame is sent, yet even that reply never arrives.
  controller.options().fault = Fault::CablePulled;
  TransmitFrame(port, FrameCommand({0x55, 0x01}, {}));
  scheduler.advance(5000);
  EXPECT_TRUE(arrivals.empty());
  EXPECT_EQ(port.failure(), platform::PortFailure::Gone);
  port.close();
  // Once the cable is pulled, the port cannot be reopened under its own name.
  EXPECT_FALSE(port.open(kDemoPortName));
}

TEST_F(SimPortTest, OpensOnlyUnderItsOwnName) {
  // The demo name is the only port listed; any other name fails as Missing.
  EXPECT_EQ(port.availablePorts(), std::vector<std::string>{kDemoPortName});
  port.close();
  EXPECT_FALSE(port.open("ttyUSB0"));
  EXPECT_EQ(port.failure(), platform::PortFailure::Missing);
  EXPECT_FALSE(port.isOpen());
}

}  // namespace
}  // namespace tavu::sim

namespace tavu::sim {
namespace {

Bytes WireOf(const Bytes& command) {
  Bytes wire;
  // Pieces are joined back into one buffer, so the controller receives the whole frame in a single
  // call.
  for (const auto& piece : WirePieces(WireImage(FrameCommand(command, {})))) wire.insert(wire.end(), piece.begin(), piece.end());
  return wire;
}

TEST(SimUpload, AShortUploadEndsWhenTheLineGoesQuietAndTheNextFrameIsRead) {
  Controller controller;
  Bytes upload{0x1A};
  for (int i = 0; i < 12; ++i) upload.push_back(static_cast<std::uint8_t>(0xA0 + i));
  // 0x1A with 12 data bytes is a short upload. The controller cannot tell if more will follow, so
  // it waits mid-frame.
  EXPECT_TRUE(controller.receive(WireOf(upload)).empty());  // it might go on
  EXPECT_TRUE(controller.midFrame());
  // Line idle closes the upload: one echo, and the data lands in settings 21..32 (0xA0..0xAB).
  const auto replies = controller.lineIdle();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(Plain(replies[0])[3], 0x1A);
  EXPECT_EQ(controller.settings()[21], 0xA0);
  EXPECT_EQ(controller.settings()[32], 0xAB);
  EXPECT_EQ(controller.receive(WireOf({0x66, 0x00})).size(), 1u);

  // A damaged short upload gets no reply and changes nothing; a cut fixed-length
  // frame is dropped, so the next one is read.
  Bytes wire = WireOf(upload);
  wire.back() = static_cast<std::uint8_t>(wire.back() ^ 0x01);
  // Byte 21 is cleared so that any write from the damaged frame would show.
  controller.settings()[21] = 0;
  EXPECT_TRUE(controller.receive(wire).empty());
  EXPECT_TRUE(controller.lineIdle().empty());
  EXPECT_EQ(controller.settings()[21], 0);
  const Bytes cut = WireOf({0x19, 1, 2, 3});
  // The 0x19 frame loses its last two bytes. It is dropped rather than held, so idle yields
  // nothing and the following read is answered.
  EXPECT_TRUE(controller.receive(Bytes(cut.begin(), cut.end() - 2)).empty());
  EXPECT_TRUE(controller.lineIdle().empty());
  EXPECT_EQ(controller.receive(WireOf({0x66, 0x00})).size(), 1u);
}

TEST(SimUpload, AFullUploadNeedsNoPause) {
  Controller controller(Options{"3.7.7", Fault::None, 0});
  // 540 data bytes fill settings 21..560 (21 + 540 − 1), so the frame completes without waiting
  // for idle.
  Bytes upload(1 + 540, 0x33);
  upload[0] = 0x1A;
  EXPECT_EQ(controller.receive(WireOf(upload)).size(), 1u);
  EXPECT_FALSE(controller.midFrame());
  EXPECT_EQ(controller.settings()[560], 0x33);
}

TEST(SimAdaptation, BeginsOnlyOnAWarmRunningEngineAndReportsItsMeasuredMultiplier) {
  Controller controller;
  // Begins are counted even on a cold engine, but adaptation runs only after 90 s of warm-up and a
  // second 0x25.
  controller.receive(WireOf({0x25}));
  EXPECT_EQ(controller.adaptation().begins, 1);
  EXPECT_FALSE(controller.adaptation().running);  // not started yet
  controller.advance(90000);
  controller.receive(WireOf({0x25}));
  EXPECT_TRUE(controller.adaptation().running);
  const auto live = controller.receive(WireOf({0x55, 0x01}));
  ASSERT_EQ(live.size(), 1u);
  // While adaptation runs, live byte 28 carries kMeasuredMultiplier.
  EXPECT_EQ(Plain(live[0])[28], kMeasuredMultiplier);
  controller.receive(WireOf({0x19, 26, 4, 0x80}));
  // The 0x02 command after 0x19 adds one step value and is kept whole as the reference.
  controller.receive(WireOf({0x02, 120, 26, 112, 30, 72}));
  EXPECT_EQ(controller.adaptation().stepValues.size(), 1u);
  EXPECT_EQ(controller.adaptation().reference, (Bytes{0x02, 120, 26, 112, 30, 72}));
  // 0x05 0x00 stops adaptation and is counted in stops.
  controller.receive(WireOf({0x05, 0x00}));
  EXPECT_FALSE(controller.adaptation().running);
  EXPECT_EQ(controller.adaptation().stops, 1);
}

TEST(SimEngineFaults, EachShowsInTheLiveFrame) {
  struct Case {
    const char* name;
    std::size_t at;  // live-frame byte
    bool (*holds)(std::uint8_t);
  };
  const Case cases[] = {
      {"engine-off", 21, [](std::uint8_t rpm) { return rpm == 0; }},
      {"cold-engine", 32, [](std::uint8_t t) { return t < 50; }},
      {"map-out-of-range", 26, [](std::uint8_t kpa) { return kpa > 60; }},
      {"p1-out-of-range", 24, [](std::uint8_t p1) { return p1 < 50; }},
      {"current-errors", 35, [](std::uint8_t injectors) { return injectors == 0xED; }},
      {"none", 21, [](std::uint8_t rpm) { return rpm >= 8; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Options options;
    ASSERT_TRUE(ParseFault(c.name, options));
    Controller controller(options);
    // Each fault is checked after 200 s, when the engine without faults idles at byte 21 ≥ 8.
    controller.advance(200000);
    const auto live = controller.receive(WireOf({0x55, 0x01}));
    ASSERT_EQ(live.size(), 1u);
    EXPECT_TRUE(c.holds(Plain(live[0])[c.at])) << static_cast<int>(Plain(live[0])[c.at]);
  }
  Options options;
  ASSERT_TRUE(ParseFault("engine-off", options));
  // Parsing "none" clears an engine fault set by an earlier parse of the same Options.
  ASSERT_TRUE(ParseFault("none", options));
  EXPECT_EQ(options.engineFault, EngineFault::None);
}

}  // namespace
}  // namespace tavu::sim
