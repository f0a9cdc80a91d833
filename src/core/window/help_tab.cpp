/*
 * Fills the help tab's memo when built with fixed text: a one-line description, a numbered list of
 * what the installation disc holds, and a closing line on where updates are found.
 */
#include "core/window/help_tab.h"

namespace tavu::window {

HelpTabControls::HelpTabControls() {
  // The empty strings give blank lines, because Memo::Text ends every entry with CR LF, empty ones
  // included.
  Help_Memo.lines = {"Program serwisowy TAVU: podgląd pracy sterownika, jego ustawienia, mapa korekcji, adaptacja, błędy i serwis.",
                     "",
                     "Zawartość płyty instalacyjnej TAVU:",
                     "1. Program serwisowy TAVU (katalog „Program”)",
                     "2. Sterowniki przejściówki USB - RS232 (katalog „Drivers”)",
                     "3. Instrukcja montażu sterownika (katalog „Docs”)",
                     "4. Instrukcja obsługi programu serwisowego (katalog „Docs”)",
                     "5. Schematy podłączeń instalacji (katalog „Diagrams”)",
                     "",
                     "Aktualizacje programu: www.tavu.example"};
}

}  // namespace tavu::window
