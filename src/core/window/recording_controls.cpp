#include "core/window/recording_controls.h"

namespace tavu::window {

// Gives the recording and replay controls their captions when built. Both status-bar panels and
// the replay window start hidden, and the pace choice starts on its first entry.
RecordingControls::RecordingControls() {
  Nagrywanie_status.caption = "Nagrywanie";
  Nagrywanie_status.visible = false;

  Odtwarzanie_form.caption = "Odtwarzanie nagrania";
  Odtwarzanie_form.visible = false;
  Odtwarzanie_plik_label.caption = "Plik";
  Odtwarzanie_graj.caption = "Odtwórz";
  Odtwarzanie_pozycja_label.caption = "Pozycja";
  Odtwarzanie_pozycja.caption = "Pozycja";
  Odtwarzanie_czas_label.caption = "Czas";
  Odtwarzanie_zamknij.caption = "Zamknij";
  Odtwarzanie_predkosc.caption = "Prędkość";
  Odtwarzanie_predkosc.items = {"1x", "2x", "4x", "8x"};
  // Index 0 selects "1x". At the default -1, no pace would be selected.
  Odtwarzanie_predkosc.index = 0;
  Odtwarzanie_skok.caption = "Przejdź do czasu";
  Odtwarzanie_skocz.caption = "Przejdź do czasu";
  Odtwarzanie_status.caption = "Odtwarzanie";
  Odtwarzanie_status.visible = false;
}

}  // namespace tavu::window
