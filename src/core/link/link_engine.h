#pragma once
// The conversation with the controller: the greeting and firmware check, the
// command queue, the live-data poll, reply assembly, time-outs and the hand-over
// of every complete reply to its decoder.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "core/lang/language_table.h"
#include "core/link/frame_observer.h"
#include "core/link/wire_codec.h"
#include "core/platform/platform.h"
#include "core/window/window_model.h"

namespace tavu {

namespace link_state {
inline constexpr const char* kNone = "";
inline constexpr const char* kGreetingSent = "w_s_0";
inline constexpr const char* kGreetingAssembling = "w_s_count";
inline constexpr const char* kConnectComplete = "T_C_start";
inline constexpr const char* kIdle = "count";
inline constexpr const char* kRequestSent = "read_count";
inline constexpr const char* kReplyAssembling = "read_count_1";
}  // namespace link_state

inline constexpr const char* kSaveMarker = "ZAPIS";
inline constexpr int kTickMs = 240;
inline constexpr int kSlowTickFlag = 0x400;
inline constexpr int kReplyTimeoutMs = 3000;
inline constexpr int kConnectAttempts = 5;

// The three slots of the command queue.
struct TCommandQueue {
  Bytes current;    // the framed command awaiting its reply
  Bytes next;       // a bare command to follow
  Bytes afterNext;  // a bare command after that, or the marker "ZAPIS"
};

// Why the link ended on its own.
enum class DropReason {
  NoController,     // a reply did not come in time, or the greetings ran out unanswered
  AttemptsOut,      // a command's attempts ran out
  UnknownFirmware,  // the greeting named a firmware the tool does not know
  PortFailed,       // the port failed under the link (its device went away)
};

// The link ended on its own, told after the window's disconnect. The words for
// it are made above the link (DropText), in the window's language.
struct LinkDrop {
  DropReason reason = DropReason::NoController;
  std::string firmware;  // UnknownFirmware: the version the greeting named, "9.9.9"
  platform::PortFailure portFailure = platform::PortFailure::None;  // PortFailed: its kind
  std::string port;             // the port the link used
  bool told = false;            // the fitter was told already (asked for a newer tool)
  bool wasConnected = false;    // the connect had completed: a link was up, not a greeting under way
  bool transferCut = false;     // a bulk transfer was under way and did not finish
};

// What the link calls in the rest of the tool. Any hook may be left empty.
struct LinkHooks {
  std::function<void(const Bytes& image)> decodeSettings;
  std::function<void(const Bytes& reply)> decodeLive;
  // The controller answered a command (given bare: code first, no start byte or checksum).
  std::function<void(const Bytes& command)> acknowledged;
  std::function<void(const Bytes& block)> decodeService;
  std::function<void()> writeDataFile;
  std::function<void(const std::string& variant)> applyVariant;
  std::function<void()> disconnect;  // the whole disconnect of the window, which calls ResetLink()
  std::function<void()> afterEvent;  // after every timer event and every chunk that changes what is shown
  std::function<void()> connecting;  // a connect chosen by the user begins (before the port is touched)
  // Tells of the drop; without it the link shows DropText itself.
  std::function<void(const LinkDrop& drop)> dropped;
};

class LinkEngine {
 public:
  LinkEngine(const platform::Platform& platform, window::WindowModel& model, const LanguageTable& texts,
             LinkHooks hooks);
  ~LinkEngine();
  LinkEngine(const LinkEngine&) = delete;
  LinkEngine& operator=(const LinkEngine&) = delete;

  // Connect: from the user (the menu item, a port item or the switch) or, with
  // fromUser false, a retry of the greeting. A connect greets the controller up
  // to `attempts` times; the status bar says which attempt is under way.
  void polaczClick(bool fromUser, int attempts = kConnectAttempts);
  // A greeting is under way (sent, or its reply arriving): the window is greyed,
  // and only a disconnect cancels it.
  bool Greeting() const;
  // The one way to send: frames the command, keeps it in `current` and sends it
  // on the next tick. Set CommandAttempts first. Every write goes out, in the
  // order queued: a command queued while another waits or is under way waits
  // behind it with its follow-ups; it replaces only an older command of the same
  // setting (the same code, length and follow-ups) that has not gone out yet.
  // With no link (or while the greeting is under way) nothing is queued and it
  // returns false.
  // While the line is held (an adaptation runs), only the holder's commands
  // (`holder` true) are queued; any other write is refused.
  bool QueueCommand(const Bytes& command, const Bytes& next = {}, const Bytes& afterNext = {}, bool holder = false);
  void HoldLine(bool held) { lineHeld_ = held; }
  bool LineHeld() const { return lineHeld_; }
  // The link is up: the controller answered the greeting and its settings were read.
  bool IsConnected() const;
  // Connected, nothing queued, waiting or under way, and no reply left to decode.
  bool IsSettled() const;
  // The link's part of a disconnect: port closed, state, queue and timers cleared.
  void ResetLink();
  // Hands an all-zero frame to the live decoder so the dashboard reads zero.
  void BlankDashboard();

