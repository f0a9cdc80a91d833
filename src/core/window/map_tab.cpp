/*
 * Sets up the map tab's three editors: the tab list, both charts' series in a fixed order, the
 * captions and hints of the shared buttons, and which controls start hidden or disabled.
 * Chart::rightTop reads the series' points to size the pressure axis. Small local builders keep
 * each series, coloured button and tab to one expression.
 */
#include "core/window/map_tab.h"

#include <algorithm>
#include <cmath>

namespace tavu::window {
namespace {

Series MakeSeries(std::string title, SeriesKind kind, bool rightAxis, int pointSize = 0) {
  Series s;
  s.title = std::move(title);
  s.kind = kind;
  s.rightAxis = rightAxis;
  s.pointSize = pointSize;
  return s;
}

ColoredButton MakeButton(std::string caption, Rgb textColor) {
  ColoredButton b;
  b.caption = std::move(caption);
  b.textColor = textColor;
  return b;
}

Tab MakeTab(std::string name, std::string caption) {
  Tab t;
  t.name = std::move(name);
  t.caption = std::move(caption);
  return t;
}

}  // namespace

double Chart::rightTop() const {
  // Rounds each point up to the next ten and keeps the largest. With a maximum of 100, a point at
  // 123.4 gives ceil(12.34) * 10 = 130. Moving series are skipped.
  double top = rightAxisMaximum;
  for (const Series& s : series)
    if (s.rightAxis && !s.moving)
      for (const ChartPoint& p : s.points) top = std::max(top, std::ceil(p.y / 10.0) * 10.0);
  return top;
}

MapTabControls::MapTabControls() {
  PageControl1.tabs = {MakeTab("Typ_E", "Typ 1"), MakeTab("TypB", "Typ 2"), MakeTab("TypS", "Typ 3")};
  PageControl1.active = "Typ_E";

  using K = SeriesKind;
  // Assigning eight series to the ten-slot array leaves slots 8 and 9 value-initialized. Chart1
  // sets them up just below; on Chart2 they stay default series with no points.
  Chart1.series = {MakeSeries("Mnożnik", K::Line, false),        MakeSeries("Obszar_od", K::Line, false),
                   MakeSeries("Obszar_do", K::Line, false),      MakeSeries("Wskaznik", K::LineAndPoints, true, 5),
                   MakeSeries("Wykres_Gaz", K::Line, true),      MakeSeries("Wykres_Petrol", K::Line, true),
                   MakeSeries("Punkty", K::Points, true, 4),     MakeSeries("Punkty", K::Points, true, 4)};

  // Series 3 is the only one that follows the live frames.
  Chart1.series[3].moving = true;
  // The proposal from a drive: its curve, and a mark on each cell it changes.
  Chart1.series[8] = MakeSeries("Propozycja", K::Line, false);
  Chart1.series[8].penWidth = 2;
  Chart1.series[8].dashed = true;
  Chart1.series[9] = MakeSeries("Zmienione komórki", K::Points, false, 3);

  Chart2.bottomMinorTicks = 2;
  // Chart2 draws the region bounds as large points of size 9, where Chart1 draws them as lines.
  // Its series 1 also shows a hand cursor.
  Chart2.series = {MakeSeries("Mnożnik", K::Line, false),        MakeSeries("Obszar_od", K::Points, false, 9),
                   MakeSeries("Obszar_do", K::Points, false, 9), MakeSeries("Wskaznik", K::LineAndPoints, true, 5),
                   MakeSeries("Wykres_Gaz", K::Line, true),      MakeSeries("Wykres_Petrol", K::Line, true),
                   MakeSeries("Punkty", K::Points, true, 4),     MakeSeries("Punkty", K::Points, true, 4)};
  Chart2.series[0].penWidth = 2;
  Chart2.series[1].handCursor = true;
  Chart2.series[3].dashed = true;
  Chart2.series[3].moving = true;
  Chart2.series[4].dashed = true;

  PaintBox1.hint = "Zmiana korekcji-zaznacz obszar zmian na wykresie i przesuń strzałkami góra/dół";
  Panel4.height = kPanel4Low;
  Button3.caption = "X";
  Cofnij_mape_button.caption = "Cofnij";
  Cofnij_mape_button.hint = "Cofnij ostatnią zmianę mapy (Ctrl+Z)";
  // Undo and redo start disabled because there is no map change to step through yet. The
  // proposal's apply and drop buttons and its label stay hidden until a proposal is shown.
  Cofnij_mape_button.enabled = false;
  Ponow_mape_button.caption = "Ponów";
  Ponow_mape_button.hint = "Ponów cofniętą zmianę mapy (Ctrl+Y)";
  Ponow_mape_button.enabled = false;
  Propozycja_button.caption = "Propozycja z jazdy";
  Propozycja_button.hint = "Zaproponuj mapę z krzywych wyuczonych na benzynie i na gazie";
  Zastosuj_button.caption = "Zastosuj";
  Zastosuj_button.visible = false;
  Odrzuc_button.caption = "Odrzuć";
  Odrzuc_button.visible = false;
  Propozycja_label.visible = false;
  zoom.caption = kZoomOutCaption;
  zoom_S.caption = kZoomOutCaption;
  BitBtn1 = MakeButton("Gaz", colors::kGreen);
  BitBtn2 = MakeButton("Petrol", colors::kRed);
  BitBtn1a = MakeButton("Gaz", colors::kGreen);
  BitBtn2a = MakeButton("Petrol", colors::kRed);
  lupa_button.visible = false;
}

}  // namespace tavu::window
