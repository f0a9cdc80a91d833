// The drawn instruments: where a value lands on each scale, when the setting
// controls report, the spin button's repeat, the recorder's history, what
// assistive technology is told, and that a refresh without change repaints
// nothing. Each instrument is also rendered to a PNG in <temp>/instruments.
#include <QAccessible>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "ui/instruments/dial.h"
#include "ui/instruments/instrument_accessibility.h"
#include "ui/instruments/led.h"
#include "ui/instruments/led_bar.h"
#include "ui/instruments/linear_meter.h"
#include "ui/instruments/multi_color_bar.h"
#include "ui/instruments/numeric_spin.h"
#include "ui/instruments/round_meter.h"
#include "ui/instruments/spin_button.h"
#include "ui/instruments/thermometer.h"
#include "ui/instruments/toggle_switch.h"
#include "ui/instruments/trend_recorder.h"
#include "ui/instruments/value_indicator.h"
#include "ui/instruments/vertical_slider.h"
#include "ui/instruments/wheel_guard.h"

#include "input_events.h"

using namespace tavu::ui;

namespace {

// Quiet NaN for the round meter's table. The row expects a NaN reading to land at the lower end of
// the scale, -135°, just as a value below the minimum does.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  // The widget is not owned. A filter object that is destroyed is removed from the widget by Qt,
  // so a counter can live on the stack for a single loop pass.
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  // Paint events seen since construction or since the last manual reset. Callers zero it after
  // flushing pending events.
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    // Returning false lets every event, paint included, go on to the widget, so counting never
    // changes what is drawn.
    return false;
  }
};

// Renders a widget off screen at the given device pixel ratio. The buffer is sized in device
// pixels, so a 150×150 widget at 2.0 gives 300×300, while setDevicePixelRatio lets render() keep
// painting in logical coordinates.
QImage Render(QWidget* w, qreal dpr) {
  QImage image(w->size() * dpr, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  // Filling first matters because a new QImage holds uninitialised data. Without it, untouched
  // pixels would add stray colours to DistinctColours.
  image.fill(w->palette().color(QPalette::Window));
  w->render(&image);
  return image;
}

// Counts distinct pixel values on every second column and row, a quarter of the pixels. That is
// enough to tell an antialiased drawing, with many blended shades, from a blank or flat fill.
// Coordinates are device pixels, so a 2× image samples four times as many points.
int DistinctColours(const QImage& image) {
  QSet<QRgb> seen;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) seen.insert(image.pixel(x, y));
  return static_cast<int>(seen.size());
}

}  // namespace

// Qt Test runs each private slot as a test function. A slot with a _data twin runs once per row
// added there and reads that row's columns with QFETCH.
class InstrumentsTest : public QObject {
  Q_OBJECT
 private slots:
  // Called once before the first test function, so it precedes every queryAccessibleInterface call
  // in the accessibility tests below.
  void initTestCase() { InstallInstrumentAccessibility(); }

  void valueLandsOnTheScale_data();
  void valueLandsOnTheScale();
  void sectorBandsFollowTheOffset_data();
  void sectorBandsFollowTheOffset();

  void settingControlsReportOnlyWhenTheUserLetsGo_data();
  void settingControlsReportOnlyWhenTheUserLetsGo();
  void wheelReportsOnceItSettles();
  void userChangesLandOnTheStep_data();
  void userChangesLandOnTheStep();
  void numericSpinReportsUserStepsOnly();

  void spinButtonRepeatsAfterHoldUntilRelease();
  void ledFlashesOnlyWhenLit();
  void recorderKeepsTheNewestSamples();

  void valueIndicatorText_data();
  void valueIndicatorText();

  void accessibleRolesAndNames();
  void accessibleMeterIsReadOnly();
  void accessibleDialCommitsLikeTheUser();
  void accessibleActionsAct();

  void refreshWithoutChangeRepaintsNothing();
  void rendersEveryInstrument();
};

// ---------------------------------------------------------------------------
// Geometry: one table for every instrument's mapping from value to scale.

