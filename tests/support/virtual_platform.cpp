/*
 * Test doubles that run the tool without real time, devices or disks. VirtualScheduler keeps a
 * list of due actions that advance and advanceUntil run in due order while moving a virtual clock;
 * timers and posts both enqueue there, and FixedClock can follow that clock. ScriptedDialogs and
 * MemoryStore answer from queues and maps a test fills, RecordingPort buffers bytes a test feeds
 * in, and MemoryFiles holds files as byte vectors, with switches that make creating, writing,
 * flushing, committing or reading fail.
 */
#include "virtual_platform.h"

#include <algorithm>

namespace tavu::testing {

class VirtualTimer final : public platform::Timer {
 public:
  VirtualTimer(VirtualScheduler& s, int ms, std::function<void()> cb) : s_(s), interval_(ms), cb_(std::move(cb)) {}
  ~VirtualTimer() override { stop(); }
  // Restarting drops the pending period first, so one timer never has two entries queued.
  void start() override {
    stop();
    arm();
  }
  void stop() override {
    if (id_) s_.cancel(id_);
    id_ = 0;
  }
  bool isActive() const override { return id_ != 0; }
  // A new interval takes effect at once on a running timer, which restarts counting from now.
  void setInterval(int ms) override {
    interval_ = ms;
    if (isActive()) start();
  }
  int interval() const override { return interval_; }

