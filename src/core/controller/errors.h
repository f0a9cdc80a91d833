#pragma once
// The current errors from every live frame, the controller's error register from
// the settings image, the blinking error strip and the reset of both lists.
// Both lists are numbered lines of the message rows' current
// texts; a memo line holds its text without the CR LF that ends it.
#include <functional>

#include "core/lang/language_table.h"
#include "core/link/link_engine.h"
#include "core/window/window_model.h"

namespace tavu {

class Errors {
 public:
  Errors(window::WindowModel& model, LinkEngine& link, const LanguageTable& texts);

  // Step 16 of DecodeLiveFrame: bytes 34, 35 and 48 of the live reply. A reply
  // too short to hold byte 48 changes nothing. Gives the list's lines.
  const std::vector<std::string>& ListCurrentErrors(const Bytes& liveFrame);
  // The 40 register bytes and the byte after them.
  void ListRegisteredErrors(const Bytes& registerBytes);
  // The error tab's "Reset": asks first (when a question is set), then clears.
  void Button2Click();
  // Clears the controller's errors and both lists; with no link, nothing.
  void ClearErrors();
  void setConfirmReset(std::function<bool()> confirm) { confirmReset_ = std::move(confirm); }
  void Error_LedClick();
  // The language changed: both lists again, from the bytes last listed.
  void Relist();
  // The error bytes of the live reply last listed, and that list again from
  // bytes kept earlier (the disconnect's blanking frame lists no errors).
  const Bytes& ListedCurrent() const { return current_; }
  void RelistCurrent(const Bytes& kept);

 private:
  std::string Line(int number, std::size_t row) const;
  std::string InjectorLine(int number, std::uint8_t mask) const;
  void ListCurrent();
  void ListRegistered();

  window::WindowModel& model_;
  LinkEngine& link_;
  const LanguageTable& texts_;
  std::function<bool()> confirmReset_;
  Bytes current_;    // bytes 34, 35 and 48 of the last live reply listed
  Bytes register_;  // the register bytes last listed
};

}  // namespace tavu