void InstrumentsTest::valueLandsOnTheScale_data() {
  // Each row names, in "kind", which static mapping to call. "value" is its input and "expected"
  // its result: degrees, a 0..1 fraction, a segment count or, for the reverse mappings, a value.
  QTest::addColumn<QString>("kind");
  QTest::addColumn<double>("value");
  QTest::addColumn<double>("minimum");
  QTest::addColumn<double>("maximum");
  QTest::addColumn<double>("expected");

  // RPM meter 0..10: degrees clockwise from twelve o'clock.
  QTest::newRow("round min") << "round" << 0.0 << 0.0 << 10.0 << -135.0;
  // The round meter sweeps 270°, -135 + 270 × (value − min) / (max − min). So 5 on 0..10 gives
  // -135 + 135 = 0, and values outside the range are clamped to the ends.
  QTest::newRow("round mid") << "round" << 5.0 << 0.0 << 10.0 << 0.0;
  QTest::newRow("round max") << "round" << 10.0 << 0.0 << 10.0 << 135.0;
  QTest::newRow("round below") << "round" << -2.0 << 0.0 << 10.0 << -135.0;
  QTest::newRow("round above") << "round" << 25.5 << 0.0 << 10.0 << 135.0;
  QTest::newRow("round NaN") << "round" << kNaN << 0.0 << 10.0 << -135.0;
  // MAP meter 0..240 kPa and P1 0..3 bar.
  QTest::newRow("linear min") << "linear" << 0.0 << 0.0 << 240.0 << 0.0;
  QTest::newRow("linear mid") << "linear" << 120.0 << 0.0 << 240.0 << 0.5;
  QTest::newRow("linear max") << "linear" << 240.0 << 0.0 << 240.0 << 1.0;
  QTest::newRow("linear above") << "linear" << 65535.0 << 0.0 << 240.0 << 1.0;
  QTest::newRow("linear below") << "linear" << -0.5 << 0.0 << 3.0 << 0.0;
  // With minimum equal to maximum there is no span to divide by. The row expects 0 for any value.
  QTest::newRow("linear empty range") << "linear" << 5.0 << 3.0 << 3.0 << 0.0;
  // Thermometers 0..120 °C; the decoder hands over -128 .. 127.
  QTest::newRow("thermo -10") << "thermo" << -10.0 << 0.0 << 120.0 << 0.0;
  // 60 is halfway up 0..120 and reads 0.5. Both -10 and 127, the top of the decoder's span, lie
  // outside the range and clamp to 0.0 and 1.0.
  QTest::newRow("thermo 60") << "thermo" << 60.0 << 0.0 << 120.0 << 0.5;
  QTest::newRow("thermo 120") << "thermo" << 120.0 << 0.0 << 120.0 << 1.0;
  QTest::newRow("thermo 127") << "thermo" << 127.0 << 0.0 << 120.0 << 1.0;
  // Lambda bar 0..1 V, widened to 5 V.
  QTest::newRow("lambda 0.45 V") << "multi" << 0.45 << 0.0 << 1.0 << 0.45;
  // 1.2152 V is over the 1 V maximum and clamps to 1.0. The next row widens the range, so 2.5 V on
  // 0..5 reads 0.5.
  QTest::newRow("lambda 1.2152 V") << "multi" << 1.2152 << 0.0 << 1.0 << 1.0;
  QTest::newRow("lambda widened") << "multi" << 2.5 << 0.0 << 5.0 << 0.5;
  // Gas time bar 0..50 ms in 20 segments of 2.5 ms; a segment lights at half.
  QTest::newRow("ledbar 0") << "ledbar" << 0.0 << 0.0 << 50.0 << 0.0;
  // litSegments divides 0..50 into 20 segments of 2.5 ms and rounds the count to the nearest whole
  // segment. 1.2 / 2.5 = 0.48 lights none, 1.3 / 2.5 = 0.52 lights one, and 25 / 2.5 = 10. Values
  // above 50 stay at 20 and negatives at 0.
  QTest::newRow("ledbar under half a segment") << "ledbar" << 1.2 << 0.0 << 50.0 << 0.0;
  QTest::newRow("ledbar over half a segment") << "ledbar" << 1.3 << 0.0 << 50.0 << 1.0;
  QTest::newRow("ledbar mid") << "ledbar" << 25.0 << 0.0 << 50.0 << 10.0;
  QTest::newRow("ledbar max") << "ledbar" << 50.0 << 0.0 << 50.0 << 20.0;
  QTest::newRow("ledbar 1000 ms") << "ledbar" << 1000.0 << 0.0 << 50.0 << 20.0;
  QTest::newRow("ledbar negative") << "ledbar" << -3.0 << 0.0 << 50.0 << 0.0;
  // Dial -25..100 °C: -128 from the block shows at the lower end.
  QTest::newRow("dial -128") << "dial" << -128.0 << -25.0 << 100.0 << -135.0;
  // The dial uses the same ±135° sweep. 37.5 is the middle of -25..100, (−25 + 100) / 2, so it
  // points straight up; -128 from the block is clamped to -135.
  QTest::newRow("dial mid") << "dial" << 37.5 << -25.0 << 100.0 << 0.0;
  QTest::newRow("dial scale end") << "dial" << 100.0 << -25.0 << 100.0 << 135.0;
  // Back from a pointer angle; the gap at the bottom goes to the nearer end.
  QTest::newRow("dial angle top") << "dialAngle" << 0.0 << 0.0 << 6500.0 << 3250.0;
  // valueForAngle inverts angleFor: 0° gives 6500 / 2 = 3250 and -135° gives the minimum. Angles
  // beyond ±135° fall in the bottom gap, where -170 snaps to the minimum and 170 to the maximum.
  QTest::newRow("dial angle start") << "dialAngle" << -135.0 << 0.0 << 6500.0 << 0.0;
  QTest::newRow("dial angle gap left") << "dialAngle" << -170.0 << 0.0 << 6500.0 << 0.0;
  QTest::newRow("dial angle gap right") << "dialAngle" << 170.0 << 0.0 << 6500.0 << 6500.0;
  // Slider 40..250 (0,40 .. 2,50 bar).
  QTest::newRow("slider bottom") << "slider" << 40.0 << 40.0 << 250.0 << 0.0;
  QTest::newRow("slider top") << "slider" << 250.0 << 40.0 << 250.0 << 1.0;
  QTest::newRow("slider above") << "slider" << 300.0 << 40.0 << 250.0 << 1.0;
  // valueForFraction maps a 0..1 groove position back to a value: 40 + 0.5 × 210 = 145. A fraction
  // of 1.5, above the groove, is clamped to 250.
  QTest::newRow("slider back from above the groove") << "sliderValue" << 1.5 << 40.0 << 250.0 << 250.0;
  QTest::newRow("slider back from mid") << "sliderValue" << 0.5 << 40.0 << 250.0 << 145.0;
  // Recorder channel, full scale 0..4 bar.
  QTest::newRow("recorder mid") << "recorder" << 2.0 << 0.0 << 4.0 << 0.5;
  // yFraction places a sample within the channel's full scale. 2 bar on 0..4 is half height, and
  // samples outside the scale clamp to 0 or 1.
  QTest::newRow("recorder above") << "recorder" << 9.0 << 0.0 << 4.0 << 1.0;
  QTest::newRow("recorder below") << "recorder" << -1.0 << 0.0 << 4.0 << 0.0;
}

void InstrumentsTest::valueLandsOnTheScale() {
  QFETCH(QString, kind);
  QFETCH(double, value);
  QFETCH(double, minimum);
  QFETCH(double, maximum);
  QFETCH(double, expected);
  // Each lambda captures the fetched columns by reference, and the row's kind string picks one of
  // them. at() throws std::out_of_range for a kind that is not in the map.
  const std::map<QString, std::function<double()>> mapping{
      {"round", [&] { return RoundMeter::angleFor(value, minimum, maximum); }},
      {"linear", [&] { return LinearMeter::fractionFor(value, minimum, maximum); }},
      {"thermo", [&] { return Thermometer::levelFor(value, minimum, maximum); }},
      {"multi", [&] { return MultiColorBar::fractionFor(value, minimum, maximum); }},
      {"ledbar", [&] { return double(LedBar::litSegments(value, minimum, maximum, 20)); }},
      {"dial", [&] { return Dial::angleFor(value, minimum, maximum); }},
      {"dialAngle", [&] { return Dial::valueForAngle(value, minimum, maximum); }},
      {"slider", [&] { return VerticalSlider::fractionFor(value, minimum, maximum); }},
      {"sliderValue", [&] { return VerticalSlider::valueForFraction(value, minimum, maximum); }},
      {"recorder", [&] { return TrendRecorder::yFraction(value, minimum, maximum); }},
  };
  // Compared within 1e-9 rather than exactly, since the results come from floating division. On
  // failure the mapping is called a second time only to print what it returned.
  QVERIFY2(std::abs(mapping.at(kind)() - expected) < 1e-9,
           qPrintable(QStringLiteral("got %1").arg(mapping.at(kind)())));
}

