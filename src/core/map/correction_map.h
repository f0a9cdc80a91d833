#pragma once
// The tool's copy of the controller's correction map, the state of the map
// editors that is not a control, and the map's byte layout and write command.
//
// The map has 246 cells, n = 1..246, for the petrol injection times 1.0 to
// 25.5 ms in steps of 0.1 ms; each holds the multiplier x 100 that turns the
// petrol time into the gas time. Where a byte offset is meant, cell k stands
// for k = n - 1.
#include <array>
#include <cstdint>
#include <optional>

#include "core/platform/bytes.h"

namespace tavu {
class LinkEngine;
}

namespace tavu::map {

inline constexpr int kCells = 246;
// The map's place in a settings reply: cell k is byte 66 + k.
inline constexpr std::size_t kImageOffset = 66;
inline constexpr std::uint8_t kMapWriteCode = 0x0B;
// A map write waits for its reply longer than a setting command.
inline constexpr int kMapWriteAttempts = 7;
// The width of PaintBox1, in which the region markers are measured.
inline constexpr int kPaintBoxWidth = 652;

// Time of cell n (1..246) in ms: 1.0, 1.1, ... 25.5, the double nearest the decimal.
constexpr double CellTime(int n) { return (n + 9) / 10.0; }
// Cell n of a time in ms, round(10 t) - 9.
int CellOfTime(double ms);

struct TMapCell {
  std::int32_t number = 0;  // 1..246, written when the map is loaded
  std::int32_t value = 0;   // multiplier x 100; 0..255 as the controller holds it
  friend bool operator==(const TMapCell&, const TMapCell&) = default;
};

struct TCorrectionMap {
  std::array<TMapCell, kCells> cells{};
  // The value of cell n (1..246).
  std::int32_t& value(int n) { return cells[static_cast<std::size_t>(n - 1)].value; }
  std::int32_t value(int n) const { return cells[static_cast<std::size_t>(n - 1)].value; }
  friend bool operator==(const TCorrectionMap&, const TCorrectionMap&) = default;
};

// The Typ 1 editor's two markers: the x of a vertical line in PaintBox1's
// unzoomed 652 pixels; 0 means not set. RegionTo is set only while RegionFrom
// is, and lies to its right.
struct RegionMarkers {
  int RegionFrom = 0;
  int RegionTo = 0;
  bool fromSet() const { return RegionFrom != 0; }
  bool toSet() const { return RegionTo != 0; }
};

// A node that every full redraw puts on the Typ 3 chart.
struct TNode {
  double time = 0;       // ms
  double value = 0;      // multiplier
  std::int32_t cell = -1;  // k, 0..245; -1 none
};

// The Typ 3 editor's selection.
struct TSelectedPoint {
  double time = 0;          // ms; -1.0 after a click that found no node
  double value = -1.0;      // multiplier; -1.0 while no node is selected
  std::int32_t cell = -1;   // k, 0..245; -1 none
  std::int32_t node = -1;   // position in the node list; -1 none
  friend bool operator==(const TSelectedPoint&, const TSelectedPoint&) = default;
};

// What the Typ 3 editor's keys work on: nothing, the whole curve, or the
// selected node (which the chart's selection mark then shows).
enum class SelectionMode { None, WholeCurve, Node };

// A proposed map: the map it was proposed for and the map it proposes.
struct ShownProposal {
  TCorrectionMap current;
  TCorrectionMap proposed;
  int changed = 0;  // cells whose value it changes
};

// The map and the editors' state, held by the tool and handed to the parts that
// read or write it: the settings decoder, the editors, the adaptation. The start
// values are those the window is created with.
struct MapState {
  TCorrectionMap CorrectionMap;
  RegionMarkers markers;
  std::array<TNode, 5> FixedNodes{TNode{0, 0, 0}, TNode{}, TNode{}, TNode{},
                                      TNode{0, 0, kCells - 1}};
  TSelectedPoint SelectedPoint;
  SelectionMode selection = SelectionMode::None;
  // The map proposed from a drive, on view over the map until the fitter
  // applies or drops it, or the map changes under it.
  std::optional<ShownProposal> proposal;
};

// Sets every cell from the 246 map bytes of a settings reply (cell k + 1 from
// byte k); fewer bytes leave the cells past them as they are.
void LoadMapBytes(TCorrectionMap& map, const Bytes& mapBytes);
// The 246 map bytes, byte k the value of cell k + 1 as one unsigned byte (its low 8 bits).
Bytes EncodeMapBytes(const TCorrectionMap& map);
// The command that follows every map write: 0x20, ten 0x00, 0x0A, 0xFF, eight 0x00.
const Bytes& MapFollowUp();
// Writes the whole map: CommandAttempts 7, then the command 0x0B with the 246
// map bytes and MapFollowUp as the next command; afterNext is left as it is.
// The link's SettingsImage takes the written map bytes too. Whether the write
// was queued (not without a link).
bool SendMap(LinkEngine& link, const TCorrectionMap& map);

}  // namespace tavu::map
