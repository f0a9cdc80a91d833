// The log viewer on arbitrary files: the file parsed into series, its marks,
// then the view moved about (zoom, pan, cursor steps, a selection) and every
// plot's points and the value table made, as a redraw would. The input's first
// two bytes choose the moves and the width; the rest is the file.
#include <cstdint>
#include <string_view>

#include "core/lang/language_table.h"
#include "core/platform/locale.h"
#include "core/viewer/plot_points.h"
#include "core/viewer/plot_view.h"
#include "core/viewer/recording_data.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavu::fuzz::FuzzInput in(data, size);
  static const tavu::LanguageTable texts;
  static const auto locale = tavu::platform::FixedLocale::Polish();
  const std::uint8_t moves = in.byte();
  const int width = 1 + in.byte() * 4;
  const tavu::Bytes file = in.rest();
  auto parsed = tavu::viewer::ParseRecordingData(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
  if (!parsed) return 0;
  tavu::viewer::PlotView view(texts, locale);
  std::vector<std::vector<std::string>> all(1);
  for (const auto& c : parsed->channels) all[0].push_back(c.key);
  view.SetPlots(all);
  view.SetData(&*parsed);
  const double middle = static_cast<double>(view.from() / 2 + view.to() / 2);
  if (moves & 1) view.ZoomAround(middle, 0.01);
  if (moves & 2) view.PanBy((moves & 4) ? 0.7 : -0.7);
  view.StepCursor((moves & 8) ? 3 : -3);
  if (moves & 16) view.Select(view.from(), view.to() - (view.to() - view.from()) / 3);
  if (moves & 32) view.SetCursorAt(view.to() + 1000);
  (void)view.Table();
  for (const auto& mark : view.marks()) (void)view.MarkText(mark);
  const auto columns = tavu::viewer::ColumnsOf(parsed->times, static_cast<double>(view.from()),
                                               static_cast<double>(view.to()), width);
  for (const auto& c : parsed->channels) {
    const auto withBlocks = tavu::viewer::PlotPointsOf(columns, parsed->times, c.values, tavu::viewer::kGapMs, &c.blocks);
    if (withBlocks != tavu::viewer::PlotPointsOf(columns, parsed->times, c.values, tavu::viewer::kGapMs))
      __builtin_trap();  // reading by blocks draws what reading by rows draws
  }
  return 0;
}