void InstrumentsTest::sectorBandsFollowTheOffset_data() {
  QTest::addColumn<double>("from");
  QTest::addColumn<double>("to");
  QTest::addColumn<int>("offset");
  QTest::addColumn<bool>("shown");
  QTest::addColumn<double>("start");
  QTest::addColumn<double>("end");
  // sectorAngles turns a band's fractions into angles on the ±135° scale and adds the offset in
  // degrees to both ends. For example, 0.8..1.0 gives -135 + 270 × 0.8 = 81 .. 135, and with
  // offset 100 the band 0..0.6 gives -35 .. 127.
  QTest::newRow("whole scale") << 0.0 << 1.0 << 0 << true << -135.0 << 135.0;
  QTest::newRow("red zone") << 0.8 << 1.0 << 0 << true << 81.0 << 135.0;
  QTest::newRow("shifted and cut at the end") << 0.0 << 0.6 << 100 << true << -35.0 << 127.0;
  // A band whose shifted start lies past 135° is not drawn, so no value is returned. Here 81 + 60
  // = 141, and an offset of 300 pushes even a start of -135 to 165.
  QTest::newRow("shifted past the end") << 0.8 << 1.0 << 60 << false << 0.0 << 0.0;
  QTest::newRow("ignition off: 300") << 0.0 << 1.0 << 300 << false << 0.0 << 0.0;
  // A shifted start below the scale is cut to -135: -135 − 35 = -170 becomes -135, while the end,
  // 0 − 35, stays at -35.
  QTest::newRow("negative offset cut at the start") << 0.0 << 0.5 << -35 << true << -135.0 << -35.0;
}

void InstrumentsTest::sectorBandsFollowTheOffset() {
  QFETCH(double, from);
  QFETCH(double, to);
  QFETCH(int, offset);
  QFETCH(bool, shown);
  const auto span = RoundMeter::sectorAngles({from, to, Qt::red}, offset);
  QCOMPARE(span.has_value(), shown);
  // start and end are fetched only for shown bands. Rows expecting no band fill them with zeros
  // that are never read.
  if (!span) return;
  QFETCH(double, start);
  QFETCH(double, end);
  // QCOMPARE on doubles is a fuzzy comparison, so the table's exact angles need no tolerance here.
  QCOMPARE(span->first, start);
  QCOMPARE(span->second, end);
}

// ---------------------------------------------------------------------------
// Setting controls.

namespace {

// Pairs a setting control with two press points in its own coordinates. They are chosen per widget
// shape, so one test body can drive both a dial and a slider.
struct ControlUnderTest {
  std::unique_ptr<SettingControl> control;
  QPoint low, high;  // where a press means a value near the bottom / top of the range
};

// Builds a top-level, unshown control with range 0..1000 that the caller owns through the
// unique_ptr. It must be shown before mouse events are sent to it.
ControlUnderTest MakeControl(const QString& kind) {
  ControlUnderTest c;
  if (kind == "dial") {
    auto* dial = new Dial;
    dial->resize(160, 200);
    dial->setRange(0, 1000);
    dial->setScaleMaximum(1000);
    c.control.reset(dial);
    // Left of the knob's centre, just above the gap, and right of it.
    c.low = QPoint(20, 120);
    c.high = QPoint(140, 120);
  } else {
    auto* slider = new VerticalSlider;
    slider->resize(30, 200);
    slider->setRange(0, 1000);
    c.control.reset(slider);
    // On a 200-pixel-high slider, y = 199 is the bottom row, near the minimum, and y = 0 is the
    // top, near the maximum. x = 15 is the middle of the 30-pixel width.
    c.low = QPoint(15, 199);
    c.high = QPoint(15, 0);
  }
  return c;
}

}  // namespace

void InstrumentsTest::settingControlsReportOnlyWhenTheUserLetsGo_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("dial") << "dial";
  QTest::newRow("slider") << "slider";
}

void InstrumentsTest::settingControlsReportOnlyWhenTheUserLetsGo() {
  QFETCH(QString, kind);
  ControlUnderTest c = MakeControl(kind);
  SettingControl* w = c.control.get();
  w->show();
  // Waits until the window is on screen before synthetic mouse and key events are sent to it.
  QVERIFY(QTest::qWaitForWindowExposed(w));
  // valueEdited is expected for every change made while the user interacts, and valueCommitted
  // once when the interaction ends.
  QSignalSpy committed(w, &SettingControl::valueCommitted);
  QSignalSpy edited(w, &SettingControl::valueEdited);

  // From code: shown, never reported, also when the range pulls it in.
  w->setValue(500);
  // 2000 is expected to be clamped to the current maximum, 1000.
  w->setValue(2000);
  QCOMPARE(w->value(), 1000);
  w->setRange(0, 800);
  QCOMPARE(w->value(), 800);
  w->setRange(0, 1000);
  w->setValue(500);
  QCOMPARE(committed.count(), 0);
  QCOMPARE(edited.count(), 0);

  // A drag follows the pointer but reports only on release.
  QTest::mousePress(w, Qt::LeftButton, {}, c.low);
  // The press alone moves the value toward c.low. That reading is kept as low and reused below as
  // a value set from code.
  const int low = w->value();
  QVERIFY(low < 500);
  QTest::mouseMove(w, c.high);
  QVERIFY(w->value() > 500);
  // At least two edits are expected, one for the press and one for the move, since each moves the
  // value.
  QVERIFY(edited.count() >= 2);
  QCOMPARE(committed.count(), 0);
  QTest::mouseRelease(w, Qt::LeftButton, {}, c.high);
  QCOMPARE(committed.count(), 1);
  // The commit carries the value under the pointer at release, not the one at press.
  QCOMPARE(committed.at(0).at(0).toInt(), w->value());

  // Set from code, then dragged away and back to it: nothing to report.
  w->setValue(low);
  QTest::mousePress(w, Qt::LeftButton, {}, c.high);
  QTest::mouseMove(w, c.low);
  QTest::mouseRelease(w, Qt::LeftButton, {}, c.low);
  QCOMPARE(w->value(), low);
  // Still one commit: a drag that ends on the value it started from reports nothing, even though
  // the values passed on the way were edited.
  QCOMPARE(committed.count(), 1);

  // Keys: every press moves, the release reports once.
  w->setValue(500);
  w->setFocus();
  QTest::keyPress(w, Qt::Key_Up);
  QTest::keyPress(w, Qt::Key_Up, Qt::NoModifier);
  // Two Up presses from 500 reach 502, one unit each. Nothing is committed while the key is down.
  QCOMPARE(w->value(), 502);
  QCOMPARE(committed.count(), 1);
  QTest::keyRelease(w, Qt::Key_Up);
  // The release commits once for the whole key sequence, carrying 502.
  QCOMPARE(committed.count(), 2);
  QCOMPARE(committed.at(1).at(0).toInt(), 502);
}

