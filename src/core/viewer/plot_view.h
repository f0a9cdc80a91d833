#pragma once
// What stacked plots of a recording show, apart from their drawing: which
// values each plot holds, the span of time in view, the cursor, the selected
// span, and every text they show (names, values in the dashboard's numbers and
// units, the span's statistics, the marks). The log viewer and the live charts
// each hold one; the ui draws it and forwards the user's events to it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/lang/language_table.h"
#include "core/platform/locale.h"
#include "core/viewer/marks.h"
#include "core/viewer/recording_data.h"

namespace tavu::viewer {

// The plots shown at first: engine speed; petrol and gas times; both lambda
// voltages; MAP and P1; reducer and gas temperature; the fuel in use.
std::vector<std::vector<std::string>> DefaultPlots();
// The plots as one text for the settings store, and back (names the data does
// not have are dropped then).
std::string EncodePlots(const std::vector<std::vector<std::string>>& plots);
std::vector<std::vector<std::string>> DecodePlots(const std::string& text);

// The narrowest span the view zooms to.
inline constexpr std::int64_t kNarrowestViewMs = 1000;

class PlotView {
 public:
  PlotView(const LanguageTable& texts, const platform::Locale& locale) : texts_(texts), locale_(locale) {}

  // The data shown; the view shows all of it, the cursor and selection are cleared.
  void SetData(const RecordingData* data);
  const RecordingData* data() const { return data_; }
  bool hasData() const { return data_ != nullptr && !data_->empty(); }

  // The plots, top to bottom, as channel numbers of the data; set by the
  // channels' keys (unknown keys and empty plots are dropped).
  const std::vector<std::vector<std::size_t>>& plots() const { return plots_; }
  void SetPlots(const std::vector<std::vector<std::string>>& keys);
  std::vector<std::vector<std::string>> PlotKeys() const;

  // The view, in ms on the recording's clock.
  std::int64_t from() const { return from_; }
  std::int64_t to() const { return to_; }
  void ShowAll();
  // Shows [a, b] (either order), at least kNarrowestViewMs, within the recording.
  void ZoomTo(std::int64_t a, std::int64_t b);
  // Narrows (factor < 1) or widens the view around `t`, which stays where it is.
  void ZoomAround(double t, double factor);
  // Moves the view by a fraction of its width (negative: back in time).
  void PanBy(double fraction);

  // The cursor: a row of the data.
  std::optional<std::size_t> cursor() const { return cursor_; }
  void SetCursorAt(std::int64_t t);
  // Moves the cursor by rows (the first row from none), bringing it into view.
  void StepCursor(long rows);
  void ClearCursor() { cursor_.reset(); }

  // The selected span, ms.
  const std::optional<std::pair<std::int64_t, std::int64_t>>& selection() const { return selection_; }
  void Select(std::int64_t a, std::int64_t b);
  void ClearSelection() { selection_.reset(); }

  // Texts, in the current language and the user's locale.
  const std::string& TimeName() const;                    // "Czas"
  std::string Label(std::size_t channel) const;           // "Ciśnienie gazu P1"
  std::string LabelWithUnit(std::size_t channel) const;   // "Ciśnienie gazu P1 [bar]"
  // A value as the dashboard shows it, with its unit ("1,25 bar", "LPG"); "—" for none.
  std::string ValueText(std::size_t channel, double value) const;
  std::string ValueAt(std::size_t channel, std::size_t row) const;
  std::string TimeText(std::int64_t t) const;     // the time of day with milliseconds
  std::string ClockText(std::int64_t t) const;    // the time of day, to the second (the time axis)
  // A number of a value axis whose marks lie `step` apart, in the user's locale.
  std::string AxisText(double value, double step) const;
  std::string LengthText(std::int64_t ms) const;  // "12,480 s", with "(1:02:03)" from a minute on
  std::string SelectionText() const;              // empty without a selection
  std::string MarkText(const Mark& mark) const;

  // The value table: the cursor's time first, then every plotted value with
  // its value at the cursor and the selection's minimum, maximum and mean.
  struct TableRow {
    std::string name, cursor, minimum, maximum, mean;
  };
  std::vector<TableRow> Table() const;

  const std::vector<Mark>& marks() const { return marks_; }
  // Recomputes the marks (the live charts' data grows).
  void UpdateMarks();

 private:
  void Clamp();

  const LanguageTable& texts_;
  const platform::Locale& locale_;
  const RecordingData* data_ = nullptr;
  std::vector<std::vector<std::size_t>> plots_;
  std::vector<std::vector<std::string>> pendingKeys_;  // the choice, before there is data
  std::int64_t from_ = 0, to_ = 0;
  std::optional<std::size_t> cursor_;
  std::optional<std::pair<std::int64_t, std::int64_t>> selection_;
  std::vector<Mark> marks_;
};

}  // namespace tavu::viewer
