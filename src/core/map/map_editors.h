#pragma once
// The handlers of the "Mapa" tab: the region editor on Chart1 ("Typ 1"), the
// grid editor on MAPGrid ("Typ 2"), the point editor on Chart2 ("Typ 3", in
// PointEditor) and the controls the three share. Every edit changes the
// correction map first and then writes the whole map to the controller.
#include <string>

#include "core/controller/learned_curves.h"
#include "core/lang/language_table.h"
#include "core/map/correction_map.h"
#include "core/map/learned_maps.h"
#include "core/map/map_proposal.h"
#include "core/map/map_render.h"
#include "core/map/mouse_state.h"
#include "core/map/point_editor.h"
#include "core/platform/platform.h"
#include "core/window/window_model.h"

namespace tavu {

class MapEditors {
 public:
  MapEditors(window::WindowModel& model, map::MapState& state, map::MapRenderer& renderer, LinkEngine& link,
             const LearnedTables& learned, platform::Dialogs& dialogs, const LanguageTable& texts,
             map::MapHistory& history);

  // Typ 1. x is in PaintBox1's own 652 pixels.
  void PaintBox1MouseDown(int x, const MouseState& state);
  void PaintBox1MouseUp();
  void Button3Click();
  // `held`: the button stays down and its release follows
  // (AbSpinButton1Released): each repeat steps the map, written once at the release.
  void AbSpinButton1UpClick(bool held = false) { Step(1, held); }
  void AbSpinButton1DownClick(bool held = false) { Step(-1, held); }
  void AbSpinButton1Released();

  // Typ 2. The mouse-up zooms into the range MAPGrid.selection holds;
  // SelectCell is the cell the user selected (column 1..246, row 1..256).
  void MAPGridMouseUp(const MouseState& state);
  void MAPGridSelectCell(int column, int row);
  void lupa_button2Click();

  // Typ 3. x is in Chart2's own 742 pixels; `series` is the index of the series
  // whose point was clicked; `key` a MapKey, kKeyOther for any other key.
  void Chart2MouseDown(int x, const MouseState& state) { points_.Chart2MouseDown(x, state); }
  void Chart2ClickSeries(int series, int x, const MouseState& state) { points_.Chart2ClickSeries(series, x, state); }
  void Chart2Click() { points_.Chart2Click(); }
  void Ed_chart2KeyDown(int key, bool held = false) { points_.Ed_chart2KeyDown(key, held); }
  void Ed_chart2KeyUp();
  map::PointEditor& pointEditor() { return points_; }

  // Shared. `panel` is "zoom" (Chart1) or "zoom_S" (Chart2), `chart` "Chart1" or "Chart2".
  // Ctrl+Z and Ctrl+Y or the two buttons over the editors: the map one step back
  // or forward in the history is written to the controller and redrawn.
  void Cofnij_mapeClick();
  void Ponow_mapeClick();

  // The map proposed from the drive the learned curves hold ("Propozycja z
  // jazdy"): drawn over the map on Chart1 until "Zastosuj" writes it or
  // "Odrzuć" drops it. A refusal is told, and so is a link that is missing or
  // held by an adaptation.
  void ProposeFromDrive();
  // Writes the cells a proposal changes into the map as one map write, with a
  // step in the map history. Whether the write was queued: not without a link,
  // during an adaptation, for a refusal, or when it changes nothing.
  bool ApplyProposal(const map::Proposal& proposal);
  void Zastosuj_buttonClick();  // applies the proposal on view
  void DropProposal();
  // Each live frame of the link, after its decode: which map the gas curve's
  // entries were learned with.
  void LiveFrameSeen(const LiveValues& values);
  // The count of cells the proposal on view changes, in the window's language.
  void ShowProposalCount();

  void zoomClick(const std::string& panel);
  void zoomMouseMove(const std::string& panel);
  void Chart1MouseMove(const std::string& chart);
  void BitBtn1Click();  // "Gaz"
  void BitBtn2Click();  // "Petrol"
  void TabSheet4Show();
  void TabSheet4Hide();
  // The user leaves one of the sub-tabs "Typ 1", "Typ 2", "Typ 3".
  void TypSExit();

 private:
  void ClearMarkers();
  void Step(int s, bool held);
  void WriteMap();
  // An edit held for its release found the link gone: the map shown returns to
  // the one last written.
  void RestoreWrittenMap();
  bool Queue(const Bytes& command);
  bool MapWritable() const;
  std::string LockQuestion(bool lock) const;

  window::WindowModel& model_;
  map::MapState& state_;
  map::MapRenderer& renderer_;
  LinkEngine& link_;
  const LearnedTables& learned_;
  platform::Dialogs& dialogs_;
  const LanguageTable& texts_;
  map::MapHistory& history_;
  map::PointEditor points_;
  map::LearnedMaps learnedMaps_;
  bool stepUnwritten_ = false;  // the held spin button's steps wait for its release
};

}  // namespace tavu
