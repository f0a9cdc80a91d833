// The instruments keep what only their look changes as a picture. A picture
// kept too long would show an old scale, caption or size: after any change an
// instrument must look exactly like a new one made in its final state.
#include <QtTest>
#include <functional>

#include "ui/instruments/led_bar.h"
#include "ui/instruments/linear_meter.h"
#include "ui/instruments/multi_color_bar.h"
#include "ui/instruments/round_meter.h"
#include "ui/instruments/thermometer.h"
#include "ui/instruments/trend_recorder.h"
#include "ui/instruments/value_indicator.h"

using namespace tavu::ui;

namespace {

// One kind of instrument: how to make it, a first state, and changes to its look.
struct Kind {
  // make returns a new widget for the caller to own: a unique_ptr in the first test, a parent
  // window in the second. first puts it in a starting state, and each named change alters one
  // aspect of its look.
  std::function<QWidget*()> make;
  std::function<void(QWidget*)> first;
  std::vector<std::pair<const char*, std::function<void(QWidget*)>>> changes;
};

// Adapts a typed lambda to take a QWidget*. The static_cast is unchecked, so a change may only be
// applied to a widget made by the same Kind's make.
template <typename W>
std::function<void(QWidget*)> On(std::function<void(W*)> f) {
  return [f](QWidget* w) { f(static_cast<W*>(w)); };
}

// Every instrument is resized to this before first runs, so the changed and fresh widgets match in
// size; the " resized" extra makes them 220×190.
const QSize kSize(180, 160);

// Builds the table anew on each call, with seven kinds. The round meter's changes include a sector
// offset but no caption.
std::vector<std::pair<const char*, Kind>> Kinds() {
  std::vector<std::pair<const char*, Kind>> kinds;
  kinds.push_back({"led bar",
                   {[] { return new LedBar; },
                    On<LedBar>([](LedBar* w) {
                      w->setRange(0, 100);
                      w->setValue(30);
                      w->setCaption(QStringLiteral("MAP"));
                    }),
                    {{"value", On<LedBar>([](LedBar* w) { w->setValue(70); })},
                     {"caption", On<LedBar>([](LedBar* w) { w->setCaption(QStringLiteral("Ciśnienie")); })},
                     {"second caption", On<LedBar>([](LedBar* w) { w->setSecondCaption(QStringLiteral("kPa")); })},
                     {"segments", On<LedBar>([](LedBar* w) { w->setSegments(7); })},
                     {"colour", On<LedBar>([](LedBar* w) { w->setColor(Qt::red); })}}}});
  kinds.push_back({"linear meter",
                   {[] { return new LinearMeter; },
                    On<LinearMeter>([](LinearMeter* w) {
                      w->setRange(0, 25);
                      w->setValue(3);
                      w->setCaption(QStringLiteral("Petrol"));
                    }),
                    {{"value", On<LinearMeter>([](LinearMeter* w) { w->setValue(12); })},
                     {"range", On<LinearMeter>([](LinearMeter* w) { w->setRange(0, 12.5); })},
                     {"steps", On<LinearMeter>([](LinearMeter* w) { w->setScaleSteps(7); })},
                     {"caption", On<LinearMeter>([](LinearMeter* w) { w->setCaption(QStringLiteral("Gaz")); })}}}});
  // This kind's first sets no caption, so its "caption" change goes from none to "Lambda".
  kinds.push_back({"multi-colour bar",
                   {[] { return new MultiColorBar; },
                    On<MultiColorBar>([](MultiColorBar* w) {
                      w->setRange(0, 1);
                      w->setValue(0.2);
                    }),
                    {{"value", On<MultiColorBar>([](MultiColorBar* w) { w->setValue(0.9); })},
                     {"caption", On<MultiColorBar>([](MultiColorBar* w) { w->setCaption(QStringLiteral("Lambda")); })},
                     {"bands", On<MultiColorBar>([](MultiColorBar* w) {
                        w->setBands({{0.5, Qt::blue}, {1.0, Qt::yellow}});
                      })}}}});
  kinds.push_back({"value indicator",
                   {[] { return new ValueIndicator; },
                    On<ValueIndicator>([](ValueIndicator* w) {
                      w->setName(QStringLiteral("RPM"));
                      w->setValue(800);
                    }),
                    {{"value", On<ValueIndicator>([](ValueIndicator* w) { w->setValue(123456789); })},
                     {"name", On<ValueIndicator>([](ValueIndicator* w) { w->setName(QStringLiteral("U")); })},
                     {"unit", On<ValueIndicator>([](ValueIndicator* w) { w->setUnit(QStringLiteral("V")); })}}}});
  kinds.push_back({"thermometer",
                   {[] { return new Thermometer; },
                    On<Thermometer>([](Thermometer* w) {
                      w->setRange(-40, 120);
                      w->setValue(20);
                      w->setCaption(QStringLiteral("Woda"));
                    }),
                    {{"value", On<Thermometer>([](Thermometer* w) { w->setValue(90); })},
                     {"range", On<Thermometer>([](Thermometer* w) { w->setRange(0, 150); })},
                     {"caption", On<Thermometer>([](Thermometer* w) { w->setCaption(QStringLiteral("Gaz")); })}}}});
  kinds.push_back({"round meter",
                   {[] { return new RoundMeter; },
                    On<RoundMeter>([](RoundMeter* w) {
                      w->setRange(0, 8);
                      w->setValue(1);
                    }),
                    {{"value", On<RoundMeter>([](RoundMeter* w) { w->setValue(6); })},
                     {"range", On<RoundMeter>([](RoundMeter* w) { w->setRange(0, 10); })},
                     {"unit", On<RoundMeter>([](RoundMeter* w) { w->setUnit(QStringLiteral("x1000")); })},
                     {"sector offset", On<RoundMeter>([](RoundMeter* w) { w->setSectorOffset(300); })}}}});
  kinds.push_back({"trend recorder",
                   {[] { return new TrendRecorder; },
                    On<TrendRecorder>([](TrendRecorder* w) {
                      w->setChannelRange(0, 0, 100);
                      w->addSample(10, 20);
                      w->addSample(30, 40);
                    }),
                    {{"samples", On<TrendRecorder>([](TrendRecorder* w) { w->addSample(90, 5); })},
                     {"range", On<TrendRecorder>([](TrendRecorder* w) { w->setChannelRange(1, 0, 5); })},
                     {"name", On<TrendRecorder>([](TrendRecorder* w) { w->setChannelName(0, QStringLiteral("RPM")); })},
                     {"colour", On<TrendRecorder>([](TrendRecorder* w) { w->setChannelColor(1, Qt::cyan); })}}}});
  return kinds;
}

// grab() renders the widget's current state from scratch, apart from anything the screen holds.
// Converting to RGB32 lets two pictures compare pixel by pixel whatever format the grab produced.
QImage Picture(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// What the screen shows of a shown widget, as its repaints so far left it.
QImage Shown(QWidget* w) {
  // Finds the widget's offset inside its top-level window, then grabs that rectangle from the
  // screen. The result is what earlier repaints actually left there.
  const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
  return w->screen()
      ->grabWindow(w->window()->winId(), at.x(), at.y(), w->width(), w->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class InstrumentCacheTest : public QObject {
  Q_OBJECT
 private slots:
  // Each change of look (and the same with the widget resized or greyed) shows
  // what a new instrument in that state shows, and differs from before.
  void aChangedInstrumentLooksLikeANewOne() {
    for (const auto& [kindName, kind] : Kinds()) {
      for (const auto& [changeName, change] : kind.changes) {
        // The empty extra leaves the change alone. The extra names are appended to the failure
        // message, e.g. "led bar: caption greyed".
        const std::vector<std::pair<const char*, std::function<void(QWidget*)>>> extras{
            {"", [](QWidget*) {}},
            {" resized", [](QWidget* w) { w->resize(kSize + QSize(40, 30)); }},
            {" greyed", [](QWidget* w) { w->setEnabled(false); }}};
        for (const auto& [extraName, extra] : extras) {
          const QByteArray what = QByteArray(kindName) + ": " + changeName + extraName;
          std::unique_ptr<QWidget> changed(kind.make());
          changed->resize(kSize);
          // The picture taken after first lets the instrument build and keep a cached picture of
          // its starting look. If the change does not drop that cache, after would match before or
          // differ from fresh.
          kind.first(changed.get());
          const QImage before = Picture(changed.get());
          change(changed.get());
          extra(changed.get());
          const QImage after = Picture(changed.get());

          // The fresh widget receives the same first, change and extra, but no picture is taken in
          // between, so nothing cached from the starting state can leak into its look.
          std::unique_ptr<QWidget> fresh(kind.make());
          fresh->resize(kSize);
          kind.first(fresh.get());
          change(fresh.get());
          extra(fresh.get());
          QVERIFY2(after == Picture(fresh.get()), what.constData());
          // Every change must be visible; for example, the value indicator goes from 800 to
          // 123456789.
          QVERIFY2(after != before, what.constData());
        }
      }
    }
  }

  // A new value repaints only the part of a shown instrument it changes (or
  // nothing, when it moves no pixel): what the screen is left with is always
  // what a whole drawing of the instrument shows.
  void aNewValueLeavesTheScreenAsAWholeDrawing() {
    // Tiny steps (30, 30.02, 30.04) that may move no pixel, larger jumps, the ends 0 and 100,
    // values outside the range (-5, 130), and 29.96, just under the start. Each is scaled per
    // kind, e.g. 130/4 = 32.5 lies past the linear meter's 0..25.
    const double values[] = {30, 30.02, 30.04, 71.3, 71.31, 0, 100, 55.55, -5, 130, 29.96};
    for (const auto& [kindName, kind] : Kinds()) {
      // Each kind gets its own top-level window, shown and exposed before any grab, because Shown
      // reads from the screen.
      QWidget window;
      QWidget* w = kind.make();
      w->setParent(&window);
      w->resize(kSize);
      kind.first(w);
      window.resize(kSize);
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      for (double value : values) {
        const QByteArray what = QByteArray(kindName) + " at " + QByteArray::number(value);
        // The round meter matches none of these casts and reaches the break, so its values are not
        // exercised here. The trend recorder is given value and 100 − value.
        if (auto* bar = qobject_cast<LedBar*>(w)) bar->setValue(value);
        else if (auto* meter = qobject_cast<LinearMeter*>(w)) meter->setValue(value / 4);
        else if (auto* colors = qobject_cast<MultiColorBar*>(w)) colors->setValue(value / 100);
        else if (auto* indicator = qobject_cast<ValueIndicator*>(w)) indicator->setValue(value * 10);
        else if (auto* thermometer = qobject_cast<Thermometer*>(w)) thermometer->setValue(value);
        else if (auto* trend = qobject_cast<TrendRecorder*>(w)) trend->addSample(value, 100 - value);
        else break;  // no value of its own to follow
        // QTRY_VERIFY2 polls until its timeout, so repaints still queued after the setter can
        // reach the screen before the comparison fails.
        QTRY_VERIFY2(Shown(w) == Picture(w), what.constData());
      }
    }
  }
};

QTEST_MAIN(InstrumentCacheTest)
#include "instrument_cache_test.moc"
