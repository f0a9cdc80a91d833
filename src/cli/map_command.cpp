/*
 * Turns a map proposal and a read-back comparison into CSV using integer arithmetic, so the
 * decimal point never follows the locale, and tracks which learned-table positions live frames
 * have carried.
 */
#include "cli/map_command.h"

namespace tavu::cli {
namespace {

// A value x 100 (or a time in tenths with `decimals` 1) as a plain number.
std::string Fixed(int hundredths, int decimals) {
  // The remainder is padded to `decimals` digits: Fixed(105, 2) gives "1" + "." + "0" + "5" =
  // "1.05".
  const int scale = decimals == 1 ? 10 : 100;
  const std::string fraction = std::to_string(hundredths % scale);
  return std::to_string(hundredths / scale) + "." + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') +
         fraction;
}

// Cell n stands for (n + 9) tenths of a ms: cell 1 is "1.0", cell 16 is "2.5".
std::string Time(int cell) { return Fixed(cell + 9, 1); }

}  // namespace

std::string ProposalTable(const map::Proposal& proposal) {
  std::string table = "cell,petrol_ms,current,proposed,samples\n";
  for (int n = 1; n <= map::kCells; ++n)
    table += std::to_string(n) + "," + Time(n) + "," + Fixed(proposal.current.value(n), 2) + "," +
             Fixed(proposal.proposed.value(n), 2) + "," + std::to_string(proposal.samples[static_cast<std::size_t>(n - 1)]) +
             "\n";
  return table;
}

std::string MapDifferences(const map::TCorrectionMap& written, const map::TCorrectionMap& readBack) {
  std::string lines;
  for (int n = 1; n <= map::kCells; ++n)
    if (written.value(n) != readBack.value(n))
      lines += std::to_string(n) + "," + Time(n) + "," + Fixed(written.value(n), 2) + "," + Fixed(readBack.value(n), 2) + "\n";
  return lines.empty() ? lines : "cell,petrol_ms,written,read_back\n" + lines;
}

void SweepCoverage::Saw(std::uint8_t sweepIndex) {
  // Marks the position and the two after it, clipped at the table's end: index 254 sets only 254
  // and 255.
  for (std::size_t j = sweepIndex; j < seen_.size() && j < std::size_t{sweepIndex} + 3; ++j) seen_.set(j);
}

}  // namespace tavu::cli
