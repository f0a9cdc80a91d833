#include "core/link/link_engine.h"

#include <utility>

#include "core/link/failure_text.h"

namespace tavu {
namespace {

bool IsGreetingState(const std::string& state) {
  return state == link_state::kGreetingSent || state == link_state::kGreetingAssembling;
}

// Byte 3 of the greeting reply: the settings image answers the greeting, the read
// or the factory reset.
bool IsGreetingEcho(std::uint8_t b) { return b == 0x66 || b == 0x26 || b == 0x0C; }

std::string LastTwoDigits(int value) {
  const std::string text = std::to_string(value + 100);
  return text.substr(text.size() - 2);
}

}  // namespace

LinkEngine::LinkEngine(const platform::Platform& platform, window::WindowModel& model, const LanguageTable& texts,
                       LinkHooks hooks)
    : platform_(platform), model_(model), texts_(texts), hooks_(std::move(hooks)) {
  tick_ = platform_.scheduler.createTimer(kTickMs, [this] {
    Timer_CountTimer();
    AfterEvent();
  });
  replyTimer_ = platform_.scheduler.createTimer(kReplyTimeoutMs, [this] {
    Timer_Czekaj_na_odczytTimer();
    AfterEvent();
  });
  platform_.port.setReceiveHandler([this](std::size_t count) {
    if (ComPort1RxChar(count)) AfterEvent();
  });
}

LinkEngine::~LinkEngine() { platform_.port.setReceiveHandler(nullptr); }

void LinkEngine::AfterEvent() {
  if (hooks_.afterEvent) hooks_.afterEvent();
}

void LinkEngine::Message(const std::string& text, platform::Severity severity) {
  platform_.dialogs.showMessage(text, severity);
}

void LinkEngine::Tell(LinkEvent event, const Bytes& bytes) {
  if (observer_) observer_->OnLinkEvent(event, bytes);
}

void LinkEngine::Disconnect() {
  if (!linkState_.empty()) Tell(LinkEvent::Drop);  // a link already down drops nothing more
  if (hooks_.disconnect) {
    hooks_.disconnect();
  } else {
    ResetLink();
  }
}

void LinkEngine::Drop(LinkDrop drop) {
  drop.port = portName_;
  drop.wasConnected = !linkState_.empty() && !IsGreetingState(linkState_);
  drop.transferCut = transferUnderWay_;
  Disconnect();
  if (hooks_.dropped) {
    hooks_.dropped(drop);
  } else if (const std::string text = DropText(texts_, drop); !text.empty()) {
    Message(text, platform::Severity::Error);
  }
}

void LinkEngine::ResetLink() {
  platform_.port.close();
  transferUnderWay_ = false;
  linkState_.clear();
  ShowGreeting(false);
  LastCommandByte = -1;
  queue_ = {};
  waiting_.clear();
  currentSent_ = false;
  requestCode_ = -1;
  replyEcho_ = -1;
  CommandAttempts = 0;
  replyTimer_->stop();
  tick_->stop();
}

bool LinkEngine::IsConnected() const {
  return linkState_ == link_state::kIdle || linkState_ == link_state::kRequestSent ||
         linkState_ == link_state::kReplyAssembling;
}

bool LinkEngine::Greeting() const { return IsGreetingState(linkState_); }

void LinkEngine::ShowGreeting(bool shown) {
  auto& status = model_.Laczenie_status;
  status.visible = shown;
  if (!shown) return;
  const int attempt = greetingAttempts_ - ConnectAttempts + 1;
  status.caption = FillPlaceholders(texts_.Text(lang_row::kConnectingStatus),
                                    {std::to_string(attempt), std::to_string(greetingAttempts_)});
}

bool LinkEngine::IsSettled() const {
  return linkState_ == link_state::kIdle && SlotsFree() && waiting_.empty() && LastCommandByte == -1 &&
         replyEcho_ != 0x66 && replyEcho_ != 0x26 && replyEcho_ != 0x4D && replyEcho_ != 0x4E;
}

bool LinkEngine::RequestUnderWay() const {
  return linkState_ == link_state::kRequestSent || linkState_ == link_state::kReplyAssembling;
}

void LinkEngine::BlankDashboard() {
  replyBuffer_.assign(kBlankFrameLength, 0x00);
  if (hooks_.decodeLive) hooks_.decodeLive(replyBuffer_);
  replyBuffer_.clear();
}

void LinkEngine::GreyWindow() {
  model_.inputEnabled = false;
  model_.Panel1Gora.color = colors::kGray;
  model_.Zaplon_panel.color = colors::kGray;
}

void LinkEngine::ReleaseWindow() {
  model_.inputEnabled = true;
  model_.Panel1Gora.color = colors::kButtonFace;
  model_.Zaplon_panel.color = colors::kButtonFace;
}

void LinkEngine::BeginBulkTransfer() {
  GreyWindow();
  SetSlowTick(true);
  transferUnderWay_ = true;
}

bool LinkEngine::QueueBulkTransfer(Bytes command, Bytes next, Bytes afterNext) {
  if (!IsConnected() || transferUnderWay_) return false;
  BeginBulkTransfer();
  CommandAttempts = 5;
  return QueueCommand(command, next, afterNext);
}

void LinkEngine::SetSlowTickFlag(bool slow) { SetSlowTick(slow); }

void LinkEngine::SetSlowTick(bool slow) {
  const int period = slow ? (tick_->interval() | kSlowTickFlag) : (tick_->interval() & 0x3FF);
  if (period != tick_->interval()) tick_->setInterval(period);
}

void LinkEngine::Send(const Bytes& frame) {
  expectedLength_ = 0;
  requestCode_ = frame.size() > 1 ? frame[1] : -1;
  replyEcho_ = -1;
  if (observer_) observer_->OnFrame(FrameDirection::Out, frame);
  TransmitFrame(platform_.port, frame);
}

bool LinkEngine::VersionPanelBare() const { return model_.StatusBar1[0].text == window::kVersionPanelBare; }

void LinkEngine::IdentifyFirmware(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
  const std::string version = std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c);
  FirmwareVersion = version;
  if (version == "3.7.7") ControllerVariant = "ver_1";
  if (version == "5.9.11") ControllerVariant = "ver_2";
}

