#pragma once
// Recording and replay of live data: the status bar's recording panel and the
// replay window's title, file, play button, position and time.
#include <string>

#include "core/window/controls.h"

namespace tavu::window {

struct RecordingControls {
  RecordingControls();

  // Shown in the status bar while a recording runs: the caption, then the
  // time since it began ("Nagrywanie 01:23").
  Label Nagrywanie_status;
  std::string Nagrywanie_czas;

  Control Odtwarzanie_form;  // the replay window; caption: its title; visible while a recording is open
  Label Odtwarzanie_plik_label;
  std::string Odtwarzanie_plik;  // the file replayed
  Button Odtwarzanie_graj;       // caption: play, or pause while playing
  bool Odtwarzanie_gra = false;  // playing
  Label Odtwarzanie_pozycja_label;
  TrackBar Odtwarzanie_pozycja;    // value: the row shown, 0 .. rows - 1
  std::string Odtwarzanie_wiersz;  // "12 / 345": the row shown, counted from 1, of all
  Label Odtwarzanie_czas_label;
  std::string Odtwarzanie_czas;  // the recorded time of the row shown
  Button Odtwarzanie_zamknij;
};

}  // namespace tavu::window