void InstrumentsTest::wheelReportsOnceItSettles() {
  ControlUnderTest c = MakeControl("dial");
  SettingControl* w = c.control.get();
  w->show();
  QVERIFY(QTest::qWaitForWindowExposed(w));
  // Only a widget in the active window can hold keyboard focus in Qt, so the window is activated
  // before the focus checks below.
  QApplication::setActiveWindow(w);
  w->setValue(100);
  QSignalSpy edited(w, &SettingControl::valueEdited);
  QSignalSpy committed(w, &SettingControl::valueCommitted);
  // The settle timer is looked up as the QTimer child of the dial's WheelGuard. Its interval must
  // equal the guard's settle constant.
  auto* settle = w->findChild<WheelGuard*>()->findChild<QTimer*>();
  QVERIFY(settle);
  QCOMPARE(settle->interval(), WheelGuard::kSettleMs);

  // Without the focus the wheel is not the dial's.
  w->clearFocus();
  QVERIFY(!tavu::testing::Notch(w));
  QCOMPARE(w->value(), 100);
  // No wheel step was taken, so the settle timer was never started.
  QVERIFY(!settle->isActive());

  // With it, the notches show at once and are reported once the wheel rests.
  w->setFocus();
  // Three notches move 100 to 103, one unit each. Each is shown and reported as an edit at once,
  // but the commit waits for the timer.
  for (int notch = 0; notch < 3; ++notch) QVERIFY(tavu::testing::Notch(w));
  QCOMPARE(w->value(), 103);
  QCOMPARE(edited.count(), 3);
  QCOMPARE(committed.count(), 0);
  // Firing the settle timer by hand ends the turn. One commit then carries the result of all three
  // notches, 103.
  QVERIFY(tavu::testing::Fire(settle));
  QCOMPARE(committed.count(), 1);
  QCOMPARE(committed.at(0).at(0).toInt(), 103);

  // A press ends a turn still settling: its value is reported before the drag's.
  QVERIFY(tavu::testing::Notch(w, -120));
  QTest::mousePress(w, Qt::LeftButton, {}, c.high);
  QCOMPARE(committed.count(), 2);
  QCOMPARE(committed.at(1).at(0).toInt(), 102);
  // The press already reported the pending turn, so the settle timer is stopped and will not
  // report 102 again.
  QVERIFY(!settle->isActive());
  QTest::mouseRelease(w, Qt::LeftButton, {}, c.high);
  // The release adds the drag's own commit, the third.
  QCOMPARE(committed.count(), 3);
}

void InstrumentsTest::userChangesLandOnTheStep_data() {
  QTest::addColumn<int>("minimum");
  QTest::addColumn<int>("maximum");
  QTest::addColumn<int>("step");
  QTest::addColumn<int>("value");
  QTest::addColumn<int>("expected");
  // quantise snaps to a grid counted from the minimum and rounds halves up. 1249 is 12.49 steps
  // and lands on 1200; 1250 is 12.5 steps and lands on 1300.
  QTest::newRow("rpm rounds down") << 0 << 12000 << 100 << 1249 << 1200;
  QTest::newRow("rpm half goes up") << 0 << 12000 << 100 << 1250 << 1300;
  // With minimum 300, 349 is 0.49 steps above it and falls back to 300. Likewise, in the next row
  // -21 is 0.4 of a 10-step above -25 and falls back to -25.
  QTest::newRow("grid from the minimum") << 300 << 6000 << 100 << 349 << 300;
  QTest::newRow("negative minimum") << -25 << 100 << 10 << -21 << -25;
  // -128 lies below the range and is clamped to -25.
  QTest::newRow("below the range") << -25 << 100 << 1 << -128 << -25;
  // 2555 would round to 2560, which is above the maximum, so it lands on the highest grid point
  // inside the range, 2550.
  QTest::newRow("maximum off the grid") << 0 << 2555 << 10 << 2555 << 2550;
  // With step 1 every integer is on the grid, so an in-range value comes back unchanged.
  QTest::newRow("step 1 keeps the value") << 2 << 300 << 1 << 150 << 150;
}

void InstrumentsTest::userChangesLandOnTheStep() {
  QFETCH(int, minimum);
  QFETCH(int, maximum);
  QFETCH(int, step);
  QFETCH(int, value);
  QFETCH(int, expected);
  QCOMPARE(SettingControl::quantise(value, minimum, maximum, step), expected);
}

void InstrumentsTest::numericSpinReportsUserStepsOnly() {
  NumericSpin spin;
  spin.setRange(-20, 20);
  spin.setDecimals(0);
  // With typing off, stepBy is the only user path here. The setValue calls are changes from code
  // and must not report.
  spin.setTypingEnabled(false);
  QSignalSpy committed(&spin, &NumericSpin::valueCommitted);
  spin.setValue(5);
  spin.setValue(-3);
  QCOMPARE(committed.count(), 0);

  spin.stepBy(1);
  QCOMPARE(committed.count(), 1);
  // One step up from -3 reports -2.
  QCOMPARE(committed.at(0).at(0).toDouble(), -2.0);
  spin.setValue(20);
  spin.stepBy(1);  // already at the top: no change, no report
  QCOMPARE(committed.count(), 1);
  spin.stepBy(-1);
  QCOMPARE(committed.count(), 2);
  QCOMPARE(committed.at(1).at(0).toDouble(), 19.0);

  // Typing, where allowed, reports once the number is entered.
  spin.setTypingEnabled(true);
  spin.show();
  spin.setFocus();
  // The spin's text field is its QLineEdit child. Selecting all makes the typed 7 replace the
  // current 19.
  auto* edit = spin.findChild<QLineEdit*>();
  edit->selectAll();
  QTest::keyClicks(edit, "7");
  // Typing alone reports nothing. Return on the spin enters the number and gives one commit of 7.
  QCOMPARE(committed.count(), 2);
  QTest::keyClick(&spin, Qt::Key_Return);
  QCOMPARE(committed.count(), 3);
  QCOMPARE(committed.at(2).at(0).toDouble(), 7.0);
}