  void GreyWindow();
  void ReleaseWindow();
  // The one way to start a bulk transfer (a data file's upload or read, the
  // factory reset): with no link it does nothing and returns false. Otherwise it
  // greys the window and slows the tick at once, and queues the command with five
  // attempts behind whatever waits. The settings reply that ends the transfer
  // releases the window; a link that drops before the command went out releases
  // it too (the window's disconnect), and nothing is sent.
  bool QueueBulkTransfer(Bytes command, Bytes next = {}, Bytes afterNext = {});
  // Sets or clears the slow-tick flag alone, without greying the window.
  void SetSlowTickFlag(bool slow);
  // A bulk transfer began and the settings reply that ends it has not been decoded.
  bool TransferUnderWay() const { return transferUnderWay_; }

  // Events. A chunk that changes nothing anyone sees returns false, and the
  // window is not redrawn for it: one that only adds to a reply still coming,
  // and one that completes a poll's reply while the trace is off (the reply is
  // decoded, and the window redrawn, on the next tick).
  bool ComPort1RxChar(std::size_t count);
  void Timer_CountTimer();
  void Timer_Czekaj_na_odczytTimer();

  // The one listener told of every frame sent and every reply completed; nullptr
  // detaches it. The link keeps no other record of its frames.
  void setFrameObserver(FrameObserver* observer) { observer_ = observer; }
  FrameObserver* frameObserver() const { return observer_; }

  // The port the link opens.
  void setPortName(std::string name) { portName_ = std::move(name); }
  const std::string& portName() const { return portName_; }

  int CommandAttempts = 0;
  int ConnectAttempts = kConnectAttempts;
  int LastCommandByte = -1;
  std::string ControllerVariant;
  std::string FirmwareVersion;  // "5.9.11", as the greeting named it; empty while none
  Bytes SettingsImage;
  RetainedService Retained;

  const std::string& LinkState() const { return linkState_; }
  const TCommandQueue& Queue() const { return queue_; }
  TCommandQueue& MutableQueue() { return queue_; }
  // Places a bare command in `next`, to go out once `current` is answered (the
  // connect stamp, while the connect completes).
  void PlaceNext(Bytes command) { queue_.next = std::move(command); }
  // Commands waiting behind the three slots, in the order they were queued.
  std::size_t WaitingCount() const { return waiting_.size(); }
  const Bytes& ReplyBuffer() const { return replyBuffer_; }
  int ExpectedLength() const { return expectedLength_; }
  bool SlowTick() const { return (tick_->interval() & kSlowTickFlag) != 0; }
  const platform::Timer& Tick() const { return *tick_; }
  const platform::Timer& ReplyTimer() const { return *replyTimer_; }

 private:
  // A command with its follow-ups and attempts, waiting for the slots to be free.
  struct Waiting {
    Bytes command, next, afterNext;
    int attempts = 0;
  };
  void EnqueueFrame(Bytes frame, const Bytes& next, const Bytes& afterNext);
  bool SlotsFree() const { return queue_.current.empty() && queue_.next.empty() && queue_.afterNext.empty(); }
  bool ReplaceUnsent(const Waiting& w);
  void StartWaiting();
  bool RequestUnderWay() const;
  void AcceptReply();
  void Send(const Bytes& frame);
  void SetSlowTick(bool slow);
  void BeginBulkTransfer();
  void QueuePendingBulkTransfer();
  // Firmware check on the version bytes; returns false when the version is unknown.
  void IdentifyFirmware(std::uint8_t a, std::uint8_t b, std::uint8_t c);
  void ShowVersion(std::uint8_t a, std::uint8_t b, std::uint8_t c);
  bool VersionPanelBare() const;
  void ReadLengthFrom(const Bytes& bytes);
  void ReceiveGreetingFirst(const Bytes& chunk);
  void ReceiveGreetingRest(const Bytes& chunk);
  void ShowGreeting(bool shown);
  void Disconnect();
  // Tells the frame observer, if one is attached, of a link event.
  void Tell(LinkEvent event, const Bytes& bytes = {});
  // The link ends on its own: the window's disconnect, then the drop is told.
  void Drop(LinkDrop drop);
  void DropUnknownFirmware();
  void Message(const std::string& text, platform::Severity severity);
  void AfterEvent();

  platform::Platform platform_;  // a bundle of references, copied
  window::WindowModel& model_;
  const LanguageTable& texts_;
  LinkHooks hooks_;
  std::unique_ptr<platform::Timer> tick_;
  std::unique_ptr<platform::Timer> replyTimer_;

  std::string portName_;
  std::string linkState_;
  TCommandQueue queue_;
  std::deque<Waiting> waiting_;
  bool currentSent_ = false;  // `current` went out and its reply is awaited
  int requestCode_ = -1;      // the code of the request last sent
  int replyEcho_ = -1;        // the complete reply answers the request sent, with this code; -1 when none does
  Bytes replyBuffer_;
  int expectedLength_ = 0;
  bool transferUnderWay_ = false;
  bool lineHeld_ = false;
  int greetingAttempts_ = kConnectAttempts;  // the attempts this connect allows
  bool newerToolAsked_ = false;  // this greeting already asked for a newer tool: no second message
  FrameObserver* observer_ = nullptr;
};

// The fixed frames of the link.
inline const Bytes kGreetingFrame{0xAA, 0x66, 0x01, 0x11};
inline const Bytes kPollFrame{0xAA, 0x55, 0x01, 0x00};
// The length of the all-zero frame a disconnect blanks the dashboard with.
inline constexpr std::size_t kBlankFrameLength = 500;

}  // namespace tavu
