#pragma once
// What the dashboard shows, read off its controls and written as a recording's
// row writes the values (every column between the time and the frame, with a
// point): the check that a recording, which is written from the decoded values
// and not from the controls, holds what the fitter saw.
#include <algorithm>
#include <string>
#include <vector>

#include "core/controller/live_recording.h"
#include "core/platform/locale.h"
#include "core/window/window_model.h"

namespace tavu::testing {

inline std::vector<std::string> DashboardValues(const window::WindowModel& m, const platform::Locale& locale) {
  const auto point = platform::FixedLocale::Point();
  const auto& columns = live_recording::Columns();
  std::vector<std::string> values;
  std::size_t column = 1;
  const auto number = [&](double value) {
    values.push_back(platform::FormatFixed(point, value, columns[column++].fileDecimals));
  };
  number(m.RPM_Edit.value);
  for (const auto& bar : m.Skala_PB_time_n) number(bar.value);
  number(m.Skala_LPG_time.value);
  number(m.lambda_1.value);
  number(m.lambda_2.value);
  number(m.P1_MAP_edit.value);
  number(m.P_MAP_edit.value);
  number(m.BATERY_vpp.value);
  number(m.TempWoda.value);
  number(m.TempGaz.value);
  // The tank voltage is the dashboard's text, in the user's locale.
  std::string tank = m.U_zbiornika.text;
  const std::string separator = platform::Utf8(locale.decimalSeparator());
  if (const auto at = tank.find(separator); at != std::string::npos) tank.replace(at, separator.size(), ".");
  values.push_back(tank);
  values.push_back(std::to_string(std::count_if(m.Gaz_led_g.begin(), m.Gaz_led_g.end(), [](const auto& led) { return led.on; })));
  values.push_back(m.paliwo_Switch.on ? m.paliwo_Switch.onText : m.paliwo_Switch.offText);
  std::string errors;
  for (std::size_t i = 0; i < m.Actual_errors_Memo.lines.size(); ++i) {
    if (i > 0) errors += live_recording::kErrorSeparator;
    errors += m.Actual_errors_Memo.lines[i];
  }
  values.push_back(errors);
  return values;
}

}  // namespace tavu::testing