// ---------------------------------------------------------------------------
// Timing.

void InstrumentsTest::spinButtonRepeatsAfterHoldUntilRelease() {
  SpinButton button;
  // y = 5 lies in the upper half of the 20×40 button and y = 35 in the lower. The test expects the
  // upper half to step +1 and the lower -1.
  button.resize(20, 40);
  QList<int> directions;
  connect(&button, &SpinButton::stepped, [&](int d) { directions << d; });
  // The repeat timer is found by its object name and is fired directly by the test rather than
  // left to run in real time.
  auto* repeat = button.findChild<QTimer*>(QStringLiteral("repeat"));
  QVERIFY(repeat);

  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 5));
  QCOMPARE(directions.size(), 1);  // at once on the press
  QVERIFY(repeat->isActive());
  QCOMPARE(repeat->interval(), SpinButton::kDelayMs);  // no repeat before the delay
  // The first timeout after the hold delay steps again and switches the timer to the faster repeat
  // interval.
  QVERIFY(tavu::testing::Fire(repeat));
  QCOMPARE(directions.size(), 2);
  QCOMPARE(repeat->interval(), SpinButton::kRepeatMs);  // then at the repeat's pace
  QVERIFY(tavu::testing::Fire(repeat));
  QCOMPARE(directions.size(), 3);

  // Off the pressed half the repeats pause; back on it they go on.
  QTest::mouseMove(&button, QPoint(10, 35));
  QVERIFY(tavu::testing::Fire(repeat));
  // With the pointer over the other half, a timeout passes without a step.
  QCOMPARE(directions.size(), 3);
  QTest::mouseMove(&button, QPoint(10, 5));
  QVERIFY(tavu::testing::Fire(repeat));
  QCOMPARE(directions.size(), 4);
  // All four steps came from holding the upper half, so every direction is +1.
  QVERIFY(std::all_of(directions.begin(), directions.end(), [](int d) { return d == +1; }));

  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 5));
  QVERIFY(!repeat->isActive());  // stopped on release

  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 35));
  // A click on the lower half steps once, -1, on the press.
  QCOMPARE(directions.back(), -1);
  QCOMPARE(directions.size(), 5);
}

void InstrumentsTest::ledFlashesOnlyWhenLit() {
  QWidget window;
  auto* lit = new Led(&window);
  auto* dark = new Led(&window);
  lit->setOn(true);
  lit->setFlashing(true);
  dark->setFlashing(true);
  window.show();
  // Each lamp owns its own timer named "flash". Its interval is half the flash period because each
  // timeout flips the lamp between lit and dark, so two timeouts make one full period.
  auto* litFlash = lit->findChild<QTimer*>(QStringLiteral("flash"));
  auto* darkFlash = dark->findChild<QTimer*>(QStringLiteral("flash"));
  QVERIFY(litFlash && darkFlash);
  QCOMPARE(litFlash->interval(), Led::kFlashPeriodMs / 2);
  QVERIFY(lit->isLit());
  QVERIFY(tavu::testing::Fire(litFlash));
  QVERIFY(!lit->isLit());
  QVERIFY(tavu::testing::Fire(litFlash));
  QVERIFY(lit->isLit());
  // The lamp that is asked to flash while off has no running timer and stays dark: flashing
  // applies only to a lamp that is on.
  QVERIFY(!darkFlash->isActive());
  QVERIFY(!dark->isLit());

  // Stopping the flash shows the plain state at once, whatever the phase.
  QVERIFY(tavu::testing::Fire(litFlash));
  QVERIFY(!lit->isLit());
  lit->setFlashing(false);
  // Stopped in its dark phase, the lamp is lit again at once because it is still on.
  QVERIFY(lit->isLit());
  QVERIFY(!litFlash->isActive());

  // Hidden with its window (a page out of view), a flashing lamp rests lit and
  // flashes again when shown; lit later, a dark flashing lamp starts to flash.
  lit->setFlashing(true);
  QVERIFY(tavu::testing::Fire(litFlash));
  QVERIFY(!lit->isLit());
  window.hide();
  QVERIFY(lit->isLit());
  QVERIFY(!litFlash->isActive());
  QVERIFY(lit->isFlashing());
  window.show();
  QVERIFY(tavu::testing::Fire(litFlash));
  QVERIFY(!lit->isLit());
  dark->setOn(true);
  // Turning the dark lamp on starts its flash timer, and its first timeout shows the dark phase.
  QVERIFY(tavu::testing::Fire(darkFlash));
  QVERIFY(!dark->isLit());
}

void InstrumentsTest::recorderKeepsTheNewestSamples() {
  TrendRecorder recorder;
  QVERIFY(recorder.capacity() >= 1000);
  // This adds 1500 samples more than fit, so the oldest 1500 must be dropped. Channel 0 gets i and
  // channel 1 gets -i, so each value tells when it was added. With a capacity of 1000, total is
  // 2500 and 1500..2499 are kept.
  const int total = recorder.capacity() + 1500;
  for (int i = 0; i < total; ++i) recorder.addSample(i, -i);
  QCOMPARE(recorder.sampleCount(), recorder.capacity());
  // history returns a channel oldest first. front is the oldest kept sample, total − capacity, and
  // back is the newest, total − 1.
  const std::vector<double> first = recorder.history(0);
  QCOMPARE(int(first.size()), recorder.capacity());
  QCOMPARE(first.front(), double(total - recorder.capacity()));
  QCOMPARE(first.back(), double(total - 1));
  // sample() counts back from the newest: index 0 is the last sample added and index 999 the one
  // added 999 samples before it.
  QCOMPARE(recorder.sample(1, 0), double(-(total - 1)));
  QCOMPARE(recorder.sample(1, 999), double(-(total - 1000)));

  recorder.setCapacity(1000);  // shrinking keeps the newest
  QCOMPARE(recorder.sampleCount(), 1000);
  // After shrinking, the oldest kept sample is the 1000th newest, total − 1000.
  QCOMPARE(recorder.history(0).front(), double(total - 1000));
  recorder.addSample(-1, -2);
  // The new sample becomes index 0 and the previous newest moves to index 1. The count stays at
  // the capacity, so one old sample fell out.
  QCOMPARE(recorder.sample(0, 0), -1.0);
  QCOMPARE(recorder.sample(0, 1), double(total - 1));
  QCOMPARE(recorder.sampleCount(), 1000);

  recorder.clear();
  QCOMPARE(recorder.sampleCount(), 0);
  QVERIFY(recorder.history(0).empty());
}

