#pragma once
// The protocol trace's own window: its title, column headers, filter and buttons.
#include <array>
#include <string>

#include "core/window/controls.h"

namespace tavu::window {

struct TraceWindowControls {
  TraceWindowControls();

  Control Podglad_form;  // caption: the window's title
  // Time, direction, command, length, bytes.
  std::array<std::string, 5> Podglad_columns;
  TextBox Podglad_filtr;
  std::string Podglad_filtr_hint;  // shown in the empty filter box
  Button Podglad_zapisz;
  Button Podglad_wyczysc;
  // The trace records while this is checked, whether its window is shown or not.
  CheckBox Podglad_rejestruj;
};

}  // namespace tavu::window
