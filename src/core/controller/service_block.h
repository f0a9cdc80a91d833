#pragma once
// DecodeServiceBlock and the "Serwis" tab's handlers: the work-time counters on
// petrol and gas, the service reminder, the adaptation dates, the last PC
// connection and the stamp of every connect.
//
// The 65-byte block: petrol and gas work time (bytes 0-3, 4-7, half-seconds),
// the service due point on the gas counter (16-19), the last PC connection
// (31-34), the first and last adaptation (42-45, 53-56), all 32-bit
// little-endian, and the reminder flag (byte 64, bit 0).
#include <cstdint>
#include <optional>
#include <string>

#include "core/lang/language_table.h"
#include "core/link/link_engine.h"
#include "core/platform/date_codes.h"
#include "core/platform/platform.h"
#include "core/window/window_model.h"

namespace tavu {

namespace service_block {
inline constexpr std::size_t kLength = 65;
inline constexpr std::size_t kPetrolWork = 0;
inline constexpr std::size_t kGasWork = 4;
inline constexpr std::size_t kDue = 16;
inline constexpr std::size_t kLastPc = 31;
inline constexpr std::size_t kFirstAdaptation = 42;
inline constexpr std::size_t kLastAdaptation = 53;
inline constexpr std::size_t kReminder = 64;
// The bare service write: "M" and 53 bytes, which the link completes with the
// retained strings into "M" and the 65-byte block.
inline constexpr std::uint8_t kWriteCode = 0x4D;
inline constexpr std::size_t kWriteLength = 54;
inline const Bytes kReadCommand{0x4E, 0x00};
inline constexpr const char* kNoServiceTime = "                           ---";
inline constexpr const char* kNoServiceKm = "           ---";
inline constexpr const char* kOverduePrefix = "( - )  ";
inline constexpr int kTimeWidth = 44;
inline constexpr int kKmWidth = 18;
}  // namespace service_block

// The 4 bytes of a 32-bit value, least significant first.
Bytes Le32Bytes(std::int64_t value);

// The bare service write of 54 bytes with the last PC connection (4 bytes as
// they are kept), the two adaptation dates as codes and the reminder flag.
Bytes ServiceWriteCommand(const Bytes& lastPcConnection, std::int32_t firstAdaptation, std::int32_t lastAdaptation,
                          bool reminderOn);

// Text helpers of the tab: "d dni h godz m min s sek" with the current unit
// words, and a text centred by leading spaces on `width` characters.
std::string Centred(const std::string& text, int width);

// The service values kept between decodes that the service tab and the
// adaptation read; a disconnect does not clear them.
struct ServiceValues {
  Bytes RetainedService4;             // last PC connection code as last read
  std::int64_t ServiceDueCounter = 0; // 2 x floor(ServiceDue / 2) as last read
  bool ServiceReminderOn = false;     // bit 0 of byte 64 as last read
};

class ServiceBlock {
 public:
  ServiceBlock(const platform::Platform& platform, window::WindowModel& model, LinkEngine& link,
               const LanguageTable& texts, ServiceValues& values);

  // Shows a service block (the reply bytes 4 on of "N" and "M", or the copy in
  // a settings image). A block of fewer than 65 bytes is not decoded. At
  // connect it also places the stamp of this connection in the slot `next`.
  void DecodeServiceBlock(const Bytes& block);

  // The spins' new values are already in the model.
  void przelicznikChange();  // also when the tab "Serwis" is shown
  void za_godzValueChanged();
  void za_kmValueChanged();
  // `sender` is "Ustaw_przeglad_Button" or "Kasuj_alarm_BitBtn".
  void Ustaw_Click(const std::string& sender);
  // The tab "Adaptacja" is shown.
  void TabSheet3Show();
  // The language changed: the counters' words again, from the block last shown.
  void ShowCounters();
  // An adaptation starts: the last adaptation date becomes now (the first too
  // when there was none), and the service write carrying both is queued with
  // the reminder flag and the due point as last read. Without a link (or while
  // the line is held) the dates stay as they are and nothing is queued.
  void StampAdaptationDates();

 private:
  // The bare service write of the dates the tab shows, with the last PC
  // connection as last read.
  Bytes WriteOfShownDates(bool reminderOn) const;
  std::string TimeText(std::int64_t seconds) const;
  std::string KmText(std::int64_t seconds, bool grouped) const;
  void ShowReminder(std::int64_t gasSeconds, std::int64_t dueSeconds);

  platform::Platform platform_;  // a bundle of references, copied
  window::WindowModel& model_;
  LinkEngine& link_;
  const LanguageTable& texts_;
  ServiceValues& values_;
  // The counters of the block last shown, in seconds.
  struct Counters {
    std::int64_t petrol = 0, gas = 0, due = 0;
  };
  std::optional<Counters> shown_;
};

}  // namespace tavu
