#pragma once
// Recording and replay of live data: the status bar's recording panel and the
// replay window's title, file, play button, position, time, pace and jump, and
// the status bar's replay panel.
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
  // The pace: "1x", "2x", "4x", "8x" the recorded one.
  Choice Odtwarzanie_predkosc;
  // A jump to a moment: the recorded time of day typed ("10:31:05" or
  // "10:31:05.240"), and the button that jumps there.
  TextBox Odtwarzanie_skok;
  Button Odtwarzanie_skocz;
  // Shown in the status bar while a recording plays: the caption, then the
  // name of the file (Odtwarzanie_plik).
  Label Odtwarzanie_status;
};

}  // namespace tavu::window