void LinkEngine::ShowVersion(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
  model_.StatusBar1[0].text = "TAVU ver. " + std::to_string(a) + "." + LastTwoDigits(b) + "." + LastTwoDigits(c);
}

void LinkEngine::polaczClick(bool fromUser, int attempts) {
  if (fromUser && hooks_.connecting) hooks_.connecting();
  ShowGreeting(false);
  ControllerVariant.clear();
  FirmwareVersion.clear();
  model_.StatusBar1[0].text = window::kVersionPanelBare;
  auto& lastConnection = model_.StatusBar1[1].text;
  // The label of the language shown is kept whole, whatever it ends with (the
  // time after it has colons of its own).
  if (const std::string& label = texts_.Text(lang_row::kLastConnectionLabel);
      !label.empty() && lastConnection.starts_with(label)) {
    lastConnection.erase(label.size());
  } else if (const auto colon = lastConnection.find(':'); colon != std::string::npos) {
    std::size_t end = colon + 1;
    if (end < lastConnection.size()) {
      ++end;  // the one character after the colon, whole even when it is not ASCII
      while (end < lastConnection.size() && (static_cast<unsigned char>(lastConnection[end]) & 0xC0) == 0x80) ++end;
    }
    lastConnection.erase(end);
  }
  model_.StatusBar1[1].visible = false;

  if (fromUser) {
    ConnectAttempts = attempts;
    greetingAttempts_ = attempts;
    // A new greeting starts a new conversation: nothing of the last one goes
    // out after it (the settings it reads are shown whole).
    queue_ = {};
    waiting_.clear();
    currentSent_ = false;
    replyEcho_ = -1;
    LastCommandByte = -1;
  } else {
    --ConnectAttempts;
    platform_.port.clearError();
  }

  newerToolAsked_ = false;
  model_.szybkosc.index = 0;  // the line is set to its one speed once the port is open
  replyBuffer_.clear();
  expectedLength_ = 0;

  if (ConnectAttempts <= 0) {
    Disconnect();
    return;
  }
  if (!fromUser) Tell(LinkEvent::Retry);

  if (!platform_.port.open(portName_)) {
    Message(PortFailureText(texts_, platform_.port.failure(), portName_), platform::Severity::Warning);
    return;
  }
  // An adapter that cannot run the controller's rate would only ever time out.
  if (!platform_.port.configure(platform::LineSettings{})) {
    const platform::PortFailure failure = platform_.port.failure();
    platform_.port.close();
    Message(PortFailureText(texts_, failure, portName_), platform::Severity::Warning);
    return;
  }
  linkState_ = link_state::kGreetingSent;
  tick_->stop();
  replyTimer_->start();

  model_.RPM_LAMBDA1.checked = false;
  model_.RPM_LAMBDA2.checked = false;
  GreyWindow();
  SetSlowTick(true);
  platform_.port.discardInput();
  Send(kGreetingFrame);
  ShowGreeting(true);
}

