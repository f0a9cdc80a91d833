#pragma once
// Reconnecting after the link dropped on its own (a cable pulled, a time-out):
// the port menu's "Łącz ponownie automatycznie", off by default and
// remembered. While it is on and a link that was up drops, the tool watches
// for the same port to come back and greets the controller again as a connect
// does; the status bar says that it waits. The fitter's own disconnect or
// connect ends the watch. A bulk transfer cut by the drop is not resumed, and
// the drop's message says so.
//
// "The same port" is the port name the link used. The system lists a USB
// adapter under its name again once it is plugged back in (the port is closed
// when the link drops, so the name is free for it); a port the system does not
// list (a path, such as a /dev/serial/by-id/ link that udev makes again for the
// same adapter, or a pseudo-terminal behind such a link) is back when it opens.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/lang/language_table.h"
#include "core/link/link_engine.h"
#include "core/platform/platform.h"
#include "core/window/window_model.h"

namespace tavu {

namespace reconnect {
inline constexpr const char* kMenuItem = "Lacz_ponownie1";
inline constexpr const char* kSettingsGroup = "Reconnect";
inline constexpr const char* kSettingsKey = "Auto";
// How often the port list is looked at while waiting.
inline constexpr int kPollMs = 1000;
// After a greeting that found no controller on a port that stayed, the window
// is left free this long before the next one (a port that goes and comes back
// is greeted at once).
inline constexpr int kRetryMs = 5000;
}  // namespace reconnect

class AutoReconnect {
 public:
  AutoReconnect(const platform::Platform& platform, window::WindowModel& model, LinkEngine& link,
                const LanguageTable& texts);

  // The stored choice, at start-up.
  void Restore();
  // The port menu's item: on or off, remembered at once. Turned off, a watch ends.
  void Lacz_ponownie1Click();
  bool Enabled() const;

  // The link dropped on its own, after the window's disconnect: tells the
  // fitter and, when the item is on and a link was up, starts watching. A
  // greeting of the watch that found no controller is not told again.
  void LinkDropped(const LinkDrop& drop);
  // A connect begins: one the fitter chose ends the watch.
  void ConnectBegins();
  // After every event: a greeting of the watch that connected ends it.
  void FollowLink();
  // The fitter disconnected (or the window closes): no reconnect.
  void Stop();

  // Called after each step of the watch's timer, so the window is redrawn.
  void setAfterEvent(std::function<void()> afterEvent) { afterEvent_ = std::move(afterEvent); }

  bool Watching() const { return watching_; }
  const std::string& WatchedPort() const { return port_; }

 private:
  void Watch(const std::string& port);
  void Poll();
  // Whether the port can be greeted now; notes when it has left the list.
  bool PortPresent();

  platform::Platform platform_;  // a bundle of references, copied
  window::WindowModel& model_;
  LinkEngine& link_;
  const LanguageTable& texts_;
  std::unique_ptr<platform::Timer> timer_;
  std::function<void()> afterEvent_;

  bool watching_ = false;
  bool greeting_ = false;         // a greeting of the watch is under way
  bool goneSinceTry_ = false;     // the port left the list since the last greeting
  std::int64_t nextTryMs_ = 0;    // no greeting before this time while the port stays
  std::string port_;
};

}  // namespace tavu
