#include "core/map/correction_map.h"

#include <algorithm>

#include "core/link/link_engine.h"
#include "core/platform/locale.h"

namespace tavu::map {

int CellOfTime(double ms) { return static_cast<int>(platform::RoundHalfEven(10.0 * ms)) - 9; }

void LoadMapBytes(TCorrectionMap& map, const Bytes& mapBytes) {
  const std::size_t count = std::min<std::size_t>(mapBytes.size(), kCells);
  for (std::size_t k = 0; k < count; ++k) map.cells[k] = {static_cast<std::int32_t>(k + 1), mapBytes[k]};
}

Bytes EncodeMapBytes(const TCorrectionMap& map) {
  Bytes bytes(kCells);
  for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<std::uint8_t>(map.cells[k].value & 0xFF);
  return bytes;
}

const Bytes& MapFollowUp() {
  static const Bytes kFollowUp{0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0A,
                               0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  return kFollowUp;
}

bool SendMap(LinkEngine& link, const TCorrectionMap& map) {
  Bytes command;
  command.reserve(1 + kCells);
  command.push_back(kMapWriteCode);
  const Bytes cells = EncodeMapBytes(map);
  command.insert(command.end(), cells.begin(), cells.end());
  // The tool's copy of the settings block follows the map it writes, as it does
  // for the cylinder count, so that presenting the block again (which that
  // handler does) does not bring back the map of the last read.
  Bytes& image = link.SettingsImage;
  if (image.size() >= kImageOffset + kCells) std::copy(cells.begin(), cells.end(), image.begin() + kImageOffset);
  link.CommandAttempts = kMapWriteAttempts;
  return link.QueueCommand(command, MapFollowUp());
}

}  // namespace tavu::map
