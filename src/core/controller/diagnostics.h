#pragma once
// The diagnostics tab and the cylinder lamps and radio buttons of the group
// "Aktywne inj. Gaz": per cylinder, the petrol time and an estimate of the gas
// time; the radio buttons choose the cylinder the header's petrol bar shows, a
// click on a lamp switches that cylinder's gas injection.
#include <array>

#include "core/controller/setting_commands.h"
#include "core/platform/locale.h"
#include "core/platform/serial_port.h"
#include "core/window/window_model.h"

namespace tavu {

// A step of the live decoder, once per frame: the diagnostics bars from the
// eight petrol times and the gas time of the frame (ms) and the injector
// corrections on Kor_1, kor_2 .. kor_8. The gas bar of cylinder 1 shows the
// measured gas time; the others scale their petrol time by cylinder 1's ratio
// of gas to petrol, each with its own correction. A gas bar's second caption
// shows the correction's share in ms while the correction and the bar are not 0.
void ShowDiagnosticsBars(window::WindowModel& model, const platform::Locale& locale,
                         const std::array<double, 8>& petrolMs, double gasMs);

class Diagnostics {
 public:
  // `port` tells a lamp click whether a controller can be reached.
  Diagnostics(window::WindowModel& model, const platform::SerialPort& port, SettingCommands& commands);

  // Cyl_0_show .. Cyl_7_show, already checked by the click; `cylinder` is 0..7.
  // The header bar's "CYL n" caption follows only a cylinder whose lamp is lit.
  void RadioButtonxClick(int cylinder);
  // Cyl_0_led .. Cyl_7_led; `cylinder` is 0..7. With the port open the lamp
  // toggles; on gas the new cylinder mask goes to the controller at once, on
  // petrol it waits for the next switch to gas.
  void Cyl_x_ledClick(int cylinder);

 private:
  window::WindowModel& model_;
  const platform::SerialPort& port_;
  SettingCommands& commands_;
};

}  // namespace tavu
