// tavu-sim: serves the simulated controller on a pseudo-terminal, so the tool
// can talk to it through a real serial port. Prints the terminal's path first.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "sim/car_file.h"
#include "sim/controller.h"
#include "sim/simulated_port.h"

namespace {

using Clock = std::chrono::steady_clock;
using tavu::Bytes;

// Set only by the SIGINT/SIGTERM handler; the main loop checks it on every pass and then closes
// the terminal.
volatile sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

// The poll timeout bounds how late a due chunk goes out and how often line idleness is checked.
constexpr int kPollMs = 2;
// With the cable-pulled fault the terminal goes away this long after the greeting reply.
constexpr double kPullAfterMs = 3000.0;

void Usage(std::FILE* to) {
  std::fputs(
      "Usage: tavu-sim [--firmware 3.7.7|5.9.11] [--fault NAME] [--fast]\n"
      "                [--car FILE [--drive] [--time-scale N]]\n"
      "Serves a simulated TAVU controller on a pseudo-terminal and prints its path.\n"
      "  --firmware  the controller generation to greet with (default 5.9.11)\n"
      "  --fault     none, silence, truncated, overlong, garbage, wrong-echo, delay,\n"
      "              unknown-firmware, cable-pulled, chunks=N, noise, short-settings,\n"
      "              short-live, short-service, port-busy, permission-denied,\n"
      "              drop-mid-reply (the terminal goes away half-way through a reply\n"
      "              while polling and a new one comes up; its path is printed),\n"
      "              and the car's own engine-off, cold-engine, map-out-of-range,\n"
      "              p1-out-of-range, current-errors\n"
      "  --fast      send replies without pacing them at the line rate\n"
      "  --car       the car of a car file (JSON, see the README) instead of the idling car\n"
      "  --drive     the car drives its road cycle: warm-up, a lap on petrol, the petrol\n"
      "              map locked, then laps on gas\n"
      "  --time-scale  the car runs N times faster than the clock (the line does not)\n",
      to);
}

// One chunk waiting to be written to the master, with the time its last byte is due.
struct Pending {
  double dueMs;  // since start
  Bytes chunk;
};

// Replies answered before drop-mid-reply strikes: the greeting, the connect
// stamp, and a few polls.
constexpr int kRepliesBeforeDrop = 4;

struct Terminal {
  int master = -1;
  int slave = -1;  // held open so the master never sees a hang-up between the tool's sessions
  std::string path;
};

// Returns false after printing the system error if any step fails. The slave is opened here too
// and kept, so its settings hold between the tool's sessions.
bool OpenTerminal(Terminal& t) {
  t.master = posix_openpt(O_RDWR | O_NOCTTY);
  if (t.master < 0 || grantpt(t.master) != 0 || unlockpt(t.master) != 0) {
    std::perror("tavu-sim: pseudo-terminal");
    return false;
  }
  const char* slaveName = ptsname(t.master);
  if (slaveName == nullptr) {
    std::perror("tavu-sim: ptsname");
    return false;
  }
  t.path = slaveName;
  t.slave = open(t.path.c_str(), O_RDWR | O_NOCTTY);
  termios raw{};
  if (t.slave < 0 || tcgetattr(t.slave, &raw) != 0) {
    std::perror("tavu-sim: slave");
    return false;
  }
  // Raw mode, so the terminal passes bytes through without echo, line editing or translation.
  cfmakeraw(&raw);
  tcsetattr(t.slave, TCSANOW, &raw);
  // The master is non-blocking, so a full terminal makes write fail with EAGAIN instead of
  // stalling the loop.
  fcntl(t.master, F_SETFL, fcntl(t.master, F_GETFL) | O_NONBLOCK);
  return true;
}

void CloseTerminal(Terminal& t) {
  if (t.slave >= 0) close(t.slave);
  if (t.master >= 0) close(t.master);
  // Resets descriptors to -1, so closing the same Terminal again touches nothing.
  t = {};
}

// Milliseconds since start, with fractions, on the steady clock.
double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  tavu::sim::Options options;
  options.keepFramesSeen = false;  // it may run for days
  bool fast = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      Usage(stdout);
      return 0;
    }
    if (arg == "--fast") {
      fast = true;
    } else if (arg == "--drive") {
      options.drive = true;
    } else if (arg == "--car" && i + 1 < argc) {
      std::string error;
      options.car = tavu::sim::ReadCarFile(argv[++i], error);
      if (!options.car) {
        std::fprintf(stderr, "tavu-sim: %s\n", error.c_str());
        return 2;
      }
    } else if (arg == "--time-scale" && i + 1 < argc) {
      const std::string value = argv[++i];
      // The whole argument must parse, so "12x" is rejected, as is anything outside 1 to 1000.
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), options.timeScale);
      if (ec != std::errc() || end != value.data() + value.size() || options.timeScale < 1 ||
          options.timeScale > 1000) {
        std::fprintf(stderr, "tavu-sim: --time-scale takes a whole number from 1 to 1000, not %s\n", value.c_str());
        return 2;
      }
    } else if (arg == "--firmware" && i + 1 < argc) {
      options.firmware = argv[++i];
      if (options.firmware != "3.7.7" && options.firmware != "5.9.11") {
        std::fprintf(stderr, "tavu-sim: unknown firmware %s (3.7.7 or 5.9.11)\n", options.firmware.c_str());
        return 2;
      }
    } else if (arg == "--fault" && i + 1 < argc) {
      const std::string name = argv[++i];
      if (!tavu::sim::ParseFault(name, options)) {
        std::fprintf(stderr, "tavu-sim: unknown fault %s\n", name.c_str());
        return 2;
      }
    } else {
      Usage(stderr);
      return 2;
    }
  }

  // Checked after all arguments, so --drive may come before or after --car.
  if (options.drive && !options.car) {
    std::fputs("tavu-sim: --drive needs a car: --car FILE\n", stderr);
    return 2;
  }

  Terminal terminal;
  if (!OpenTerminal(terminal)) return 1;
  if (options.fault == tavu::sim::Fault::RefusedRate) {
    std::fputs("tavu-sim: a pseudo-terminal has no line rate to refuse; try tavu --demo --demo-fault refused-rate\n",
               stderr);
    return 2;
  }
  // Only a user without root rights is kept out by these.
  if (options.fault == tavu::sim::Fault::PortBusy) ioctl(terminal.slave, TIOCEXCL);
  // Mode 0 on the slave node, so a user without root rights cannot open it.
  if (options.fault == tavu::sim::Fault::PermissionDenied) fchmod(terminal.slave, 0);
  const std::string slavePath = terminal.path;

  struct sigaction sa{};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  // With SIGPIPE ignored, a failed write to the master returns an error instead of ending the
  // process.
  signal(SIGPIPE, SIG_IGN);

  // The path is flushed at once, so a process reading the output can open the terminal before any
  // request.
  std::printf("%s\n", slavePath.c_str());
  std::fflush(stdout);
  int master = terminal.master;
  int repliesSent = 0;
  // A one-shot: cleared when the cut reply is queued, and dropAfterSending takes over until it is
  // all written.
  bool dropPending = options.fault == tavu::sim::Fault::DropMidReply;
  bool dropAfterSending = false;

  tavu::sim::Controller controller(options);
  // With --fast every chunk of a reply is due at the same moment, right after the controller's
  // latency.
  const double byteMs = fast ? 0.0 : tavu::sim::kByteMs;
  const std::size_t chunkSize =
      options.chunkSize > 0 ? static_cast<std::size_t>(options.chunkSize) : tavu::sim::kDriverChunk;
  const auto start = Clock::now();
  // Only whole milliseconds reach the controller, and the remainder carries over. Example: now
  // 10.7 advances 10; at 12.4 it advances 2, leaving modelMs 12.
  double modelMs = 0;
  double lineFreeMs = 0;  // when the last queued reply has all gone out
  // Negative while no pull is armed; set once the greeting reply has gone out.
  double pullAtMs = -1;
  double lastInputMs = 0;
  std::deque<Pending> out;
  Bytes buffer(4096);

  while (!gStop) {
    pollfd pfd{master, POLLIN, 0};
    const int ready = poll(&pfd, 1, kPollMs);
    // An interrupted poll goes on to the loop check, so a signal ends the loop cleanly.
    if (ready < 0 && errno != EINTR) break;
    const double now = Since(start);
    controller.advance(static_cast<int>(now - modelMs));
    modelMs += static_cast<int>(now - modelMs);

    std::vector<Bytes> replies;
    double requestEnd = now;
    bool greeting = false;
    if (ready > 0 && (pfd.revents & POLLIN)) {
      const ssize_t n = read(master, buffer.data(), buffer.size());
      if (n > 0) {
        lastInputMs = now;
        // Only the first input read under the cable-pulled fault counts as the greeting.
        greeting = options.fault == tavu::sim::Fault::CablePulled && pullAtMs < 0;
        // The request is taken to end when its bytes would have crossed the line. Example: 9 bytes
        // read at 50 ms end at 62.5.
        requestEnd = now + static_cast<double>(n) * byteMs;
        replies = controller.receive(Bytes(buffer.begin(), buffer.begin() + n));
      }
    } else if (controller.midFrame() && now - lastInputMs >= tavu::sim::kLineIdleMs) {
      replies = controller.lineIdle();  // a frame that ends short of its full length
    }
    for (auto reply : replies) {
      // Replies are counted across the run; with 4 allowed, the fifth is the one cut in half.
      if (dropPending && ++repliesSent > kRepliesBeforeDrop) {
        // Half of this reply goes out; then the terminal goes away.
        reply.resize(reply.size() / 2);
        dropPending = false;
        dropAfterSending = true;
      }
      // Same timing as the simulated port: after the request and latency, never overlapping the
      // previous reply.
      double at = std::max(requestEnd + tavu::sim::kControllerLatencyMs, lineFreeMs);
      if (options.fault == tavu::sim::Fault::Delay) at += tavu::sim::kDelayFaultMs;
      for (std::size_t i = 0; i < reply.size(); i += chunkSize) {
        const std::size_t end = std::min(reply.size(), i + chunkSize);
        // Each chunk is due when its last byte would have crossed the line.
        out.push_back({at + static_cast<double>(end) * byteMs,
                       Bytes(reply.begin() + static_cast<std::ptrdiff_t>(i),
                             reply.begin() + static_cast<std::ptrdiff_t>(end))});
      }
      lineFreeMs = at + static_cast<double>(reply.size()) * byteMs;
      // The pull is timed from when the greeting reply has fully gone out.
      if (greeting) pullAtMs = lineFreeMs + kPullAfterMs;
    }

    // Chunks go out strictly in queue order; the first one not yet due stops the loop.
    while (!out.empty() && out.front().dueMs <= Since(start)) {
      Bytes& chunk = out.front().chunk;
      const ssize_t written = write(master, chunk.data(), chunk.size());
      // The chunk stays at the front and is retried on the next pass.
      if (written < 0 && errno == EAGAIN) break;  // the terminal is full: try again shortly
      if (written > 0 && static_cast<std::size_t>(written) < chunk.size()) {
        // Only the unsent tail stays queued, then the loop waits for the next pass.
        chunk.erase(chunk.begin(), chunk.begin() + written);
        break;
      }
      // A complete write, or an error other than EAGAIN, removes the chunk.
      out.pop_front();
    }

    // The switch waits until the cut reply has fully gone out.
    if (dropAfterSending && out.empty()) {
      // The new terminal is opened before the old one closes, so it gets a path of its own.
      Terminal next;
      if (!OpenTerminal(next)) break;
      CloseTerminal(terminal);
      terminal = next;
      master = terminal.master;
      controller.lineIdle();  // a frame cut off with the old terminal is dropped
      dropAfterSending = false;
      std::fputs("tavu-sim: terminal dropped mid-reply\n", stderr);
      // The new path goes on stdout like the first one, so a watching process can reconnect.
      std::printf("%s\n", terminal.path.c_str());
      std::fflush(stdout);
    }

    if (pullAtMs >= 0 && Since(start) >= pullAtMs) {
      std::fputs("tavu-sim: cable pulled\n", stderr);
      // Leaving the loop closes the terminal, so the tool sees the port vanish.
      break;
    }
  }
  CloseTerminal(terminal);
  return 0;
}
