#pragma once
// The log viewer's map view: what a drive says about the correction map. One
// recording holding a petrol run and a gas run, or two recordings laid over each
// other (a petrol run and a gas run), give a table by map cell (the samples, the
// mean petrol time on petrol and on gas at the same operating points, the mean
// lambda on gas, the multiplier now and the one proposed) and a scatter of the
// petrol time over the manifold pressure, petrol and gas apart.
//
// The proposal needs the connected controller's map; with no link the table
// shows the drive alone. A recording from another car or controller generation
// is refused, and the reason is told in the window's language. "Zastosuj" hands
// the proposal to the owner's apply hook, the path every map write takes; the
// fitter's click is the only way a proposal reaches the controller.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/controller/live_recording.h"
#include "core/lang/language_table.h"
#include "core/map/cell_statistics.h"
#include "core/map/map_proposal.h"
#include "core/platform/locale.h"

namespace tavu::viewer {

// One row of the table, its values as shown (each with its unit).
struct DriveMapRow {
  int cell = 0;
  bool changed = false;  // the proposal moves this cell
  std::string time;      // the cell's petrol time
  std::string samples;   // "petrol / gas"
  std::string petrolOnPetrol;
  std::string petrolOnGas;  // "—" without gas samples
  std::string lambdaOnGas;
  std::string current;   // "—" without the controller's map
  std::string proposed;  // "—" when nothing is proposed
};

// A point of the scatter: manifold pressure and the petrol controller's time.
struct ScatterPoint {
  int kpa = 0;
  double ms = 0;
};

class DriveMap {
 public:
  // What the owner of the viewer provides.
  struct Links {
    // A map may be written now (a controller is connected and free).
    std::function<bool()> mayApply;
    // The connected controller: what a recording is checked against, and its map.
    std::function<RecordingInfo()> controller;
    std::function<const map::TCorrectionMap&()> map;
  };
  // Writes the proposal as one map edit; false when it was not written.
  using ApplyHook = std::function<bool(const map::Proposal&)>;

  DriveMap(const LanguageTable& texts, const platform::Locale& locale);
  DriveMap(const DriveMap&) = delete;
  DriveMap& operator=(const DriveMap&) = delete;

  void SetLinks(Links links) { links_ = std::move(links); }
  // Until a hook is set, nothing can be applied.
  void SetApplyHook(ApplyHook apply) {
    apply_ = std::move(apply);
    shownFor_.clear();
  }

  // The recording the viewer opened: it replaces both runs. nullopt for a file
  // that holds no frames (a table without them): the view then shows nothing.
  void SetRecording(const std::string& path, std::optional<Recording> recording);
  // A second recording laid over the first (a petrol run over a gas run, or the
  // other way round); it replaces an earlier second one.
  void AddRecording(const std::string& path, Recording recording);
  bool hasRecording() const { return !runs_.empty(); }
  // The files shown, the opened one first.
  std::vector<std::string> Paths() const;

  // Brings the table and the proposal up to the controller's link and map now.
  void Update();

  // Counts the updates that changed what the view shows.
  std::uint64_t revision() const { return revision_; }
  const std::vector<DriveMapRow>& rows() const { return rows_; }
  const std::vector<ScatterPoint>& petrolPoints() const { return petrolPoints_; }
  const std::vector<ScatterPoint>& gasPoints() const { return gasPoints_; }
  // The table's column headers, in the order of DriveMapRow's texts.
  std::vector<std::string> Headers() const;
  // The proposal against the controller's map; nullopt with no link.
  const std::optional<map::Proposal>& proposal() const { return proposal_; }
  // The proposal's outcome: how many cells it changes, or why there is none.
  const std::string& status() const { return status_; }
  // Whether "Zastosuj" may write the proposal now, and if not why (empty when it may).
  bool mayApply() const { return applyBlocked_.empty(); }
  const std::string& applyBlocked() const { return applyBlocked_; }

  // "Zastosuj": hands the proposal to the apply hook; false when it may not or was not written.
  bool Apply();

 private:
  struct Run {
    std::string path;
    Recording recording;
  };
  // The table's drive values and the scatter, from the runs.
  void Gather();
  std::string RefusalText(const map::Proposal& p, const RecordingInfo* controller) const;

  const LanguageTable& texts_;
  const platform::Locale& locale_;
  Links links_;
  ApplyHook apply_;
  std::vector<Run> runs_;
  std::vector<map::CellStatistics> cells_;
  std::vector<ScatterPoint> petrolPoints_, gasPoints_;
  std::vector<DriveMapRow> rows_;
  std::optional<map::Proposal> proposal_;
  std::string status_;
  std::string applyBlocked_;
  std::string shownFor_;  // the link and map the rows were made for
  bool gathered_ = false;
  std::uint64_t revision_ = 0;
};

}  // namespace tavu::viewer