// ---------------------------------------------------------------------------
// Text.

void InstrumentsTest::valueIndicatorText_data() {
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("unit");
  QTest::addColumn<int>("decimals");
  QTest::addColumn<double>("value");
  QTest::addColumn<QString>("expected");
  // Polish formats decimals with a comma and the C locale with a point, and the same value is
  // checked under both.
  const QLocale pl(QLocale::Polish, QLocale::Poland), c(QLocale::C);
  // The expected strings fix the spacing exactly, including the name's trailing spaces as given.
  QTest::newRow("battery, comma") << pl << "Bateria    " << "V" << 2 << 14.12 << "Bateria    14,12 V";
  QTest::newRow("battery, point") << c << "Bateria    " << "V" << 2 << 14.12 << "Bateria    14.12 V";
  // 14.125 is exactly representable and lies halfway between 14.12 and 14.13. The row expects the
  // even neighbour, 14,12.
  QTest::newRow("half to even") << pl << "Bateria    " << "V" << 2 << 14.125 << "Bateria    14,12 V";
  QTest::newRow("blanked") << pl << "Bateria    " << "V" << 2 << 0.7 << "Bateria    0,70 V";
  // 6500 under the Polish locale is expected without a thousands separator. With no name or unit,
  // only the number remains.
  QTest::newRow("rpm, no grouping") << pl << "" << "" << 0 << 6500.0 << "6500";
  // -0.001 rounds to zero at two decimals, and the row expects 0,00 with no minus sign.
  QTest::newRow("no minus zero") << pl << "P1" << "[bar] " << 2 << -0.001 << "P1 0,00 [bar] ";
  // 101.25 is exactly halfway at one decimal, and the row expects 101.2.
  QTest::newRow("MAP") << c << "MAP" << "[kPa]" << 1 << 101.25 << "MAP 101.2 [kPa]";
}

void InstrumentsTest::valueIndicatorText() {
  QFETCH(QLocale, locale);
  QFETCH(QString, name);
  QFETCH(QString, unit);
  QFETCH(int, decimals);
  QFETCH(double, value);
  QFETCH(QString, expected);
  ValueIndicator indicator;
  indicator.setLocale(locale);
  indicator.setName(name);
  indicator.setUnit(unit);
  indicator.setDecimals(decimals);
  // The value is set after locale, name, unit and decimals, and text() is read straight away, with
  // no painting involved.
  indicator.setValue(value);
  QCOMPARE(indicator.text(), expected);
}

// ---------------------------------------------------------------------------
// Accessibility.

void InstrumentsTest::accessibleRolesAndNames() {
  QWidget window;
  struct Case {
    QWidget* widget;
    QAccessible::Role role;
    QString name;
  };
  // All widgets are children of one unshown window and are deleted with it. Their accessible
  // interfaces are queried without showing them.
  auto* led = new Led(&window);
  led->setCaption("3");
  auto* bar = new LedBar(&window);
  bar->setCaption("Gaz [ms]");
  auto* lambda = new MultiColorBar(&window);
  lambda->setCaption("1");
  auto* map = new LinearMeter(&window);
  map->setCaption("MAP [kPa]");
  auto* rpm = new RoundMeter(&window);
  rpm->setCaption("RPM");
  rpm->setUnit("x1000");
  auto* temp = new Thermometer(&window);
  temp->setCaption("Red");
  auto* battery = new ValueIndicator(&window);
  battery->setName("Bateria    ");
  auto* dial = new Dial(&window);
  dial->setCaption("Min. RPM");
  auto* slider = new VerticalSlider(&window);
  slider->setCaption("P min");
  auto* spin = new SpinButton(&window);
  spin->setCaption("Korekta");
  auto* number = new NumericSpin(&window);
  number->setCaption("Kor 1");
  auto* scope = new TrendRecorder(&window);
  scope->setChannelName(0, "Petrol");
  scope->setChannelUnit(0, "[ms] ");
  // Several expected names are built from more than the caption. The round meter joins caption and
  // unit with a space, the value indicator drops its name's trailing spaces, and the recorder
  // joins channel 0's name and unit without the unit's trailing space.
  const QList<Case> cases{
      {led, QAccessible::Indicator, "3"},
      {bar, QAccessible::ProgressBar, "Gaz [ms]"},
      {lambda, QAccessible::ProgressBar, "1"},
      {map, QAccessible::ProgressBar, "MAP [kPa]"},
      {rpm, QAccessible::Indicator, "RPM x1000"},
      {temp, QAccessible::Indicator, "Red"},
      {battery, QAccessible::Indicator, "Bateria"},
      {dial, QAccessible::Dial, "Min. RPM"},
      {slider, QAccessible::Slider, "P min"},
      {spin, QAccessible::SpinBox, "Korekta"},
      {number, QAccessible::SpinBox, "Kor 1"},
      {scope, QAccessible::Chart, "Petrol [ms]"},
  };
  for (const Case& c : cases) {
    // The object name is derived from the expected name. This lets the part of the description
    // before ': ' be checked against it.
    c.widget->setObjectName(QStringLiteral("ctl_%1").arg(c.name));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.widget);
    QVERIFY2(iface != nullptr, qPrintable(c.name));
    QCOMPARE(iface->role(), c.role);
    QCOMPARE(iface->text(QAccessible::Name), c.name);
    // The window name, then the labels of a scale as drawn.
    QCOMPARE(iface->text(QAccessible::Description).section(QStringLiteral(": "), 0, 0), c.widget->objectName());
  }
  // No range was set on this meter, so its description lists the labels of the scale it draws by
  // default.
  QCOMPARE(QAccessible::queryAccessibleInterface(map)->text(QAccessible::Description),
           QStringLiteral("ctl_MAP [kPa]: 0, 25, 50, 75, 100"));
}

