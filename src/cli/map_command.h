#pragma once
// The pieces of `tavu-cli map` that need no session: the proposal as a table,
// the cells a read-back found different, and when the live frames have swept
// the learned tables from end to end.
#include <bitset>
#include <cstdint>
#include <string>

#include "core/map/map_proposal.h"

namespace tavu::cli {

// The proposal as CSV, one line a cell after the header
// "cell,petrol_ms,current,proposed,samples"; multipliers with two decimals and
// a point, whatever the locale.
std::string ProposalTable(const map::Proposal& proposal);

// The cells where `readBack` differs from `written`: "cell,petrol_ms,written,read_back"
// and a line each; empty when they are equal.
std::string MapDifferences(const map::TCorrectionMap& written, const map::TCorrectionMap& readBack);

// The positions of the learned petrol table the live frames have carried since
// the start (each frame carries three from its sweep position on); the tables
// are whole in the tool once every position has come.
class SweepCoverage {
 public:
  void Saw(std::uint8_t sweepIndex);
  bool Whole() const { return seen_.all(); }

 private:
  std::bitset<256> seen_;
};

}  // namespace tavu::cli
