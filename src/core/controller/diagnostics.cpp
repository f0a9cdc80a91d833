/*
 * Fills the diagnostics bars from a frame's eight petrol times and its gas time, and handles the
 * cylinder radio buttons and lamps; the bars change only the window model, while a lamp click
 * reaches the controller through SettingCommands when gas is on.
 */
#include "core/controller/diagnostics.h"

#include <string>

namespace tavu {
namespace {

constexpr std::size_t kCylinders = 8;

bool IsCylinder(int cylinder) { return cylinder >= 0 && static_cast<std::size_t>(cylinder) < kCylinders; }

}  // namespace

void ShowDiagnosticsBars(window::WindowModel& m, const platform::Locale& locale,
                         const std::array<double, 8>& petrolMs, double gasMs) {
  std::array<double, kCylinders> k{};
  for (std::size_t n = 0; n < kCylinders; ++n) k[n] = m.Kor[n].value;

  for (std::size_t n = 0; n < kCylinders; ++n) m.Skala_PB_time_n[n].value = petrolMs[n];

  const double p1 = petrolMs[0];
  double ratio = 0;
  // With cylinder 1's petrol time at 0 the ratio stays 0, so bars 2..8 read 0 and get no caption.
  // Example with k[0] at 0: gas 6, petrol 4 gives 128*6/(4*128) = 1.5.
  if (p1 > 0) {
    ratio = 128.0 * gasMs / (p1 * (128.0 + 100.0 * k[0] / 128.0));
    ratio /= 1.0 + k[0] / 1100.0;
  }

  m.gaz_slupek[0].value = gasMs;
  for (std::size_t n = 1; n < kCylinders; ++n) m.gaz_slupek[n].value = ratio * petrolMs[n] * (1.0 + k[n] / 128.0);

  for (std::size_t n = 0; n < kCylinders; ++n) {
    auto& bar = m.gaz_slupek[n];
    // The correction's share, for example petrol 4 ms, ratio 1.5, k 12.8: 4*1.5*12.8/128 = 0.6 ms.
    bar.secondCaption = k[n] != 0 && bar.value != 0
                            ? platform::FormatSignificant(locale, petrolMs[n] * ratio * k[n] / 128.0, 2, 2)
                            : std::string();
  }
}

Diagnostics::Diagnostics(window::WindowModel& model, const platform::SerialPort& port, SettingCommands& commands)
    : model_(model), port_(port), commands_(commands) {}

void Diagnostics::RadioButtonxClick(int cylinder) {
  if (!IsCylinder(cylinder)) return;
  // An unlit lamp leaves the previous caption in place.
  if (model_.Cyl_led[static_cast<std::size_t>(cylinder)].on)
    model_.Skala_PB_time.secondCaption = "CYL " + std::to_string(cylinder + 1);
}

void Diagnostics::Cyl_x_ledClick(int cylinder) {
  if (!IsCylinder(cylinder) || !port_.isOpen()) return;
  auto& lamp = model_.Cyl_led[static_cast<std::size_t>(cylinder)];
  lamp.on = !lamp.on;
  if (model_.paliwo_Switch.on) commands_.paliwo_SwitchClick(SettingCommands::FuelSender::kCylinderLamp);
}

}  // namespace tavu