bool LinkEngine::ComPort1RxChar(std::size_t count) {
  Bytes chunk = platform_.port.read(count);
  // A notification without bytes is no chunk: it must not stop the reply timer.
  if (chunk.empty()) return false;
  expectedLength_ = 0;
  replyTimer_->stop();
  DescrambleInPlace(chunk);

  if (linkState_ == link_state::kGreetingSent) {
    ReceiveGreetingFirst(chunk);
    return true;
  }
  if (linkState_ == link_state::kGreetingAssembling) {
    ReceiveGreetingRest(chunk);
    return true;
  }
  bool told = false;
  if (linkState_ == link_state::kRequestSent) {
    tick_->stop();
    if (chunk[0] != kStartByte) {
      Message(texts_.Text(lang_row::kInitError), platform::Severity::Error);
      told = true;
    }
    ReadLengthFrom(chunk);
    replyBuffer_.insert(replyBuffer_.end(), chunk.begin(), chunk.end());
    linkState_ = link_state::kReplyAssembling;
    replyTimer_->start();
  } else if (linkState_ == link_state::kReplyAssembling) {
    tick_->stop();
    replyBuffer_.insert(replyBuffer_.end(), chunk.begin(), chunk.end());
    if (replyBuffer_.size() > 3 && replyBuffer_[0] == kStartByte) ReadLengthFrom(replyBuffer_);
    replyTimer_->start();
  } else {
    return false;  // in any other state the chunk is dropped
  }
  if (static_cast<int>(replyBuffer_.size()) != expectedLength_) return told;
  // A poll's reply is decoded on the next tick, which redraws; completing it shows
  // nothing new unless the trace is on. A command's reply may re-queue or drop.
  const bool shows = told || !queue_.current.empty() || observer_ != nullptr;
  AcceptReply();
  return shows;
}

void LinkEngine::ReadLengthFrom(const Bytes& bytes) {
  const int high = bytes.size() > 1 ? bytes[1] : 0;
  const int low = bytes.size() > 2 ? bytes[2] : 0;
  expectedLength_ = (high << 8) | low;
}

void LinkEngine::ReceiveGreetingFirst(const Bytes& chunk) {
  for (std::size_t p = 0; p < chunk.size(); ++p) {
    const bool retry = (p == 0 && chunk[0] != kStartByte) || (p == 3 && !IsGreetingEcho(chunk[3]));
    if (retry) {
      // The reply it began is not a greeting's: its bytes end here.
      if (p == 0 || chunk[0] == kStartByte) Tell(LinkEvent::PartialReply, chunk);
      polaczClick(false);
      if (linkState_.empty()) {
        // The retry ran out of attempts and dropped the link: the fitter is told, as
        // when the reply timer ends the greetings, and the rest of the chunk is dropped.
        Drop({.reason = DropReason::NoController});
      }
      // A rejected chunk is no greeting's reply: nothing more is read from it, no
      // firmware version above all; the repeated greeting's reply is awaited.
      return;
    }
    const bool versionHere = p == 4 && chunk.size() > 6 && VersionPanelBare();
    if (versionHere) IdentifyFirmware(chunk[4], chunk[5], chunk[6]);
    if (ControllerVariant.empty() && p + 3 < chunk.size()) {
      const int sum = chunk[p] + chunk[p + 1] + chunk[p + 2];
      if (2 * sum == chunk[p + 3]) {
        Message(texts_.Text(lang_row::kNewerToolPrefix) + model_.caption, platform::Severity::Warning);
        newerToolAsked_ = true;
      }
    }
    if (versionHere) {
      if (ControllerVariant.empty()) {
        DropUnknownFirmware();
        return;
      }
      ShowVersion(chunk[4], chunk[5], chunk[6]);
    }
  }
  // The rest is assembled like any later chunk; a first chunk that already holds
  // the whole reply completes the greeting at once instead of waiting for a chunk
  // that never comes.
  linkState_ = link_state::kGreetingAssembling;
  ReceiveGreetingRest(chunk);
}

void LinkEngine::ReceiveGreetingRest(const Bytes& chunk) {
  replyBuffer_.insert(replyBuffer_.end(), chunk.begin(), chunk.end());
  if (replyBuffer_.size() > 3 && replyBuffer_[0] == kStartByte) ReadLengthFrom(replyBuffer_);
  if (static_cast<int>(replyBuffer_.size()) != expectedLength_) {
    replyTimer_->start();
    return;
  }
  if (observer_) observer_->OnFrame(FrameDirection::In, replyBuffer_);
  if (VersionPanelBare()) {
    if (replyBuffer_.size() > 6) IdentifyFirmware(replyBuffer_[4], replyBuffer_[5], replyBuffer_[6]);
    if (ControllerVariant.empty()) {
      DropUnknownFirmware();
      return;
    }
    ShowVersion(replyBuffer_[4], replyBuffer_[5], replyBuffer_[6]);
  }
  linkState_ = link_state::kConnectComplete;
  ShowGreeting(false);
  tick_->start();
}