void InstrumentsTest::accessibleMeterIsReadOnly() {
  LinearMeter meter;
  // Under the Polish locale the Value text uses a comma, while currentValue stays a plain double.
  meter.setLocale(QLocale(QLocale::Polish, QLocale::Poland));
  meter.setRange(0, 240);
  meter.setValue(101.3);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&meter);
  QAccessibleValueInterface* value = iface->valueInterface();
  QVERIFY(value != nullptr);
  QCOMPARE(value->currentValue().toDouble(), 101.3);
  QCOMPARE(value->minimumValue().toDouble(), 0.0);
  QCOMPARE(value->maximumValue().toDouble(), 240.0);
  QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("101,3"));
  // The meter is marked read-only, and a value written through the interface is ignored.
  QVERIFY(iface->state().readOnly);
  value->setCurrentValue(50.0);
  QCOMPARE(meter.value(), 101.3);

  meter.setValue(400);  // shown at the end of the scale, told as it is
  QCOMPARE(value->currentValue().toDouble(), 400.0);
}

void InstrumentsTest::accessibleDialCommitsLikeTheUser() {
  Dial dial;
  dial.setRange(0, 12000);
  dial.setSingleStep(100);
  dial.setUnit("rpm");
  dial.setLocale(QLocale(QLocale::C));
  dial.setValue(3000);
  QSignalSpy committed(&dial, &Dial::valueCommitted);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&dial);
  QAccessibleValueInterface* value = iface->valueInterface();
  QVERIFY(value != nullptr);
  QVERIFY(!iface->state().readOnly);
  QCOMPARE(value->currentValue().toDouble(), 3000.0);
  // The Value text is the number in the C locale followed by a space and the unit.
  QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("3000 rpm"));

  // A value written through the interface goes through the same step grid as a user change and is
  // committed like one. 4449 is 44.49 steps of 100 and lands on 4400.
  value->setCurrentValue(4449.0);
  QCOMPARE(dial.value(), 4400);
  QCOMPARE(committed.count(), 1);
  QCOMPARE(committed.at(0).at(0).toInt(), 4400);
  value->setCurrentValue(4400.0);  // no change, no report
  // 99999 is clamped to the maximum, 12000. That is a change, so it makes the second commit.
  value->setCurrentValue(99999.0);
  QCOMPARE(dial.value(), 12000);
  QCOMPARE(committed.count(), 2);

  // A disabled dial ignores writes through the interface.
  dial.setEnabled(false);
  value->setCurrentValue(100.0);
  QCOMPARE(dial.value(), 12000);
}

