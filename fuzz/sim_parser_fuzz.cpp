// The simulated controller's frame parser on arbitrary wire bytes, in pieces,
// with time passing between them.
#include <cstdint>

#include "fuzz_input.h"
#include "sim/controller.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavu::fuzz::FuzzInput in(data, size);
  tavu::sim::Options options;
  options.firmware = in.byte() & 1 ? "3.7.7" : "5.9.11";
  tavu::sim::Controller controller(options);
  while (!in.empty()) {
    controller.receive(in.piece(255));
    controller.advance(in.byte());
  }
  return 0;
}