void LinkEngine::AcceptReply() {
  if (observer_) observer_->OnFrame(FrameDirection::In, replyBuffer_);
  replyTimer_->stop();
  linkState_ = link_state::kIdle;
  // A reply is decoded only as what it answers: its echo byte names the request
  // that went out. A late reply to an earlier request is no answer.
  const int echo = replyBuffer_.size() > 3 ? replyBuffer_[3] : -1;
  replyEcho_ = echo == requestCode_ ? echo : -1;
  auto& current = queue_.current;
  if (currentSent_) {
    currentSent_ = false;
    if (replyEcho_ != -1) {
      CommandAttempts = 0;
      if (hooks_.acknowledged && current.size() > 2) hooks_.acknowledged(Bytes(current.begin() + 1, current.end() - 1));
      current.clear();
    } else {
      // The reply answers another request: the same frame goes out again.
      Tell(LinkEvent::Requeue, current);
      EnqueueFrame(current, {}, {});
      if (linkState_.empty()) return;
    }
  }
  tick_->start();
}

bool LinkEngine::QueueCommand(const Bytes& command, const Bytes& next, const Bytes& afterNext, bool holder) {
  if (!IsConnected() || command.empty() || (lineHeld_ && !holder)) return false;
  Waiting w{command, next, afterNext, CommandAttempts};
  if (ReplaceUnsent(w)) return true;
  if (SlotsFree() && waiting_.empty()) {
    EnqueueFrame(FrameCommand(command, Retained), next, afterNext);
  } else {
    waiting_.push_back(std::move(w));
  }
  return true;
}

namespace {
bool SameShape(const Bytes& a, const Bytes& b) { return a.size() == b.size() && (a.empty() || a[0] == b[0]); }
}  // namespace

// A newer value of the same setting replaces one that has not gone out: the
// last command waiting, or the one in `current` with its follow-ups when
// nothing of it has been sent and nothing waits behind it.
bool LinkEngine::ReplaceUnsent(const Waiting& w) {
  const auto same = [&w](const Bytes& command, const Bytes& next, const Bytes& afterNext) {
    return SameShape(command, w.command) && SameShape(next, w.next) && SameShape(afterNext, w.afterNext);
  };
  if (!waiting_.empty()) {
    Waiting& last = waiting_.back();
    if (!same(last.command, last.next, last.afterNext)) return false;
    last.command = w.command;
    last.next = w.next;
    last.afterNext = w.afterNext;
    return true;
  }
  if (queue_.current.empty() || currentSent_) return false;
  Bytes bare(queue_.current.begin() + 1, queue_.current.end() - 1);  // without start byte and checksum
  if (!bare.empty() && bare[0] == 'M') return false;                  // a service write carries retained strings
  if (!same(bare, queue_.next, queue_.afterNext)) return false;
  queue_.current = FrameCommand(w.command, Retained);
  queue_.next = w.next;
  queue_.afterNext = w.afterNext;
  return true;
}

// The slots are free: the oldest waiting command takes them.
void LinkEngine::StartWaiting() {
  Waiting w = std::move(waiting_.front());
  waiting_.pop_front();
  CommandAttempts = w.attempts;
  EnqueueFrame(FrameCommand(w.command, Retained), w.next, w.afterNext);
}

void LinkEngine::EnqueueFrame(Bytes frame, const Bytes& next, const Bytes& afterNext) {
  --CommandAttempts;
  if (CommandAttempts == 0) {
    tick_->stop();
    Drop({.reason = DropReason::AttemptsOut});
    return;
  }
  if (!next.empty()) queue_.next = next;
  if (!afterNext.empty()) queue_.afterNext = afterNext;
  queue_.current = std::move(frame);
  currentSent_ = false;
  LastCommandByte = queue_.current.size() > 1 ? queue_.current[1] : -1;
  // A request under way is answered first; the command goes out on the tick
  // after its reply. Otherwise the running tick keeps its cadence: a command
  // queued at every key repeat must not hold the line still.
  if (RequestUnderWay()) return;
  linkState_ = link_state::kIdle;
  if (!tick_->isActive()) tick_->start();
}

