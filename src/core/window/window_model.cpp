/*
 * Builds the starting state of the main window's frame: the file, port and language menus, the
 * tabs, the status bar and the reconnect and greeting labels. Two local helpers fill in menu items
 * and tabs so that each entry fits on one line.
 */
#include "core/window/window_model.h"

namespace tavu::window {
namespace {

// Items are visible and enabled unless the caller says otherwise, so only the hidden and greyed
// ones pass the two flags.
MenuItem Item(std::string name, std::string caption, bool visible = true, bool enabled = true) {
  MenuItem item;
  item.name = std::move(name);
  item.caption = std::move(caption);
  item.visible = visible;
  item.enabled = enabled;
  return item;
}

// Tabs are visible by default; the constructor passes false only for tabs that start hidden.
Tab MakeTab(std::string name, std::string caption, bool visible = true) {
  Tab tab;
  tab.name = std::move(name);
  tab.caption = std::move(caption);
  tab.visible = visible;
  return tab;
}

}  // namespace

ShellControls::ShellControls() {
  Pliki1.name = "Pliki1";
  Pliki1.caption = "Plik";
  Pliki1.items = {Item("Odczyt1", "Odczyt", false, false), Item("Zapis1", "Zapis", false, false),
                  Item("Reset1", "Reset", false, false), Item("Exit1", "Exit")};
  // Each insert before end() - 1 keeps Exit1 last, and the two inserts at fixed positions land
  // after Zapis1. The final order is Odczyt1, Zapis1, Porownaj1, Raport1, Reset1, Podglad1,
  // Nagrywanie1, Odtwarzanie1, Przegladaj1, Wykresy1, Exit1.
  Pliki1.items.insert(Pliki1.items.end() - 1, Item("Podglad1", "Podgląd transmisji"));  // opens the protocol trace
  // Compares a data file with the controller; shown and enabled with "Zapis".
  Pliki1.items.insert(Pliki1.items.begin() + 2, Item("Porownaj1", "Porównaj z plikiem…", false, false));
  // Shown with a controller connected, as the comparison is.
  Pliki1.items.insert(Pliki1.items.begin() + 3, Item("Raport1", "Raport serwisowy…", false, false));
  // Start and stop a recording of the live data; replay one with no controller connected.
  Pliki1.items.insert(Pliki1.items.end() - 1, Item("Nagrywanie1", "Nagraj dane na żywo…"));
  Pliki1.items.insert(Pliki1.items.end() - 1, Item("Odtwarzanie1", "Odtwórz nagranie…"));
  // A recording read as plots, and the same plots fed live.
  Pliki1.items.insert(Pliki1.items.end() - 1, Item("Przegladaj1", "Przeglądaj nagranie…"));
  Pliki1.items.insert(Pliki1.items.end() - 1, Item("Wykresy1", "Wykresy na żywo"));

  PortCOM.name = "PortCOM";
  PortCOM.caption = "Porty";
  PortCOM.items = {Item("polacz", "Połącz"), Item("rozlacz1", "Rozłącz"),
                   Item("Lacz_ponownie1", "Łącz ponownie automatycznie")};
  Lacz_ponownie_status.caption = "Czekam na port, aby połączyć ponownie:";
  Lacz_ponownie_status.visible = false;
  Laczenie_status.visible = false;

  Jazyk.name = "Jazyk";
  Jazyk.caption = "Język";
  Jazyk.items = {Item("NiemieckiDE", "Deutsch"), Item("AngielskiGB", "English"), Item("PolskiPL", "Polski"),
                 Item("Russian", "Russian"),     Item("Ceski", "Ceski"),          Item("Turkish", "Turkish"),
                 Item("Thai", "Thai"),           Item("Greek", "Greek")};
  // Polski is the checked language at start, matching the Polish captions set here.
  Jazyk.find("PolskiPL")->checked = true;

  // Serwis and Help start hidden. There is no TabSheet6.
  tab_control.tabs = {MakeTab("TabSheet1", "Panel Petrol"), MakeTab("TabSheet2", "Panel Gaz"),
                      MakeTab("TabSheet3", "Adaptacja"),    MakeTab("TabSheet4", "Mapa"),
                      MakeTab("TabSheet5", "Error"),        MakeTab("TabSheet7", "Oscyloskop"),
                      MakeTab("TabSheet8", "Diagnostyka"),  MakeTab("TabSheet9", "Przełącznik"),
                      MakeTab("TabSheet10", "Serwis", false), MakeTab("TabSheet11", "Help", false),
                      MakeTab("TabSheet12", "Info")};
  // The tab shown first is named by its window name, not by its position.
  tab_control.active = "TabSheet1";

  // The first panel carries the bare version text with 190 as its third value. The second carries
  // the last-connection label with its flag off and 0 as its third value.
  StatusBar1[0] = {kVersionPanelBare, true, 190};
  StatusBar1[1] = {kLastConnectionLabel, false, 0};
}

}  // namespace tavu::window
