#pragma once
// A small model of a car with a gas system: the engine starts, warms up and
// settles at idle, the reducer warms, lambda swings, and after the warm-up and
// the switch-over delay the controller puts the cylinders on gas. With a road
// car (sim/road_car.h) it runs that car, idling or on its road cycle.
#include <cstdint>
#include <optional>

#include "core/platform/bytes.h"
#include "sim/learned_tables.h"
#include "sim/road_car.h"

namespace tavu::sim {

inline constexpr std::size_t kLiveFrameLength = 60;

// Faults of the car rather than of the line, so the demo can show each refusal
// and question of the adaptation.
enum class EngineFault {
  None,
  EngineOff,       // the engine never starts
  ColdEngine,      // the reducer never warms past 35 degrees C
  MapOutOfRange,   // the manifold pressure reads 75 kPa at idle
  P1OutOfRange,    // the gas pressure reads 0.30 bar
  CurrentErrors,   // the controller reports gas pressure too low and injectors 2 and 5 faulty
};

// The current-error bytes 34 and 35 of the live frame under EngineFault::CurrentErrors:
// bit 4 of byte 34 at 0 (gas pressure too low); bits 1 and 4 of byte 35 at 0.
inline constexpr std::uint8_t kCurrentErrorFlags = 0xEF;
inline constexpr std::uint8_t kCurrentInjectorErrors = 0xED;

// The multiplier x 100 the controller measures while an adaptation runs.
inline constexpr std::uint8_t kMeasuredMultiplier = 112;

class EngineModel {
 public:
  // The older generation keeps the switch-over delay in one byte, the newer in two.
  explicit EngineModel(bool olderGeneration = false) : older_(olderGeneration) {}
  // A car of its own (else the idling car of this model), driving its road
  // cycle when `drive` is set.
  void setCar(const Car& car, bool drive) { car_.emplace(car, drive); }

  // Moves the model on; running time is counted into the service block's
  // work-time counters inside `settings`.
  void advance(int milliseconds, Bytes& settings);
  // The live frame's payload (reply bytes 4 .. L-2) for the present moment; each
  // call moves the learned-curve window on by one position.
  Bytes livePayload(const Bytes& settings);

  // The fuel-switch commands: back to petrol (stays so until gas is asked for),
  // or gas for the cylinders on the mask.
  void requestPetrol();
  void requestGas();
  void setFault(EngineFault fault) { fault_ = fault; }
  // While an adaptation runs the controller reports the multiplier it measures.
  void setAdapting(bool adapting) { adapting_ = adapting; }
  bool adapting() const { return adapting_; }

  std::int64_t elapsedMs() const { return elapsedMs_; }
  bool onGas() const { return onGas_; }
  int rpm() const;
  double reducerTemp() const;
  double gasTemp() const;
  std::uint8_t sweepIndex() const { return sweep_; }
  const LearnedTables& learned() const { return learned_; }

 private:
  bool wantsGas(const Bytes& settings) const;
  // The drive's moment to lock the petrol map and go on gas.
  void followDrive(Bytes& settings);

  bool older_;
  EngineFault fault_ = EngineFault::None;
  bool adapting_ = false;
  std::int64_t elapsedMs_ = 0;
  std::int64_t countedMs_ = 0;  // running time not yet counted in half-seconds
  bool onGas_ = false;
  bool petrolRequested_ = false;
  std::uint8_t sweep_ = 0;
  LearnedTables learned_;
  std::optional<RoadCar> car_;
  bool driveSwitched_ = false;  // the drive has locked the petrol map and gone on gas
};

}  // namespace tavu::sim
