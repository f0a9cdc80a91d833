#include "core/window/trace_window.h"

namespace tavu::window {

// Gives the trace window its fixed texts when built: hidden at start, its title, five column
// headers, the filter's placeholder hint and three button captions.
TraceWindowControls::TraceWindowControls() {
  Podglad_form.visible = false;
  Podglad_form.caption = "Podgląd transmisji";
  Podglad_columns = {"Czas", "Kierunek", "Polecenie", "Długość", "Bajty"};
  Podglad_filtr_hint = "Filtr: nazwa polecenia lub bajty";
  Podglad_zapisz.caption = "Zapisz do pliku…";
  Podglad_wyczysc.caption = "Wyczyść";
  Podglad_rejestruj.caption = "Rejestruj";
}

}  // namespace tavu::window