 private:
  // The action remembers the id it was scheduled under and does nothing if the timer no longer
  // holds that id. Rearming before cb_ runs lets cb_ stop the timer. Example: at 0 with interval
  // 300, advance(1000) fires at 300, 600 and 900.
  void arm() {
    id_ = s_.schedule(s_.nowMs() + interval_);
    const auto mine = id_;
    s_.actions_[id_] = [this, mine] {
      if (id_ != mine) return;
      arm();  // a repeating timer: the next period starts as this one ends
      cb_();
    };
  }
  VirtualScheduler& s_;
  int interval_;
  std::function<void()> cb_;
  std::uint64_t id_ = 0;
};

std::unique_ptr<platform::Timer> VirtualScheduler::createTimer(int milliseconds, std::function<void()> onTimeout) {
  return std::make_unique<VirtualTimer>(*this, milliseconds, std::move(onTimeout));
}

// A negative delay is clamped to 0, so the callback runs at the current time, after anything
// already queued for that same time.
void VirtualScheduler::post(int milliseconds, std::function<void()> callback) {
  const auto id = schedule(now_ + std::max(0, milliseconds));
  actions_[id] = std::move(callback);
}

// Only enqueues the due time; the caller stores the action under the returned id. Ids and order
// numbers only grow, so equal due times run in scheduling order.
std::uint64_t VirtualScheduler::schedule(std::int64_t due) {
  const auto id = nextId_++;
  queue_.push_back({due, nextOrder_++, id});
  return id;
}

// Removing both the queue entry and the action means a cancelled id never runs; an unknown id
// changes nothing.
void VirtualScheduler::cancel(std::uint64_t id) {
  std::erase_if(queue_, [id](const Entry& e) { return e.id == id; });
  actions_.erase(id);
}

// Runs the single earliest entry due no later than limit, breaking ties by scheduling order, and
// returns false when none is due by then. The action is taken out of the map before it runs, so it
// may schedule or cancel others, including rearming its own timer.
bool VirtualScheduler::runNext(std::int64_t limit) {
  auto it = std::min_element(queue_.begin(), queue_.end(), [](const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  if (it == queue_.end() || it->due > limit) return false;
  const Entry e = *it;
  queue_.erase(it);
  // Time never moves back, even for an entry due before the current time.
  now_ = std::max(now_, e.due);
  auto node = actions_.extract(e.id);
  if (node) node.mapped()();
  return true;
}

// Actions scheduled while advancing also run if they fall due by the target, and time ends exactly
// at the target even when the queue empties first.
void VirtualScheduler::advance(std::int64_t ms) {
  const auto target = now_ + ms;
  while (runNext(target)) {
  }
  now_ = target;
}

// Checks done before anything runs and after each action, so it stops with time at the due time of
// the action that satisfied it; otherwise time stands at the limit and a last check decides.
bool VirtualScheduler::advanceUntil(const std::function<bool()>& done, std::int64_t limitMs) {
  const auto target = now_ + limitMs;
  if (done()) return true;
  while (runNext(target))
    if (done()) return true;
  now_ = target;
  return done();
}

DateTime FixedClock::now() const {
  // Without a scheduler the fixed time is returned as is; with one, the virtual milliseconds
  // elapsed since since_ are added by turning the date into milliseconds since 1970 and back.
  if (scheduler_ == nullptr) return when;
  // Days from 1970-01-01 and back (proleptic Gregorian calendar), to add milliseconds to a date.
  const auto daysFromCivil = [](int y, int m, int d) {
    // Years are counted from March, so a leap day falls last in its year; January and February
    // count in the year before. Tracing 1970-01-01 gives 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<std::int64_t>(y - era * 400);
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
  };
  // Example: 23:59:59.500 plus 1000 virtual ms is 86400500 ms past midnight, which the split below
  // turns into 00:00:00.500 of the next day.
  std::int64_t ms = ((daysFromCivil(when.year, when.month, when.day) * 24 + when.hour) * 60 + when.minute) * 60000 +
                    when.second * 1000 + when.millisecond + (scheduler_->nowMs() - since_);
  std::int64_t days = ms / 86400000;
  ms %= 86400000;
  DateTime t;
  t.hour = static_cast<int>(ms / 3600000);
  t.minute = static_cast<int>(ms / 60000 % 60);
  t.second = static_cast<int>(ms / 1000 % 60);
  t.millisecond = static_cast<int>(ms % 1000);
  // Moves back to the March-based origin of daysFromCivil, then recovers era, year of era, day of
  // year and the month mp counted from March as 0.
  days += 719468;
  const std::int64_t era = days / 146097;
  const std::int64_t doe = days - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
  return t;
}

// The question is recorded and the whileAsking hook runs before answering; with no scripted
// answers left the answer is no.
bool ScriptedDialogs::ask(const std::string& text) {
  questions.push_back(text);
  if (whileAsking) whileAsking();
  if (answers.empty()) return false;
  const bool a = answers.front();
  answers.pop_front();
  return a;
}

// The filter is ignored; files come from one queue that save dialogs share, and an empty queue
// reads as cancelled.
std::optional<std::string> ScriptedDialogs::chooseFileToOpen(const std::string&) {
  if (whileAsking) whileAsking();
  if (files.empty()) return std::nullopt;
  auto f = files.front();
  files.pop_front();
  return f;
}

std::optional<std::string> ScriptedDialogs::chooseFileToSave(const std::string& filter) {
  return chooseFileToOpen(filter);
}

// Keys are stored as group/key, so group ComPort1 and key Port read the entry ComPort1/Port.
std::optional<std::string> MemoryStore::read(const std::string& group, const std::string& key) {
  auto it = values.find(group + "/" + key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

void MemoryStore::write(const std::string& group, const std::string& key, const std::string& value) {
  // With writable false a write is dropped without any error.
  if (writable) values[group + "/" + key] = value;
}

bool RecordingPort::open(const std::string& name) {
  // A port already open stays open under its first name and reports success. A refused or empty
  // name records the refusal failure; a successful open clears it.
  if (openName) return true;
  if (std::find(refused.begin(), refused.end(), name) != refused.end() || name.empty()) {
    failed = refusal;
    return false;
  }
  failed = platform::PortFailure::None;
  openName = name;
  return true;
}

Bytes RecordingPort::read(std::size_t count) {
  // Returns at most count bytes, oldest first, and removes them from the inbox.
  count = std::min(count, inbox.size());
  Bytes out(inbox.begin(), inbox.begin() + static_cast<std::ptrdiff_t>(count));
  inbox.erase(inbox.begin(), inbox.begin() + static_cast<std::ptrdiff_t>(count));
  return out;
}

void RecordingPort::receive(const Bytes& wire) {
  inbox.insert(inbox.end(), wire.begin(), wire.end());
  // The handler is told the total buffered, not just the bytes added now.
  notifyReceived(inbox.size());
}

namespace {

// Appends to `file`, failing once it holds `failWriteAfter` bytes.
bool Append(const MemoryFiles& owner, Bytes& file, const Bytes& bytes, std::string& error) {
  for (const auto b : bytes) {
    // The limit is checked before each byte, so the file stops exactly at the limit: with
    // failWriteAfter 10 and 8 bytes held, writing 5 appends 2 and then fails.
    if (owner.failWriteAfter && file.size() >= *owner.failWriteAfter) {
      error = owner.failure;
      return false;
    }
    file.push_back(b);
  }
  return true;
}

class MemorySave final : public platform::SaveFile {
 public:
  // Writes go to a staging entry in saving; only commit copies it into files, and the destructor
  // drops the entry, so an uncommitted save leaves files untouched.
  MemorySave(MemoryFiles& owner, std::string path) : owner_(owner), path_(std::move(path)) { owner_.saving[path_]; }
  ~MemorySave() override { owner_.saving.erase(path_); }
  bool write(const Bytes& bytes, std::string& error) override {
    return Append(owner_, owner_.saving[path_], bytes, error);
  }
  bool commit(std::string& error) override {
    if (owner_.failCommit) {
      error = owner_.failure;
      return false;
    }
    owner_.files[path_] = owner_.saving[path_];
    return true;
  }

 private:
  MemoryFiles& owner_;
  std::string path_;
};

class MemoryOutput final : public platform::OutputFile {
 public:
  MemoryOutput(MemoryFiles& owner, std::string path) : owner_(owner), path_(std::move(path)) {}
  bool write(const Bytes& bytes, std::string& error) override {
    // Writes land directly in files, so bytes written before a failure stay there.
    return Append(owner_, owner_.files[path_], bytes, error);
  }
  bool flush(std::string& error) override {
    if (owner_.failFlush) {
      error = owner_.failure;
      return false;
    }
    // Only successful flushes are counted.
    ++owner_.flushes;
    return true;
  }
  bool close(std::string&) override { return true; }

 private:
  MemoryFiles& owner_;
  std::string path_;
};

}  // namespace

std::optional<Bytes> MemoryFiles::readAll(const std::string& path, std::string& error) {
  // failRead takes precedence over the stored files and supplies the error text.
  if (failRead) {
    error = *failRead;
    return std::nullopt;
  }
  const auto it = files.find(path);
  if (it == files.end()) {
    error = "No such file or directory";
    return std::nullopt;
  }
  return it->second;
}

std::unique_ptr<platform::SaveFile> MemoryFiles::save(const std::string& path, std::string& error) {
  if (failCreate) {
    error = failure;
    return nullptr;
  }
  return std::make_unique<MemorySave>(*this, path);
}

std::unique_ptr<platform::OutputFile> MemoryFiles::create(const std::string& path, std::string& error) {
  if (failCreate) {
    error = failure;
    return nullptr;
  }
  // Creating empties any file already at the path.
  files[path].clear();
  return std::make_unique<MemoryOutput>(*this, path);
}

VirtualPlatform::VirtualPlatform(platform::SerialPort& port)
    : view{port, scheduler, dialogs, settings, clock, locale, links, screen, files} {}

}  // namespace tavu::testing