void InstrumentsTest::accessibleActionsAct() {
  Led led;
  QSignalSpy clicked(&led, &Led::clicked);
  QAccessibleActionInterface* ledActions = QAccessible::queryAccessibleInterface(&led)->actionInterface();
  // The lamp offers a press action, and doing it emits clicked once.
  QVERIFY(ledActions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  ledActions->doAction(QAccessibleActionInterface::pressAction());
  QCOMPARE(clicked.count(), 1);

  // The switch only asks for the other state; it shows a state when told.
  ToggleSwitch toggle;
  toggle.setTexts(QStringLiteral("PB"), QStringLiteral("LPG"));
  QSignalSpy toggled(&toggle, &ToggleSwitch::toggled);
  QAccessibleInterface* toggleIface = QAccessible::queryAccessibleInterface(&toggle);
  QCOMPARE(toggleIface->role(), QAccessible::CheckBox);
  QVERIFY(toggleIface->state().checkable && !toggleIface->state().checked);
  toggleIface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  QCOMPARE(toggled.count(), 1);
  QCOMPARE(toggled.at(0).at(0).toBool(), true);
  // toggled carries the requested state, true while the switch is off, but the accessible state
  // stays unchecked.
  QVERIFY(!toggleIface->state().checked);
  toggle.setOn(true);
  QVERIFY(toggleIface->state().checked);
  // When on, the Value text is the second of the two texts, LPG.
  QCOMPARE(toggleIface->text(QAccessible::Value), QStringLiteral("LPG"));

  SpinButton spin;
  QSignalSpy stepped(&spin, &SpinButton::stepped);
  QAccessibleActionInterface* spinActions = QAccessible::queryAccessibleInterface(&spin)->actionInterface();
  spinActions->doAction(QAccessibleActionInterface::increaseAction());
  spinActions->doAction(QAccessibleActionInterface::decreaseAction());
  QCOMPARE(stepped.count(), 2);
  // increaseAction steps +1 and decreaseAction steps -1, each once.
  QCOMPARE(stepped.at(0).at(0).toInt(), +1);
  QCOMPARE(stepped.at(1).at(0).toInt(), -1);

  Dial dial;
  dial.setRange(20, 90);
  dial.setValue(90);
  QSignalSpy committed(&dial, &Dial::valueCommitted);
  QAccessibleActionInterface* dialActions = QAccessible::queryAccessibleInterface(&dial)->actionInterface();
  dialActions->doAction(QAccessibleActionInterface::increaseAction());  // at the top already
  QCOMPARE(committed.count(), 0);
  dialActions->doAction(QAccessibleActionInterface::decreaseAction());
  QCOMPARE(committed.count(), 1);
  // No single step is set on this dial, and a decrease from 90 commits 89.
  QCOMPARE(dial.value(), 89);
}

// ---------------------------------------------------------------------------
// Painting.

void InstrumentsTest::refreshWithoutChangeRepaintsNothing() {
  struct Case {
    const char* name;
    QWidget* widget;
    // same repeats settings that are expected to change nothing drawn. changed makes one visible
    // change, so each case also shows that the widget repaints when it should.
    std::function<void()> same, changed;
  };
  QWidget window;
  auto* bar = new LedBar(&window);
  auto* rpm = new RoundMeter(&window);
  auto* battery = new ValueIndicator(&window);
  battery->setDecimals(2);
  auto* led = new Led(&window);
  auto* dial = new Dial(&window);
  auto* temp = new Thermometer(&window);
  // For the lamp, turning flashing on while it is off leaves it dark, as ledFlashesOnlyWhenLit
  // showed, so nothing is drawn differently.
  const QList<Case> cases{
      {"led bar", bar, [=] { bar->setValue(0); bar->setCaption({}); }, [=] { bar->setValue(12.5); }},
      {"round meter", rpm, [=] { rpm->setValue(0); rpm->setSectorOffset(0); }, [=] { rpm->setSectorOffset(300); }},
      {"value indicator", battery, [=] { battery->setValue(0.001); }, [=] { battery->setValue(0.7); }},
      {"led", led, [=] { led->setOn(false); led->setFlashing(true); }, [=] { led->setOn(true); }},
      {"dial", dial, [=] { dial->setValue(0); dial->setRange(0, 100); }, [=] { dial->setValue(40); }},
      {"thermometer", temp, [=] { temp->setValue(0); temp->setRange(0, 120); }, [=] { temp->setValue(-10); }},
  };
  // The widgets are laid out in one column of a shown window, so each gets a real size and
  // receives paint events.
  auto* column = new QVBoxLayout(&window);
  for (const Case& c : cases) column->addWidget(c.widget);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  for (const Case& c : cases) {
    // A fresh counter is made for each case. It is destroyed at the end of the pass, which removes
    // its filter.
    PaintCounter counter(c.widget);
    // Pending paints from showing the window or from earlier cases are delivered first. The count
    // is then reset, so only what same causes is counted.
    QCoreApplication::processEvents();
    counter.paints = 0;
    c.same();
    // Paint events are delivered through the event loop, so pending events are processed before
    // checking that none arrived.
    QCoreApplication::processEvents();
    QVERIFY2(counter.paints == 0, c.name);
    c.changed();
    // QTRY_VERIFY2 keeps processing events until a paint arrives or its timeout runs out.
    QTRY_VERIFY2(counter.paints > 0, c.name);
  }
}

void InstrumentsTest::rendersEveryInstrument() {
  // Images go to an "instruments" folder in the system temp directory. mkpath also succeeds when
  // the folder already exists.
  const QString dir = QDir::temp().filePath("instruments");
  QVERIFY(QDir().mkpath(dir));
  const QLocale pl(QLocale::Polish, QLocale::Poland);

  // The vector owns every widget through unique_ptr. The widgets stay top-level and unshown and
  // are only rendered into images.
  std::vector<std::pair<QString, std::unique_ptr<QWidget>>> shots;
  auto add = [&](const QString& name, QWidget* w, QSize size) {
    w->setLocale(pl);
    w->resize(size);
    shots.emplace_back(name, w);
  };
  auto* led = new Led;
  led->setColors(Qt::red, Qt::darkRed);
  led->setOn(true);
  led->setCaption("1");
  add("led", led, {24, 34});
  auto* gas = new LedBar;
  gas->setRange(0, 50);
  gas->setColor(QColor(0, 255, 0));
  gas->setCaption("Gaz [ms]");
  gas->setSecondCaption("CYL 1");
  gas->setValue(12.3);
  add("led_bar", gas, {60, 160});
  auto* lambda = new MultiColorBar;
  lambda->setCaption("1");
  lambda->setValue(0.72);
  add("multi_color_bar", lambda, {180, 22});
  auto* map = new LinearMeter;
  map->setCaption("MAP [kPa]");
  map->setRange(0, 240);
  map->setScaleSteps(3);
  map->setValue(101.3);
  add("linear_meter", map, {180, 56});
  auto* rpm = new RoundMeter;
  rpm->setRange(0, 10);
  rpm->setScaleSteps(8);
  rpm->setUnit("x1000");
  rpm->setValue(3.2);
  rpm->setNeedleShape(2);
  add("round_meter", rpm, {150, 150});
  auto* rpmOff = new RoundMeter;
  rpmOff->setRange(0, 10);
  rpmOff->setScaleSteps(8);
  rpmOff->setUnit("x1000");
  rpmOff->setSectorOffset(300);
  rpmOff->setNeedleShape(6);
  rpmOff->setValue(0.8);
  add("round_meter_ignition_off", rpmOff, {150, 150});
  auto* temp = new Thermometer;
  temp->setCaption("Red");
  temp->setValue(87);
  add("thermometer", temp, {70, 180});
  auto* battery = new ValueIndicator;
  battery->setName("Bateria    ");
  battery->setUnit("V");
  battery->setDecimals(2);
  battery->setValue(14.12);
  add("value_indicator", battery, {150, 26});
  auto* dial = new Dial;
  dial->setCaption("Min. RPM");
  dial->setUnit("rpm");
  dial->setRange(0, 6500);
  dial->setScaleMaximum(6500);
  dial->setValue(1800);
  add("dial", dial, {110, 140});
  auto* slider = new VerticalSlider;
  slider->setRange(40, 250);
  slider->setValue(120);
  add("vertical_slider", slider, {32, 160});
  add("spin_button", new SpinButton, {22, 44});
  auto* number = new NumericSpin;
  number->setRange(-20, 20);
  number->setValue(-3);
  add("numeric_spin", number, {60, 24});
  auto* scope = new TrendRecorder;
  scope->setChannel(0, {"Petrol", "[ms] ", 0, 40, QColor(0xff, 0x4d, 0x4d), 0});
  scope->setChannel(1, {"Gaz", " [ms]", 0, 40, QColor(0x4d, 0xe0, 0x5a), 0});
  // 1200 samples of two phase-shifted sine waves, 8 ± 4 and 10 ± 5, give the recorder a trace that
  // moves over the whole history.
  for (int i = 0; i < 1200; ++i) scope->addSample(8 + 4 * std::sin(i / 30.0), 10 + 5 * std::sin(i / 30.0 + 0.4));
  add("trend_recorder", scope, {520, 200});

  for (const auto& [name, widget] : shots) {
    for (qreal dpr : {1.0, 2.0}) {
      const QImage image = Render(widget.get(), dpr);
      QVERIFY2(DistinctColours(image) > 4, qPrintable(name));  // drew something, antialiased
      QVERIFY(image.save(QDir(dir).filePath(QStringLiteral("%1@%2x.png").arg(name).arg(dpr))));
    }
  }
}

// QTEST_MAIN creates the application object the widgets need and runs each private slot above as a
// test.
QTEST_MAIN(InstrumentsTest)
#include "instruments_test.moc"
