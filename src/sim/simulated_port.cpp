/*
 * Stands in for a serial port with the simulated controller on the far end, timing everything by
 * the scheduler's clock. A write advances the controller model to the scheduler's time and hands
 * it the bytes. Each reply is cut into chunks and posted to arrive when its last byte would have
 * crossed the line. Two clocks, txFreeAtMs_ and rxFreeAtMs_, keep requests and replies in
 * sequence. Posted tasks check alive_ and generation_, so they do nothing once the port is
 * destroyed, closed or unplugged. open() must succeed before write() does anything.
 */
#include "sim/simulated_port.h"

#include <algorithm>
#include <cmath>

namespace tavu::sim {

// modelAtMs_ starts at the scheduler's present, so the first write advances the controller only by
// the time since construction.
SimulatedPort::SimulatedPort(platform::Scheduler& scheduler, Controller& controller, std::string name)
    : scheduler_(scheduler), controller_(controller), name_(std::move(name)), modelAtMs_(scheduler.nowMs()) {}

bool SimulatedPort::cablePulled() const { return controller_.options().fault == Fault::CablePulled; }

std::optional<std::vector<std::string>> SimulatedPort::availablePorts() {
  // A pulled cable gives an empty list, not nullopt: the listing works but the port is absent.
  if (cablePulled()) return std::vector<std::string>{};
  return std::vector<std::string>{name_};
}

bool SimulatedPort::open(const std::string& name) {
  // Opening again while open returns true and leaves the inbox and failure as they are.
  if (open_) return true;
  // The kinds the Qt port reports for these, so the demo shows what a fitter would see.
  if (cablePulled()) {
    // The checks run in order, so a pulled cable is reported even for a wrong name, and a wrong
    // name before busy or permission faults.
    failure_ = platform::PortFailure::Gone;
    return false;
  }
  if (name != name_) {
    failure_ = platform::PortFailure::Missing;
    return false;
  }
  if (controller_.options().fault == Fault::PortBusy) {
    failure_ = platform::PortFailure::Busy;
    return false;
  }
  if (controller_.options().fault == Fault::PermissionDenied) {
    failure_ = platform::PortFailure::PermissionDenied;
    return false;
  }
  open_ = true;
  failure_ = platform::PortFailure::None;
  // Leftover input and the previous session's line times are dropped, so the first reply waits
  // only on this session's request.
  inbox_.clear();
  const double now = static_cast<double>(scheduler_.nowMs());
  txFreeAtMs_ = rxFreeAtMs_ = now;
  return true;
}

void SimulatedPort::close() {
  open_ = false;
  // A new generation makes every chunk already posted for the old session a no-op in deliver, even
  // if the port is reopened before it fires.
  ++generation_;
  inbox_.clear();
}

bool SimulatedPort::isOpen() const { return open_; }

bool SimulatedPort::configure(const platform::LineSettings& settings) {
  // The settings are stored even when the rate is refused; only failure_ reports it.
  settings_ = settings;
  if (controller_.options().fault != Fault::RefusedRate) return true;
  failure_ = platform::PortFailure::RateRefused;
  return false;
}

void SimulatedPort::write(const Bytes& piece) {
  if (!open_) return;
  // The write is recorded before the cable check, so writes into a pulled cable still appear in
  // writes().
  if (keepWrites_) writes_.push_back(piece);
  if (cablePulled()) {
    // No reply comes, and the new generation drops replies still in flight from this session.
    ++generation_;
    return;
  }
  const std::int64_t now = scheduler_.nowMs();
  // The cast truncates, and modelAtMs_ jumps to now, so fractions of a millisecond are not carried
  // over.
  controller_.advance(static_cast<int>(now - modelAtMs_));
  modelAtMs_ = now;
  // Example: now 100, txFreeAtMs_ 90, 9 bytes: max gives 100, plus 9 × 1.389 gives 112.5.
  txFreeAtMs_ = std::max(txFreeAtMs_, static_cast<double>(now)) + static_cast<double>(piece.size()) * kByteMs;
  for (auto& reply : controller_.receive(piece)) schedule(std::move(reply));
  // count identifies this write; any later write bumps writeCount_ and makes this write's idle
  // task stale.
  const std::uint64_t count = ++writeCount_;
  if (!controller_.midFrame()) return;
  // The frame is not complete: when nothing more comes, the controller ends it.
  const int quiet = std::max(1, static_cast<int>(std::ceil(txFreeAtMs_ - static_cast<double>(now)))) + kLineIdleMs;
  std::weak_ptr<int> alive = alive_;
  scheduler_.post(quiet, [this, alive, count, generation = generation_] {
    // The task is skipped when the port is destroyed, another write followed, or the session ended
    // or was unplugged.
    if (!alive.lock() || count != writeCount_ || generation != generation_) return;
    for (auto& reply : controller_.lineIdle()) schedule(std::move(reply));
  });
}

void SimulatedPort::schedule(Bytes reply) {
  auto& options = controller_.options();
  // options() is changed in place, so only the first reply scheduled after this fault is set is
  // cut. 11 bytes become 5.
  if (options.fault == Fault::DropMidReply) {
    // Half the reply comes in, then the device is gone for this session; opened
    // again, it answers as before.
    reply.resize(reply.size() / 2);
    options.fault = Fault::None;
  }
  const double delay = options.fault == Fault::Delay ? kDelayFaultMs : 0.0;
  // A reply starts after the request, latency and any delay, but never before the previous reply
  // ends. Example: txFreeAtMs_ 112.5 gives 116.5, but rxFreeAtMs_ 120 makes it 120.
  const double start = std::max(txFreeAtMs_ + kControllerLatencyMs + delay, rxFreeAtMs_);
  const std::size_t chunk = options.chunkSize > 0 ? static_cast<std::size_t>(options.chunkSize) : kDriverChunk;
  const auto now = static_cast<double>(scheduler_.nowMs());
  std::weak_ptr<int> alive = alive_;
  for (std::size_t at = 0; at < reply.size(); at += chunk) {
    const std::size_t end = std::min(reply.size(), at + chunk);
    // The arrival time is when the chunk's last byte lands. For a 40-byte reply from 116.5 in
    // 32-byte chunks, that is 160.9 and 172.1.
    const double arrival = start + static_cast<double>(end) * kByteMs;
    // The wait is at least 1 ms, so no chunk is delivered inside the write that caused it.
    const int wait = std::max(1, static_cast<int>(std::ceil(arrival - now)));
    Bytes piece(reply.begin() + static_cast<std::ptrdiff_t>(at), reply.begin() + static_cast<std::ptrdiff_t>(end));
    scheduler_.post(wait, [this, alive, generation = generation_, piece = std::move(piece)] {
      if (alive.lock()) deliver(generation, piece);
    });
  }
  // The receive side is busy until the whole reply is in, which spaces the next reply after this
  // one.
  rxFreeAtMs_ = start + static_cast<double>(reply.size()) * kByteMs;
}

void SimulatedPort::deliver(std::uint64_t generation, const Bytes& chunk) {
  // A chunk from an older session, or one that arrives while closed or unplugged, is discarded.
  if (generation != generation_ || !open_ || cablePulled()) return;
  inbox_.insert(inbox_.end(), chunk.begin(), chunk.end());
  // notifyReceived gets the total bytes waiting, not just this chunk's size.
  notifyReceived(inbox_.size());
}

// Pausing pushes back the start of the next reply, since schedule starts from txFreeAtMs_.
void SimulatedPort::pause(int milliseconds) {
  // The line idles; only the moment the request ends moves, never the clock.
  txFreeAtMs_ = std::max(txFreeAtMs_, static_cast<double>(scheduler_.nowMs())) + milliseconds;
}

std::size_t SimulatedPort::bytesAvailable() { return inbox_.size(); }

// Takes at most count bytes from the front. An empty inbox or a count of zero gives an empty
// result.
Bytes SimulatedPort::read(std::size_t count) {
  const auto n = static_cast<std::ptrdiff_t>(std::min(count, inbox_.size()));
  Bytes out(inbox_.begin(), inbox_.begin() + n);
  inbox_.erase(inbox_.begin(), inbox_.begin() + n);
  return out;
}

void SimulatedPort::discardInput() { inbox_.clear(); }

void SimulatedPort::clearError() {}

const std::string& SimulatedPort::name() const { return name_; }

const std::vector<Bytes>& SimulatedPort::writes() const { return writes_; }

}  // namespace tavu::sim
