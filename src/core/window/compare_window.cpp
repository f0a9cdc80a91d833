/*
 * Gives the comparison window its fixed texts when built: hidden at start, a title, three column
 * headers in the order of a row's setting, file and controller values, a note on scope, chart
 * titles and two button captions.
 */
#include "core/window/compare_window.h"

namespace tavu::window {

CompareWindowControls::CompareWindowControls() {
  Porownaj_form.visible = false;
  Porownaj_form.caption = "Porównanie pliku ze sterownikiem";
  Porownaj_columns = {"Ustawienie", "W pliku", "W sterowniku"};
  Porownaj_zakres.caption =
      "Porównywane są ustawienia pokazywane w oknie i mapa korekcji, tak jak są teraz w sterowniku. "
      "Porównanie niczego nie wysyła.";
  Porownaj_wykres.caption = "Mapa korekcji";
  Porownaj_wykres.bottomTitle = "Czas wtrysku benzyny [ms]";
  Porownaj_wykres.leftTitle = "Mnożnik";
  Porownaj_wykres.series[0].title = "W pliku";
  Porownaj_wykres.series[0].penWidth = 2;
  Porownaj_wykres.series[1].title = "W sterowniku";
  Porownaj_wykres.series[1].penWidth = 2;
  // Both curves are two pixels wide, and only the controller's is dashed, so the two stay apart
  // where they overlap.
  Porownaj_wykres.series[1].dashed = true;
  Porownaj_zaladuj.caption = "Załaduj plik do sterownika";
  Porownaj_zamknij.caption = "Zamknij";
}

}  // namespace tavu::window