void LinkEngine::Timer_CountTimer() {
  auto& q = queue_;
  const bool idle = linkState_ == link_state::kIdle;

  if (idle && (replyEcho_ == 0x66 || replyEcho_ == 0x26)) {
    ReleaseWindow();
    SetSlowTick(false);
    transferUnderWay_ = false;
    SettingsImage = replyBuffer_;
    if (hooks_.decodeSettings) hooks_.decodeSettings(SettingsImage);
    if (q.current.empty()) LastCommandByte = -1;
    replyEcho_ = -1;
    if (q.current.empty() && q.next.empty() && q.afterNext == BytesOf(kSaveMarker)) {
      q.afterNext.clear();
      if (hooks_.writeDataFile) hooks_.writeDataFile();
    }
    replyBuffer_.clear();
    return;
  }

  if (idle && (replyEcho_ == 0x4D || replyEcho_ == 0x4E)) {
    if (hooks_.decodeService) {
      const auto first = std::min<std::size_t>(4, replyBuffer_.size());
      const auto last = std::min<std::size_t>(259, replyBuffer_.size());
      hooks_.decodeService(Bytes(replyBuffer_.begin() + static_cast<std::ptrdiff_t>(first),
                                 replyBuffer_.begin() + static_cast<std::ptrdiff_t>(last)));
    }
    if (q.current.empty()) LastCommandByte = -1;
    replyEcho_ = -1;
    replyBuffer_.clear();
    return;
  }

  if (q.current.empty()) LastCommandByte = -1;

  if (linkState_ == link_state::kConnectComplete) {
    SettingsImage = replyBuffer_;
    if (hooks_.decodeSettings) hooks_.decodeSettings(SettingsImage);
    replyBuffer_.clear();
    linkState_ = link_state::kIdle;
    model_.Polacz_switch.on = true;
    model_.Polacz_switch.onText = portName_ + " - ON";
    if (!ControllerVariant.empty() && hooks_.applyVariant) hooks_.applyVariant(ControllerVariant);
    model_.rezerwa_led_gora.flashing = true;
    model_.Rezerwa_led_panel.flashing = true;
    for (const char* name : {"Odczyt1", "Zapis1", "Porownaj1", "Raport1", "Reset1"}) {
      auto* item = model_.Pliki1.find(name);
      item->visible = true;
      item->enabled = true;
    }
    ReleaseWindow();
    SetSlowTick(false);
    return;
  }

  tick_->stop();
  // Only a reply to the poll is a live frame: a command's short echo, or a reply
  // that answers no request of ours, is not decoded.
  if (idle && replyEcho_ == kPollFrame[1] && hooks_.decodeLive) hooks_.decodeLive(replyBuffer_);
  replyEcho_ = -1;
  expectedLength_ = 0;
  replyBuffer_.clear();

  if (q.current.empty() && !q.next.empty()) {
    // The promoted follow-up goes out on the following tick.
    Bytes command = std::move(q.next);
    q.next = std::move(q.afterNext);
    q.afterNext.clear();
    CommandAttempts = 7;
    linkState_ = link_state::kIdle;
    EnqueueFrame(FrameCommand(command, Retained), q.next, {});
    return;
  }
  if (SlotsFree() && !waiting_.empty()) {
    // The oldest waiting command goes out at once, on this tick.
    linkState_ = link_state::kIdle;
    StartWaiting();
    if (linkState_.empty()) return;
    tick_->stop();
  }
  linkState_ = link_state::kRequestSent;
  if (!q.current.empty()) currentSent_ = true;
  Send(q.current.empty() ? kPollFrame : q.current);
  replyTimer_->start();
}

void LinkEngine::Timer_Czekaj_na_odczytTimer() {
  if (!replyBuffer_.empty()) Tell(LinkEvent::PartialReply, replyBuffer_);
  Tell(LinkEvent::TimeOut);
  ReleaseWindow();
  replyTimer_->stop();
  if (ConnectAttempts > 0 && IsGreetingState(linkState_)) polaczClick(false);
  if (ConnectAttempts > 0 && IsGreetingState(linkState_)) return;
  // A device that went away is named as the cause rather than a silent controller.
  if (platform_.port.failure() == platform::PortFailure::Gone)
    Drop({.reason = DropReason::PortFailed, .portFailure = platform::PortFailure::Gone});
  else
    Drop({.reason = DropReason::NoController});
}

void LinkEngine::DropUnknownFirmware() {
  Drop({.reason = DropReason::UnknownFirmware, .firmware = FirmwareVersion, .told = newerToolAsked_});
}

}  // namespace tavu
