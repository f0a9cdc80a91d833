#pragma once
// The window that shows a settings file compared with the controller: its
// title, the table of differences, a line that sums them up, a chart of both
// maps and its two buttons. FileCompare writes it; the ui draws it.
#include <array>
#include <string>
#include <vector>

#include "core/window/controls.h"
#include "core/window/map_tab.h"

namespace tavu::window {

// One line of the table: a setting, or a map cell after the settings.
struct CompareRow {
  std::string name;     // the control's window name, or "MAP" followed by the cell number
  std::string setting;  // what the first column shows: the label and the window name, or the cell and its time
  std::string inFile;
  std::string inController;
  bool mapCell = false;
  friend bool operator==(const CompareRow&, const CompareRow&) = default;
};

// The chart of both maps: the multiplier over the petrol time 1.0 .. 25.5 ms.
struct CompareChart : Control {
  std::string bottomTitle;
  std::string leftTitle;
  std::array<Series, 2> series;  // the file's, the controller's
};

struct CompareWindowControls {
  CompareWindowControls();

  Control Porownaj_form;  // caption: the title; shown while a comparison is on view
  // Setting, in the file, in the controller.
  std::array<std::string, 3> Porownaj_columns;
  Label Porownaj_plik;   // the file compared
  Label Porownaj_wynik;  // how many differ, or that none does
  Label Porownaj_zakres; // what is compared, and that nothing is sent
  std::vector<CompareRow> Porownaj_lista;
  CompareChart Porownaj_wykres;
  Button Porownaj_zaladuj;  // loads the file into the controller
  Button Porownaj_zamknij;
};

}  // namespace tavu::window
