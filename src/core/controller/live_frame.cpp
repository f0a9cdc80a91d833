#include "core/controller/live_frame.h"

#include <cstdint>

#include "core/controller/diagnostics.h"
#include "core/controller/oscilloscope.h"

namespace tavu {
namespace {

constexpr std::size_t kIgnitionFlags = 4;
constexpr std::size_t kFuelFlags = 5;
constexpr std::size_t kGasTime = 18;  // 24-bit big-endian, microseconds
constexpr std::size_t kEngineSpeed = 21;
constexpr std::size_t kLambda1 = 22;
constexpr std::size_t kPressureP1 = 23;   // 16-bit big-endian, 0.01 bar
constexpr std::size_t kPressureMap = 25;  // 16-bit big-endian, kPa
constexpr std::size_t kBattery = 29;
constexpr std::size_t kTankSensor = 30;
constexpr std::size_t kGasLevel = 31;
constexpr std::size_t kReducerTemp = 32;
constexpr std::size_t kGasTemp = 33;
constexpr std::size_t kLambda2 = 55;
// PetrolTime1 .. PetrolTime8, 16-bit little-endian, 0.1 ms.
constexpr std::size_t kPetrolTimes[] = {6, 8, 10, 12, 14, 16, 51, 53};

constexpr double kVoltsPerCount = 0.0196;
constexpr double kLambdaWiden = 1.21;
constexpr double kLambdaWideRange = 5.0;

unsigned Be16(const Bytes& r, std::size_t at) { return static_cast<unsigned>(r[at]) << 8 | r[at + 1]; }
unsigned Le16(const Bytes& r, std::size_t at) { return static_cast<unsigned>(r[at + 1]) << 8 | r[at]; }
int Signed(std::uint8_t b) { return static_cast<std::int8_t>(b); }

void ShowLambda(window::Gauge& bar, double volts) {
  bar.value = volts;
  if (bar.value > kLambdaWiden) bar.maximum = kLambdaWideRange;  // never narrowed again
}

}  // namespace

std::optional<LiveValues> DecodeLiveValues(const Bytes& r) {
  if (r.size() < live_frame::kMinimumLength) return std::nullopt;
  LiveValues v;
  v.ignition = (r[kIgnitionFlags] & 0x01) != 0;
  v.onGas = (r[kFuelFlags] & 0x01) != 0;
  v.rpm = r[kEngineSpeed] * 100.0;
  for (std::size_t k = 0; k < v.petrolMs.size(); ++k) v.petrolMs[k] = Le16(r, kPetrolTimes[k]) / 10.0;
  v.gasMs = (65536.0 * r[kGasTime] + 256.0 * r[kGasTime + 1] + r[kGasTime + 2]) / 1000.0;
  v.lambda1RawV = kVoltsPerCount * r[kLambda1];
  v.lambda2RawV = kVoltsPerCount * r[kLambda2];
  v.p1Bar = Be16(r, kPressureP1) / 100.0;
  v.mapKpa = Be16(r, kPressureMap);
  v.batteryV = platform::RoundSignificant(23.0 * r[kBattery] / 375.0 + 0.7, 4, 2);
  v.reducerTempC = Signed(r[kReducerTemp]);
  v.gasTempC = Signed(r[kGasTemp]);
  v.tankV = platform::RoundSignificant(kVoltsPerCount * r[kTankSensor], 3, 2);
  // Above full, the first three LEDs stay lit and the fourth goes out.
  const int level = r[kGasLevel];
  v.gasLevel = level <= live_frame::kFullGasLevel ? level : live_frame::kFullGasLevel - 1;
  return v;
}

LiveFrameDecoder::LiveFrameDecoder(window::WindowModel& model, Errors& errors, const platform::Locale& locale,
                                   LearnedCurves& curves)
    : model_(model), errors_(errors), locale_(locale), curves_(curves) {}

const LiveValues* LiveFrameDecoder::DecodeLiveFrame(const Bytes& r, const std::string& variant) {
  auto& m = model_;
  auto decoded = DecodeLiveValues(r);
  if (!decoded) return nullptr;
  values_ = std::move(*decoded);
  const LiveValues& v = values_;
  // In this order: later steps read what earlier ones put on the controls.

  ShowLambda(m.lambda_1, v.lambda1RawV);
  ShowLambda(m.lambda_2, v.lambda2RawV);

  m.RPM_zegar.value = v.rpm / 1000.0;
  m.RPM_Edit.value = v.rpm;

  m.BATERY_vpp.value = v.batteryV;

  m.TempWoda.value = v.reducerTempC;
  m.TempGaz.value = v.gasTempC;

  m.Slala_P_MAP.value = v.mapKpa;
  m.P_MAP_edit.value = v.mapKpa;
  m.Skala_P1_MAP.value = v.p1Bar;
  m.P1_MAP_edit.value = v.p1Bar;

  if (v.ignition) {
    m.Zaplon_panel.enabled = true;
    m.paliwo_Switch.offColor = colors::kRed;
    m.paliwo_Switch.onColor = colors::kLime;
    m.RPM_zegar.sectorOffset = 0;
    m.RPM_zegar.needleShape = 6;
  } else {
    m.Zaplon_panel.enabled = false;
    m.paliwo_Switch.offColor = colors::kButtonFace;
    m.paliwo_Switch.onColor = colors::kButtonFace;
    m.RPM_zegar.sectorOffset = 300;
    m.RPM_zegar.needleShape = 2;
    m.lambda_1.value = 0;
    m.lambda_2.value = 0;
    m.Skala_PB_time.value = 0;
    m.Skala_LPG_time.value = 0;
  }

  m.paliwo_Switch.on = v.onGas;  // sends nothing

  m.Skala_LPG_time.value = v.gasMs;

  for (std::size_t k = 0; k < m.Cyl_show.size(); ++k)
    if (m.Cyl_show[k].checked) m.Skala_PB_time.value = v.petrolMs[k];

  if (variant == "ver_1")
    for (auto& kor : m.Kor) kor.value = 0;

  ShowDiagnosticsBars(model_, locale_, v.petrolMs, v.gasMs);

  const bool reserve = v.gasLevel == 0;
  m.rezerwa_led_gora.on = reserve;
  m.Rezerwa_led_panel.on = reserve;
  for (std::size_t k = 0; k < m.Gaz_led_g.size(); ++k) {
    const bool lit = static_cast<int>(k) < v.gasLevel;
    m.Gaz_led_g[k].on = lit;
    m.Gaz_led_p[k].on = lit;
  }

  m.U_zbiornika.text = platform::FormatSignificant(locale_, v.tankV, 3, 2);

  SampleOscilloscope();
  values_.errors = errors_.ListCurrentErrors(r);
  StoreLearnedCurves(r);
  StoreAdaptationSamples(r);
  return &values_;
}

// The oscilloscope: one sample pair of the checked channel pair to the recorder.
void LiveFrameDecoder::SampleOscilloscope() { AddOscilloscopeSample(model_); }

// The learned curves: the curve bytes at SweepIndex into the learned tables,
// then UpdateLearnedCurves(CurveSelect), which reads the petrol time and the
// manifold pressure this frame has put on the dashboard.
void LiveFrameDecoder::StoreLearnedCurves(const Bytes& reply) { curves_.StoreLearnedCurves(reply); }

// The adaptation: while one runs (AdaptationState != -1), nine bytes at
// SweepIndex into AdaptationSamples.
void LiveFrameDecoder::StoreAdaptationSamples(const Bytes& reply) {
  if (adaptation_ != nullptr) RecordAdaptationSample(*adaptation_, reply);
}

}  // namespace tavu
