// The main window over a tool on the virtual platform: what it shows must be
// what the model says, before and after the user's actions and the link's events.
#include "ui/main_window.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "core/tool.h"
#include "ui/instruments/dial.h"
#include "ui/instruments/instrument_accessibility.h"
#include "ui/instruments/led.h"
#include "ui/instruments/multi_color_bar.h"
#include "ui/instruments/numeric_spin.h"
#include "ui/instruments/toggle_switch.h"
#include "ui/instruments/vertical_slider.h"
#include "link_up.h"
#include "virtual_platform.h"

using tavu::Bytes;
using tavu::testing::RecordingPort;
using tavu::testing::VirtualPlatform;
namespace colors = tavu::colors;

namespace {

// Builds a tool and its main window over a recording port and a virtual platform, then shows the
// window. The members are built in the order they are declared: port, platform, tool, window.
// platform(port) therefore gets a port that already exists. They are destroyed in reverse, so the
// window goes before the tool it was built on.
struct Fixture {
  // An empty storedPort writes no port setting, so the tool starts with no stored port; the
  // connect-switch rows depend on this.
  explicit Fixture(const QString& storedPort = {}) : platform(port) {
    // The two port names are set before the tool exists, so the port menu built with the window
    // lists them.
    port.ports = std::vector<std::string>{"ttyS0", "ttyUSB0"};
    // The setting is written before the Tool is constructed, so anything the tool reads while
    // starting already sees the stored port.
    if (!storedPort.isEmpty()) platform.settings.values["ComPort1/Port"] = storedPort.toStdString();
    // The tool reads the platform's view, so the platform must be complete first.
    tool = std::make_unique<tavu::Tool>(platform.view);
    // FormCreate runs before the window is built, so the window's first picture is of a created
    // model.
    tool->session().FormCreate();
    // The window holds the tool by reference; the unique_ptr order above keeps the tool alive
    // longer than the window.
    window = std::make_unique<tavu::ui::MainWindow>(*tool);
    // Shown at once, so isVisible checks in the tests reflect the window's real state.
    window->show();
  }
  // A link that answers: what a control sends is queued, not refused.
  void up() { tavu::testing::BringUp(tool->link(), port, platform.scheduler); }
  // Forgets what the link holds, as if the controller had answered.
  void forget() { tool->link().MutableQueue() = {}; }
  // Defaults to QWidget, so callers that only need visibility or focus can omit the type.
  template <typename T = QWidget>
  T* find(const char* name) const {
    // findChild searches recursively by object name, so a control on any tab page is found whether
    // or not its page is in front.
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    // On a miss it logs the name and still returns nullptr, so the log names the control a failing
    // check was looking for.
    if (found == nullptr) qWarning("no %s", name);
    return found;
  }
  // Returns the text of each visible action in menu order; a separator has empty text and so
  // appears as an empty string, while hidden actions are skipped.
  QStringList visibleTexts(const char* menuName) const {
    QStringList texts;
    for (QAction* a : find<QMenu>(menuName)->actions())
      if (a->isVisible()) texts << a->text();
    return texts;
  }
  // Brings a page to the front by its object name, the way a click on its tab would; several user
  // actions act only on the page in front.
  void showTab(const char* tabName) const {
    auto* tabs = find<QTabWidget>("tab_control");
    tabs->setCurrentWidget(find(tabName));
  }
  // The command in the queue's current slot, without its start byte and checksum.
  Bytes queued() const {
    // current is the frame waiting in the queue's slot; it is empty when nothing is queued.
    const Bytes& frame = tool->link().Queue().current;
    // A frame of fewer than two bytes has no body and yields an empty Bytes. Otherwise the first
    // and last bytes are dropped: a four-byte frame {s, a, b, c} gives {a, b}.
    return frame.size() < 2 ? Bytes{} : Bytes(frame.begin() + 1, frame.end() - 1);
  }
  // Returns a non-const reference from a const member, so tests can change the model through a
  // const Fixture.
  tavu::window::WindowModel& model() const { return tool->model(); }

  // Must stay declared before platform, since platform is built from it.
  RecordingPort port;
  VirtualPlatform platform;
  std::unique_ptr<tavu::Tool> tool;
  // Declared after tool so that it is destroyed first.
  std::unique_ptr<tavu::ui::MainWindow> window;
};

// Gives lowercase hex pairs separated by spaces, so {0x0A, 0x03} reads "0a 03". It is used in
// failure messages to show what was queued.
QString Hex(const Bytes& bytes) {
  return QString::fromLatin1(
      QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())).toHex(' '));
}

// Counts the paint events of a widget and all its children.
class PaintCounter : public QObject {
 public:
  // The filter goes on the root and on the children that exist at construction only; widgets
  // created afterwards are not counted.
  explicit PaintCounter(QWidget* root) {
    root->installEventFilter(this);
    for (QWidget* w : root->findChildren<QWidget*>()) w->installEventFilter(this);
  }
  // Each entry reads "objectName/ClassName", for example "RPM_zegar/tavu::ui::RoundMeter".
  QStringList painted;

 protected:
  // Every paint event of a watched widget appends one entry, so a widget painted twice appears
  // twice.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      painted << watched->objectName() + QLatin1Char('/') + watched->metaObject()->className();
    // Returning false lets the paint go on to the widget, so counting never changes what is drawn.
    return false;
  }
};

// Delivers at once the paints the window has asked for (the update requests
// Qt posts, and any their painting posts in turn), so that a count of paints
// taken afterwards holds everything a change caused, however slow the machine.
void DrawPending(QWidget* window) {
  // This counter is used only to tell whether a pass still painted something; it is removed with
  // the function.
  PaintCounter drawing(window);
  // At most 20 passes run, which bounds the wait if painting keeps posting further paints.
  for (int pass = 0; pass < 20; ++pass) {
    // Remembers the count, so the pass can be judged by whether it added any paint.
    const qsizetype before = drawing.painted.size();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // A quiet pass ends the loop only from the second pass on. The first pass always runs a second
    // one, which delivers what the first pass's painting posted.
    if (drawing.painted.size() == before && pass > 0) return;
  }
  // This is reached only when all 20 passes painted something. It warns and does not fail, leaving
  // the verdict to the caller's count.
  qWarning("the window kept painting");
}

}  // namespace

// Each test slot builds its own Fixture, so the tests share no window or model. Only initTestCase
// acts once for all of them.
class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // Runs once before the first test, so every later accessibility query on a drawn instrument
  // finds the interface installed here.
  void initTestCase() { tavu::ui::InstallInstrumentAccessibility(); }
  void startsUnconnected();
  void controlsCarryTheirWindowNames();
  void rangesAreTheModels_data();
  void rangesAreTheModels();
  void modelChangesShowAfterRefresh();
  void refreshWithoutChangeRepaintsNothing();
  void userActionsReachTheirHandlers();
  void cylinderRadioButtonsWriteTheModel();
  void assistiveTechnologyOperatesEveryKindOfControl();
  void slidersSpeakInTheirOwnUnit();
  void thresholdBoxOpensTheSliderAndLeavingItClosesIt();
  void everyTabFitsTheWindowAndIsPictured();
  void portMenuListsPortsThenConnectItems();
  void theKeyboardOpensTheMenus();
  void ctrlTabLeavesAPageWithTabsOfItsOwn();
  void portItemConnectsAndLinkEventsRedraw();
  void aPageOutOfViewCatchesUpAsItComesIntoView();
  void connectSwitchShowsTheModelsAnswer_data();
  void connectSwitchShowsTheModelsAnswer();
  void tabsAndLanguageFollowTheModel();
  void exitClosesThroughTheDisconnect();
};

// Nothing is connected here; the checks hold for the window as FormCreate leaves it.
void MainWindowTest::startsUnconnected() {
  Fixture f;
  QCOMPARE(f.window->windowTitle(), QStringLiteral(" ver. 3.02 GR"));
  // The built size; everyTabFitsTheWindowAndIsPictured checks that the contents never push the
  // window past it.
  QCOMPARE(f.window->size(), QSize(795, 590));

  auto* tabs = f.find<QTabWidget>("tab_control");
  // The eleven tab captions in tab order, including the two that start hidden.
  const QStringList all{"Panel Petrol", "Panel Gaz",   "Adaptacja", "Mapa", "Error", "Oscyloskop",
                        "Diagnostyka",  "Przełącznik", "Serwis",    "Help", "Info"};
  QStringList texts, shown;
  for (int i = 0; i < tabs->count(); ++i) {
    texts << tabs->tabText(i);
    // isTabVisible keeps a tab in the count while leaving it out of the bar, so texts lists all
    // eleven and shown lists only those in the bar.
    if (tabs->isTabVisible(i)) shown << tabs->tabText(i);
  }
  QCOMPARE(texts, all);
  // At start the bar shows every tab except "Serwis" and "Help".
  QStringList expectedShown = all;
  expectedShown.removeAll("Serwis");
  expectedShown.removeAll("Help");
  QCOMPARE(shown, expectedShown);
  // The first page is in front at start, checked both by object name and by caption.
  QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("TabSheet1"));
  QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Panel Petrol"));

  // The protocol trace, recording, replay, log viewer and live charts can be
  // chosen before any connection; the separators around the hidden "Reset" fold.
  QCOMPARE(f.visibleTexts("Pliki1"),
           (QStringList{QString(), QString(), QStringLiteral("Podgląd transmisji"), QStringLiteral("Nagraj dane na żywo…"),
                        QStringLiteral("Odtwórz nagranie…"), QStringLiteral("Przeglądaj nagranie…"),
                        QStringLiteral("Wykresy na żywo"), QStringLiteral("Exit")}));
  // Odczyt1 stays disabled until a connection exists.
  QVERIFY(!f.find<QAction>("Odczyt1")->isEnabled());
  QVERIFY(f.find("Error_Led")->isHidden());
  // Only panel0 of the status bar shows at start; panel1 is one of the items
  // everyTabFitsTheWindowAndIsPictured turns on.
  QVERIFY(f.find("StatusBar1_panel1")->isHidden());
  QCOMPARE(f.find<QLabel>("StatusBar1_panel0")->text(), QStringLiteral("TAVU ver."));
  QCOMPARE(f.find<tavu::ui::ToggleSwitch>("Polacz_switch")->text(), QStringLiteral("Rozłączony"));
  QVERIFY(!f.find("Zaplon_panel")->isEnabled());

  // Of the cylinder radio buttons, Cyl_0_show starts checked; 1 and 7 are sampled to confirm the
  // others are not.
  QVERIFY(f.find<QRadioButton>("Cyl_0_show")->isChecked());
  for (const char* other : {"Cyl_1_show", "Cyl_7_show"}) QVERIFY(!f.find<QRadioButton>(other)->isChecked());
  // Controls the window keeps but does not show, and those only "ver_2" shows.
  for (const char* hidden :
       {"szybkosc", "wykres_CheckBox", "Label38", "Label39", "Sel_Typ_wtrysku_Petrol", "ComboBox17", "Ch_U_LPG_changer",
        "GroupBox15", "Min_Temp_Petrol_changer", "RPM_Min_To_Petrol", "Panel_korekta"})
    QVERIFY2(f.find(hidden)->isHidden(), hidden);
  // -1 means the list shows no entry until the controller names a cylinder count.
  QCOMPARE(f.find<QComboBox>("Sel_cyl")->currentIndex(), -1);
  // Sel_Typ_wtrysku holds eight entries even though its Petrol twin is hidden.
  QCOMPARE(f.find<QComboBox>("Sel_Typ_wtrysku")->count(), 8);
  // The two boxes differ in their decimal separator: Ch_U_LPG_3 uses a comma and U_zbiornika a
  // point, and each is checked against its own.
  QCOMPARE(f.find<QLineEdit>("Ch_U_LPG_3")->text(), QStringLiteral("0,00"));
  QCOMPARE(f.find<QLineEdit>("U_zbiornika")->text(), QStringLiteral("0.00"));
}

// Each control's accessible description is its object name, and its accessible name comes from the
// model: its own caption or the caption of the label that names it.
void MainWindowTest::controlsCarryTheirWindowNames() {
  Fixture f;
  const auto& m = f.model();
  struct Case {
    const char* name;
    // A reference into the model, so the expected name is read from the model; m is a const
    // reference that outlives the cases.
    const std::string& accessibleName;  // its caption or its label's text
  };
  const Case cases[] = {
      {"Sel_cyl", m.Label34.caption},
      {"Check_Injector_plus", m.Label40.caption},
      {"Full_group_CheckBox", m.Full_group_CheckBox.caption},
      {"Check_by_first", m.Label24.caption},
      {"Rodz_czuj_LPG", m.Label17.caption},
      {"U_zbiornika", m.Label16.caption},
      {"Actual_errors_Memo", m.Label19.caption},
      {"Register_errors_memo", m.Label18.caption},
      {"Button2", m.Button2.caption},
      {"T_RED_changer", m.Label21.caption},
      {"Cyl_3_show", m.Cyl_show[3].caption},
      {"GroupBox14", m.GroupBox14.caption},
  };
  for (const Case& c : cases) {
    QWidget* w = f.find(c.name);
    QVERIFY2(w != nullptr, c.name);
    // Automation can find a control by this description, which is the same as its object name.
    QCOMPARE(w->accessibleDescription(), QString::fromLatin1(c.name));
    // An empty caption would make both sides of the next check empty and let it pass without
    // proving anything.
    QVERIFY2(!c.accessibleName.empty(), c.name);
    QCOMPARE(w->accessibleName(), QString::fromStdString(c.accessibleName));
  }

  // The drawn instruments answer assistive technology themselves.
  struct InstrumentCase {
    const char* name;
    const char* accessibleName;
    double maximum;
  };
  // A dial joins its two signal names; a bar named by the label under it adds
  // its own captions, the second of which names the cylinder it shows.
  const std::string dialName = m.T_zwloki_changer.secondCaption + " " + m.T_zwloki_changer.caption;
  // A bar's name is the Label3 caption, a comma and a space, then the bar's caption, a space and
  // its secondCaption.
  const std::string barName =
      m.Label3.caption + ", " + m.Skala_PB_time.caption + " " + m.Skala_PB_time.secondCaption;
  // The c_str pointers point into dialName and barName, which live to the end of the function,
  // longer than this array is used.
  const InstrumentCase instruments[] = {{"Skala_PB_time", barName.c_str(), 30},
                                        {"TempGaz", m.TempGaz.caption.c_str(), 120},
                                        {"T_zwloki_changer", dialName.c_str(), 1450}};
  for (const InstrumentCase& c : instruments) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(f.find(c.name));
    QVERIFY2(face != nullptr && face->valueInterface() != nullptr, c.name);
    // Trimmed because an empty caption in a join leaves a stray space at an end.
    QCOMPARE(face->text(QAccessible::Name), QString::fromUtf8(c.accessibleName).trimmed());
    // section(": ", 0, 0) keeps the text before the first ": ", so "TempGaz: 20" gives "TempGaz";
    // only that leading part is fixed.
    QCOMPARE(face->text(QAccessible::Description).section(QStringLiteral(": "), 0, 0), QString::fromLatin1(c.name));
    // The value interface reports the model's range maximum: 30 for the petrol time bar, 1450 for
    // the dial.
    QCOMPARE(face->valueInterface()->maximumValue().toDouble(), c.maximum);
  }
}

// One row per instrument. A step of 0 marks a control without a step, and the step check is then
// skipped.
void MainWindowTest::rangesAreTheModels_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<double>("minimum");
  QTest::addColumn<double>("maximum");
  QTest::addColumn<double>("step");  // 0: the control has no step
  QTest::newRow("petrol time bar") << "Skala_PB_time" << 0.0 << 30.0 << 0.0;
  QTest::newRow("gas time bar") << "Skala_LPG_time" << 0.0 << 50.0 << 0.0;
  QTest::newRow("lambda") << "lambda_2" << 0.0 << 1.0 << 0.0;
  QTest::newRow("MAP meter") << "Slala_P_MAP" << 0.0 << 240.0 << 0.0;
  QTest::newRow("P1 meter") << "Skala_P1_MAP" << 0.0 << 3.0 << 0.0;
  QTest::newRow("RPM meter") << "RPM_zegar" << 0.0 << 10.0 << 0.0;
  QTest::newRow("reducer thermometer") << "TempWoda" << 0.0 << 120.0 << 0.0;
  QTest::newRow("diagnostics gas bar") << "gaz_slupek_8" << 0.0 << 40.0 << 0.0;
  QTest::newRow("max rpm dial") << "RPM_Max_To_Petrol" << 0.0 << 12000.0 << 100.0;
  QTest::newRow("switch speed dial") << "RPM_Prog_przel" << 300.0 << 6000.0 << 100.0;
  QTest::newRow("sequence dial") << "T_CYL_seqence" << 0.0 << 2550.0 << 10.0;
  QTest::newRow("switch delay dial") << "T_przel_to_LPG" << 2.0 << 300.0 << 1.0;
  QTest::newRow("lowest temperature dial") << "Min_Temp_Petrol_changer" << -25.0 << 100.0 << 1.0;
  QTest::newRow("correction") << "kor_8" << -20.0 << 20.0 << 1.0;
  // Sliders speak in bar, whatever their positions (210 for the working pressure, 215 for the lowest).
  QTest::newRow("working pressure") << "P_pracy_changer" << 0.40 << 2.50 << 0.01;
  // The lowest-pressure slider spans the same 2.10 bar (0.40 to 2.50) over 215 positions, so one
  // step is 2.10/215, about 0.00977 bar. The working-pressure slider's 210 positions give exactly
  // 0.01.
  QTest::newRow("lowest pressure") << "P_min_changer" << 0.40 << 2.50 << 2.10 / 215;
}

void MainWindowTest::rangesAreTheModels() {
  QFETCH(QString, name);
  QFETCH(double, minimum);
  QFETCH(double, maximum);
  QFETCH(double, step);
  Fixture f;
  // The cast yields nullptr both when the widget is not an AccessibleInstrument and when find
  // missed, and the next check fails in either case.
  auto* instrument = dynamic_cast<tavu::ui::AccessibleInstrument*>(f.find(qPrintable(name)));
  QVERIFY(instrument != nullptr);
  // QCOMPARE on doubles compares fuzzily, so 2.10/215 matches a step computed the same way.
  QCOMPARE(instrument->accessibleMinimum(), minimum);
  QCOMPARE(instrument->accessibleMaximum(), maximum);
  // Step is compared only for rows with a positive step.
  if (step > 0) QCOMPARE(instrument->accessibleStep(), step);
}

// The cases run in order on one model, and each one starts from what the earlier ones left. "list
// back to no entry" relies on Sel_cyl having been given an index just before it.
void MainWindowTest::modelChangesShowAfterRefresh() {
  Fixture f;
  auto& m = f.model();
  struct Case {
    const char* what;
    // Edits the model only; nothing reaches the window until refresh.
    std::function<void()> change;
    // Reads the widget after refresh and returns whether it shows the change.
    std::function<bool()> shown;
  };
  const Case cases[] = {
      {"list index", [&] { m.Sel_Impuls.index = 3; },
       [&] { return f.find<QComboBox>("Sel_Impuls")->currentText() == QStringLiteral("4 cyl."); }},
      {"list items replaced by the language",
       [&] {
         // The entry's text and the index are changed in one refresh; the list must show the new
         // text, not the entry it last held.
         m.Sel_cyl.items[1] = "4 цил.";
         m.Sel_cyl.index = 1;
       },
       [&] { return f.find<QComboBox>("Sel_cyl")->currentText() == QStringLiteral("4 цил."); }},
      {"list back to no entry", [&] { m.Sel_cyl.index = -1; },
       [&] { return f.find<QComboBox>("Sel_cyl")->currentIndex() == -1; }},
      {"lamp lit, radio button disabled",
       [&] {
         // Model arrays keep the widget's number here: Cyl_led[3] is shown by Cyl_3_led, and
         // Cyl_show[5] by Cyl_5_show.
         m.Cyl_led[3].on = true;
         m.Cyl_show[5].enabled = false;
       },
       [&] { return f.find<tavu::ui::Led>("Cyl_3_led")->isOn() && !f.find("Cyl_5_show")->isEnabled(); }},
      {"lambda range widened",
       [&] {
         // The maximum is raised before the value, so 2.0 is within the new range; the bar must
         // report both.
         m.lambda_1.maximum = 5.0;
         m.lambda_1.value = 2.0;
       },
       [&] {
         auto* bar = f.find<tavu::ui::MultiColorBar>("lambda_1");
         return bar->maximum() == 5.0 && bar->value() == 2.0;
       }},
      {"threshold box edited in green",
       [&] {
         // Ch_U_LPG is offset by one: element [1] is shown by the box Ch_U_LPG_2.
         m.Ch_U_LPG[1].text = "1,5";
         m.Ch_U_LPG[1].color = colors::kGreen;
       },
       [&] {
         auto* box = f.find<QLineEdit>("Ch_U_LPG_2");
         // kGreen is expected as the box's base colour, RGB (0, 128, 0).
         return box->text() == QStringLiteral("1,5") && box->palette().color(QPalette::Base) == QColor(0, 128, 0);
       }},
      {"group shown for ver_2", [&] { m.GroupBox15.visible = true; },
       [&] { return !f.find("GroupBox15")->isHidden(); }},
      {"fuel kind CNG", [&] { m.CNG_RadioButton.checked = true; },
       [&] { return f.find<QRadioButton>("CNG_RadioButton")->isChecked(); }},
      {"fuel kind none again", [&] { m.CNG_RadioButton.checked = false; },
       [&] {
         return !f.find<QRadioButton>("CNG_RadioButton")->isChecked() &&
                !f.find<QRadioButton>("LPG_RadioButton")->isChecked();
       }},
      {"shown cylinder moves",
       [&] {
         // The previous choice is cleared and a new one set, and both buttons must follow the
         // model.
         m.Cyl_show[0].checked = false;
         m.Cyl_show[4].checked = true;
       },
       [&] {
         return f.find<QRadioButton>("Cyl_4_show")->isChecked() && !f.find<QRadioButton>("Cyl_0_show")->isChecked();
       }},
      {"dial range cut for ver_1, value held at its end",
       [&] {
         // Both the range and the scale shrink to 60, while the value of 150 lies beyond them; the
         // dial must show its end, 60.
         m.T_przel_to_LPG.maximum = m.T_przel_to_LPG.scaleMaximum = 60;
         m.T_przel_to_LPG.value = 150;
       },
       [&] {
         auto* dial = f.find<tavu::ui::Dial>("T_przel_to_LPG");
         return dial->maximum() == 60 && dial->scaleMaximum() == 60 && dial->value() == 60;
       }},
      {"slider position", [&] { m.P_pracy_changer.value = 1.23; },
       [&] { return f.find<tavu::ui::VerticalSlider>("P_pracy_changer")->value() == 83; }},
      {"correction", [&] { m.Kor[0].value = -7; },
       [&] { return f.find<tavu::ui::NumericSpin>("Kor_1")->value() == -7; }},
      {"memo lines",
       [&] {
         // Each model line becomes one line of the memo, joined with "\n".
         m.Actual_errors_Memo.lines = {"1 - Błąd napięcia", "2 - Złe ustawienia"};
       },
       [&] {
         return f.find<QPlainTextEdit>("Actual_errors_Memo")->toPlainText() ==
                QStringLiteral("1 - Błąd napięcia\n2 - Złe ustawienia");
       }},
      {"error strip blinks light red",
       [&] {
         // The strip must both appear and take the colour; kLightRed is expected as RGB (255, 60,
         // 60).
         m.Error_Led.visible = true;
         m.Error_Led.color = colors::kLightRed;
       },
       [&] {
         auto* strip = f.find("Error_Led");
         return !strip->isHidden() && strip->palette().color(QPalette::Window) == QColor(255, 60, 60);
       }},
      {"fuel switch on gas", [&] { m.paliwo_Switch.on = true; },
       [&] { return f.find<tavu::ui::ToggleSwitch>("paliwo_Switch")->text() == QStringLiteral("LPG"); }},
      {"label caption renames its field", [&] { m.Label34.caption = "No. of Cylinders"; },
       [&] {
         // Changing a label's caption also renames the field it labels, the name checked in
         // controlsCarryTheirWindowNames.
         return f.find<QLabel>("Label34")->text() == QStringLiteral("No. of Cylinders") &&
                f.find("Sel_cyl")->accessibleName() == QStringLiteral("No. of Cylinders");
       }},
      {"greyed window",
       [&] {
         // Clearing inputEnabled must disable both the central widget and the menu bar; the panel
         // colour kGray is expected as RGB (128, 128, 128).
         m.inputEnabled = false;
         m.Zaplon_panel.color = colors::kGray;
       },
       [&] {
         return !f.window->centralWidget()->isEnabled() && !f.window->menuBar()->isEnabled() &&
                f.find("Zaplon_panel")->palette().color(QPalette::Window) == QColor(128, 128, 128);
       }},
  };
  // Each change is followed by exactly one refresh before its check, so a case passes only if that
  // refresh carried the change to the window.
  for (const Case& c : cases) {
    c.change();
    f.window->refresh();
    QVERIFY2(c.shown(), c.what);
  }
  // Showing a value is never taken for the user's choice: no handler ran.
  QVERIFY2(f.tool->link().Queue().current.empty(), qPrintable(Hex(f.queued())));
}

// A refresh that changes nothing must not repaint, and one changed value must repaint only its own
// instrument.
void MainWindowTest::refreshWithoutChangeRepaintsNothing() {
  Fixture f;
  // Paints only happen once the window is exposed; without this wait the empty count below would
  // prove nothing.
  QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
  // Values that differ from the start make the first refresh draw real pictures before counting
  // begins.
  f.model().RPM_zegar.value = 2.5;
  f.model().Sel_Typ_silnika.index = 1;
  f.window->refresh();
  DrawPending(f.window.get());  // the first pictures

  // Installed after the first pictures, so only paints caused by the later refreshes are counted.
  PaintCounter counter(f.window.get());
  f.window->refresh();
  DrawPending(f.window.get());
  QCOMPARE(counter.painted, QStringList{});

  // One changed value repaints its own instrument, not the window.
  f.model().RPM_zegar.value = 3.0;
  f.window->refresh();
  DrawPending(f.window.get());
  // The entry pairs the object name with the class name from the meta object.
  QVERIFY(counter.painted.contains(QStringLiteral("RPM_zegar/tavu::ui::RoundMeter")));
  QVERIFY2(!counter.painted.contains(QStringLiteral("TempGaz/tavu::ui::Thermometer")),
           qPrintable(counter.painted.join(QLatin1Char(' '))));

  // With any page in front, a refresh that changes nothing repaints nothing.
  auto* tabs = f.find<QTabWidget>("tab_control");
  // Every tab is made visible so that each one can be brought to the front through the model.
  for (auto& tab : f.model().tab_control.tabs) tab.visible = true;
  for (int i = 0; i < tabs->count(); ++i) {
    // The page in front is chosen by object name in the model; refresh must bring it forward, as
    // the next check confirms.
    f.model().tab_control.active = tabs->widget(i)->objectName().toStdString();
    f.window->refresh();
    DrawPending(f.window.get());
    QCOMPARE(tabs->currentIndex(), i);
    // A new counter per page, installed after that page's first drawing, so the first picture is
    // not counted.
    PaintCounter page(f.window.get());
    f.window->refresh();
    DrawPending(f.window.get());
    QVERIFY2(page.painted.isEmpty(), qPrintable(tabs->tabText(i) + QStringLiteral(": ") +
                                                page.painted.join(QLatin1Char(' '))));
  }
}

// What a screen reader or GUI automation does through AT-SPI: the accessible
// action or value of one control of each kind sends what a click sends.
void MainWindowTest::assistiveTechnologyOperatesEveryKindOfControl() {
  // A connected link is needed so the handlers queue their commands.
  Fixture f;
  f.up();
  auto& m = f.model();
  // These starting values fix what each action moves away from: the list moves from entry 2 to 3,
  // and the check box from unchecked to checked.
  m.Sel_Impuls.index = 2;
  m.Full_group_CheckBox.checked = false;
  for (auto& kor : m.Kor) kor.value = 0;
  m.T_CYL_seqence.value = 200;
  m.P_pracy_changer.value = 1.00;
  m.Zaplon_panel.enabled = true;
  f.window->refresh();

  // Builds a closure for later use. name and which are copied into it, because the QString
  // argument may be a temporary that is gone by the time the loop runs the closure.
  const auto action = [&](const char* name, const QString& which) {
    return [&f, name, which] {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(f.find(name));
      // QVERIFY inside a closure returns only from the closure; the failure is recorded and the
      // loop goes on.
      QVERIFY(iface->actionInterface() != nullptr);
      QVERIFY2(iface->actionInterface()->actionNames().contains(which), name);
      iface->actionInterface()->doAction(which);
    };
  };
  // Like action, but sets the value through the value interface, as a screen reader moving a dial
  // would.
  const auto value = [&](const char* name, double v) {
    return [&f, name, v] {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(f.find(name));
      QVERIFY2(iface->valueInterface() != nullptr, name);
      iface->valueInterface()->setCurrentValue(v);
    };
  };
  struct Case {
    const char* what;
    const char* tab;
    std::function<void()> act;
    Bytes command;
  };
  // Qt's standard name for the toggle action, shared by the check box and the radio button.
  const QString toggle = QAccessibleActionInterface::toggleAction();
  const Case cases[] = {
      {"check box", "TabSheet1", action("Full_group_CheckBox", toggle), {0x23, 0x00}},
      {"radio button", "TabSheet2", action("CNG_RadioButton", toggle), {0x43, 0x01}},
      // A list opens by its action; the item is then chosen in the open list.
      {"list",
       "TabSheet1",
       [&] {
         // The show-menu action opens the popup list; Down and Return then choose entry 3, the
         // next one after the starting 2.
         action("Sel_Impuls", QAccessibleActionInterface::showMenuAction())();
         QAbstractItemView* items = f.find<QComboBox>("Sel_Impuls")->view();
         QVERIFY(items->isVisible());
         QTest::keyClick(items, Qt::Key_Down);
         QTest::keyClick(items, Qt::Key_Return);
       },
       {0x0A, 0x03}},
      {"dial", "TabSheet9", value("T_CYL_seqence", 120), {0x23, 0x0C}},
      {"slider", "TabSheet2", value("P_pracy_changer", 1.20), {0x2B, 0x78}},
      {"spin editor", "TabSheet8", [&] {
         // Panel_korekta starts hidden and is shown first so that Kor_1 can be acted on.
         m.Panel_korekta.visible = true;
         f.window->refresh();
         action("Kor_1", QAccessibleActionInterface::increaseAction())();
       }, {0x44, 0x81, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
      {"button", "TabSheet5", [&] {
         // The answer is queued before the press, because the reset asks for confirmation before
         // it sends anything.
         f.platform.dialogs.answers.push_back(true);  // "Reset" asks first
         action("Button2", QAccessibleActionInterface::pressAction())();
       }, {0x10, 0x00}},
  };
  for (const Case& c : cases) {
    // Each case brings its page to the front, empties the queue and acts; the command that follows
    // is then the action's own.
    f.showTab(c.tab);
    f.forget();
    c.act();
    // QTRY_VERIFY2 processes events and retries until the frame matches or its timeout passes,
    // which gives actions that reach their widget through posted events time to arrive.
    QTRY_VERIFY2(f.queued() == c.command, qPrintable(QStringLiteral("%1: %2").arg(c.what, Hex(f.queued()))));
  }
  // The model kept what the interface set: the next redraw does not undo it.
  QVERIFY(m.Full_group_CheckBox.checked);
  QVERIFY(f.find<QAbstractButton>("Full_group_CheckBox")->isChecked());
  QVERIFY(m.CNG_RadioButton.checked);
  QCOMPARE(m.Sel_Impuls.index, 3);
}

// A slider's accessible value is given in bar, not in slider positions.
void MainWindowTest::slidersSpeakInTheirOwnUnit() {
  Fixture f;
  f.model().P_pracy_changer.value = 1.20;
  f.window->refresh();
  f.showTab("TabSheet2");
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(f.find("P_pracy_changer"));
  QVERIFY(iface->valueInterface() != nullptr);
  // 1.20 bar is position 80, yet the interface reports 1.20.
  QCOMPARE(iface->valueInterface()->currentValue().toDouble(), 1.20);
  // Either decimal separator is accepted, so the check does not depend on the system locale.
  QVERIFY2(iface->text(QAccessible::Value).startsWith(QStringLiteral("1,20")) ||
               iface->text(QAccessible::Value).startsWith(QStringLiteral("1.20")),
           qPrintable(iface->text(QAccessible::Value)));
}

void MainWindowTest::userActionsReachTheirHandlers() {
  Fixture f;
  f.up();
  auto& m = f.model();
  m.Sel_Impuls.index = 2;
  m.Full_group_CheckBox.checked = false;
  for (auto& kor : m.Kor) kor.value = 0;
  // The starting values fix the step each key takes. T_RED_changer moves from index 4 to the next,
  // and T_zwloki_changer moves from 20 up one 10 ms step.
  m.T_RED_changer.index = 4;
  m.T_zwloki_changer.value = 20;
  m.T_CYL_seqence.value = 200;
  m.Zaplon_panel.enabled = true;
  // One refresh carries the starting values to the widgets before any key is pressed.
  f.window->refresh();

  struct Case {
    const char* what;
    const char* tab;
    std::function<void()> act;
    Bytes command;
  };
  const Case cases[] = {
      {"next pulse source", "TabSheet1", [&] { QTest::keyClick(f.find("Sel_Impuls"), Qt::Key_Down); }, {0x0A, 0x03}},
      {"sensor 10 kOhm", "TabSheet2", [&] { QTest::keyClick(f.find("T_RED_changer"), Qt::Key_Down); }, {0x13, 0x00}},
      {"injectors on the positive side",
       "TabSheet1",
       [&] { QTest::keyClick(f.find("Check_Injector_plus"), Qt::Key_Space); },
       {0x2D, 0x01}},
      {"full group", "TabSheet1", [&] { QTest::keyClick(f.find("Full_group_CheckBox"), Qt::Key_Space); }, {0x23, 0x00}},
      // 20 ms turned up a step, 10 ms, the grain the controller keeps, and let go: 30 / 10.
      {"pressure-error time on release",
       "TabSheet9",
       [&] { QTest::keyClick(f.find("T_zwloki_changer"), Qt::Key_Up); },
       {0x1F, 0x03}},
      {"correction one step up",
       "TabSheet8",
       [&] {
         m.Panel_korekta.visible = true;
         f.window->refresh();
         QTest::keyClick(f.find("Kor_1"), Qt::Key_Up);
       },
       {0x44, 0x81, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
      {"fuel switch asks for gas",
       "TabSheet1",
       [&] { QTest::mouseClick(f.find("paliwo_Switch"), Qt::LeftButton); },
       {0x03, 0x03, 0x00}},
      {"reset errors", "TabSheet5", [&] {
         f.platform.dialogs.answers.push_back(true);  // "Reset" asks first
         QTest::mouseClick(f.find("Button2"), Qt::LeftButton);
       }, {0x10, 0x00}},
  };
  for (const Case& c : cases) {
    f.showTab(c.tab);
    f.forget();
    c.act();
    // Not QTRY: key and mouse clicks are delivered at once, so the command must already be queued
    // when the click returns.
    QVERIFY2(f.queued() == c.command, qPrintable(QStringLiteral("%1: %2").arg(c.what, Hex(f.queued()))));
  }
  // The handlers' changes are shown at once.
  QCOMPARE(m.Sel_Impuls.index, 3);
  QVERIFY(m.Check_Injector_plus.checked);
  // The dial shows 0 after the cases, which is what the window holds once the handlers have run.
  QCOMPARE(f.find<tavu::ui::Dial>("T_CYL_seqence")->value(), 0);
  // The model keeps the 30 that the release sent.
  QCOMPARE(m.T_zwloki_changer.value, 30);

  // Choosing a cylinder count with no link sends nothing, and the list goes
  // back to what the controller last said.
  f.tool->link().ResetLink();
  f.showTab("TabSheet1");
  // The index the controller last gave, to compare with after the key press.
  const int cylinders = m.Sel_cyl.index;
  QTest::keyClick(f.find("Sel_cyl"), Qt::Key_Down);
  // The list is put back to that index instead of keeping the user's choice.
  QCOMPARE(m.Sel_cyl.index, cylinders);
  QVERIFY(f.tool->link().Queue().current.empty());

  // The error strip opens the error tab.
  m.Error_Led.visible = true;
  f.window->refresh();
  // Clicking the visible strip must bring TabSheet5 to the front.
  QTest::mouseClick(f.find("Error_Led"), Qt::LeftButton);
  QCOMPARE(f.find<QTabWidget>("tab_control")->currentWidget()->objectName(), QStringLiteral("TabSheet5"));
}

// No link is brought up here: the radio buttons only write the model.
void MainWindowTest::cylinderRadioButtonsWriteTheModel() {
  Fixture f;
  QTest::mouseClick(f.find("Cyl_3_show"), Qt::LeftButton);
  const auto& show = f.model().Cyl_show;
  QVERIFY(show[3].checked);
  QVERIFY(!show[0].checked);
  QVERIFY(f.find<QRadioButton>("Cyl_3_show")->isChecked());
  // A click on the checked one keeps it checked.
  QTest::mouseClick(f.find("Cyl_3_show"), Qt::LeftButton);
  QVERIFY(show[3].checked);
}

void MainWindowTest::thresholdBoxOpensTheSliderAndLeavingItClosesIt() {
  Fixture f;
  f.up();
  // Focus only moves in an active window, and the focus checks below need it.
  QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
  f.showTab("TabSheet9");
  auto* box = f.find<QLineEdit>("Ch_U_LPG_2");
  auto* slider = f.find<tavu::ui::VerticalSlider>("Ch_U_LPG_changer");

  // Tab-reason focus is given to the box, as a Tab key press would.
  box->setFocus(Qt::TabFocusReason);
  QVERIFY(!slider->isHidden());
  QVERIFY(slider->hasFocus());  // the tool moved the focus onto the slider
  QCOMPARE(box->palette().color(QPalette::Base), QColor(0, 128, 0));
  // Opening the slider queues a command, which is why the link was brought up.
  QCOMPARE(f.queued(), (Bytes{0x31, 0x01}));
  // The slider stands on the box it edits.
  const QRect boxArea(box->mapTo(f.window.get(), QPoint(0, 0)), box->size());
  const QRect sliderArea(slider->mapTo(f.window.get(), QPoint(0, 0)), slider->size());
  // The slider lies wholly above the box: its bottom is higher than the box's top.
  QVERIFY(sliderArea.bottom() < boxArea.top());
  // The box's horizontal centre falls between the slider's left and right edges.
  QVERIFY(sliderArea.left() < boxArea.center().x() && boxArea.center().x() < sliderArea.right());

  // Moving focus to another field must hide the slider and return the box to a white base.
  f.find("U_zbiornika")->setFocus(Qt::TabFocusReason);
  QVERIFY(slider->isHidden());
  QCOMPARE(box->palette().color(QPalette::Base), QColor(255, 255, 255));
}

void MainWindowTest::everyTabFitsTheWindowAndIsPictured() {
  Fixture f;
  auto& m = f.model();
  // Everything "ver_2" shows, with the service tab.
  m.GroupBox15.visible = m.Min_Temp_Petrol_changer.visible = m.RPM_Min_To_Petrol.visible = true;
  m.Panel_korekta.visible = true;
  m.StatusBar1[1].visible = true;
  m.Error_Led.visible = true;
  // TabSheet10 is the tab aPageOutOfViewCatchesUpAsItComesIntoView calls "Serwis".
  m.tab_control.find("TabSheet10")->visible = true;
  // The widest figures the dials show.
  for (auto* dial : {&m.RPM_Max_To_Petrol, &m.T_zwloki_changer, &m.RPM_Min_To_Petrol, &m.RPM_Prog_przel,
                     &m.T_przel_to_LPG, &m.T_CYL_seqence})
    dial->value = dial->maximum;
  // Wide figures for the number fields, with the same aim as the dials.
  m.RPM_Edit.value = 9900;
  m.BATERY_vpp.value = 16.34;
  f.window->refresh();
  QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));

  auto* tabs = f.find<QTabWidget>("tab_control");
  // Every tab's caption is shown whole, none behind the scroll arrows.
  QVERIFY2(tabs->tabBar()->sizeHint().width() <= tabs->tabBar()->width(),
           qPrintable(QStringLiteral("%1 > %2").arg(tabs->tabBar()->sizeHint().width()).arg(tabs->tabBar()->width())));
  for (int i = 0; i < tabs->count(); ++i) {
    tabs->setCurrentIndex(i);
    // Lets the page just brought forward lay itself out before the grab and the size checks.
    QCoreApplication::processEvents();
    const QString name = tabs->widget(i)->objectName();
    // TAVU_UI_SHOT_DIR comes from the build. One picture per page is written, named by object
    // name, for example main_window_TabSheet1.png.
    QVERIFY(f.window->grab().save(QStringLiteral(TAVU_UI_SHOT_DIR "/main_window_%1.png").arg(name)));
    // Nothing is squeezed below the size it needs to show itself whole.
    for (QWidget* w : f.window->findChildren<QWidget*>()) {
      // Skips hidden widgets, unnamed ones and Qt's own internal widgets named qt_.
      if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
      if (w->parentWidget() != nullptr && w->parentWidget()->layout() == nullptr) continue;  // placed by hand
      // minimumSizeHint is the least size at which the widget shows itself whole.
      const QSize need = w->minimumSizeHint();
      QVERIFY2(w->width() >= need.width() && w->height() >= need.height(),
               qPrintable(QStringLiteral("%1 on %2: %3x%4 < %5x%6")
                              .arg(w->objectName(), name)
                              .arg(w->width())
                              .arg(w->height())
                              .arg(need.width())
                              .arg(need.height())));
    }
  }
  // The window opens at its built size, not pushed larger by what it holds.
  const QSize least = f.window->minimumSizeHint();
  // The limits are the built size that startsUnconnected checks.
  QVERIFY2(least.width() <= 795 && least.height() <= 590,
           qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
}

void MainWindowTest::portMenuListsPortsThenConnectItems() {
  Fixture f;
  // Ports come first, then the connect and disconnect items, a separator (the empty string) and
  // the reconnect item.
  QCOMPARE(f.visibleTexts("PortCOM"), (QStringList{"ttyS0", "ttyUSB0", "Połącz", "Rozłącz", "",
                                                 "Łącz ponownie automatycznie"}));
  for (const char* name : {"ttyS0", "ttyUSB0"}) {
    QVERIFY(f.find<QAction>(name)->isCheckable());
    QVERIFY(!f.find<QAction>(name)->isChecked());
  }
  // Połącz is a plain command, not a checkable choice like the port items.
  QVERIFY(!f.find<QAction>("polacz")->isCheckable());

  // An adapter plugged in after start is listed when the menu next opens, in
  // the system's order, and choosing it connects and checks it.
  f.port.ports = std::vector<std::string>{"ttyACM0", "ttyS0", "ttyUSB0"};
  auto* menu = f.find<QMenu>("PortCOM");
  // Opening the menu makes it list the ports afresh.
  menu->popup(QPoint(0, 0));
  QCOMPARE(f.visibleTexts("PortCOM"), (QStringList{"ttyACM0", "ttyS0", "ttyUSB0", "Połącz", "Rozłącz", "",
                                                 "Łącz ponownie automatycznie"}));
  // Reconnecting, clicked in the open menu, is checked and remembered.
  auto* again = f.find<QAction>("Lacz_ponownie1");
  QVERIFY(again->isCheckable() && !again->isChecked());
  QVERIFY(QTest::qWaitForWindowExposed(menu));
  // The click lands at the centre of the reconnect item inside the open popup.
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(again).center());
  QVERIFY(again->isChecked());
  // Checking it stores "1" under Reconnect/Auto.
  QCOMPARE(f.platform.settings.values["Reconnect/Auto"], std::string("1"));
  // The menu is closed before the port item is triggered directly.
  menu->hide();
  f.find<QAction>("ttyACM0")->trigger();
  QVERIFY(f.find<QAction>("ttyACM0")->isChecked());
  // value_or("") turns "no port opened" into an empty name, which fails the comparison.
  QCOMPARE(f.port.openName.value_or(""), std::string("ttyACM0"));
}

// Ctrl+Tab pressed on a page's own tab bar must switch the outer pages, not the page's inner tabs.
void MainWindowTest::ctrlTabLeavesAPageWithTabsOfItsOwn() {
  Fixture f;
  f.window->show();
  // Keyboard focus is only given in an active window.
  QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
  auto* tabs = f.find<QTabWidget>("tab_control");
  auto* mapPage = f.find<QWidget>("TabSheet4");
  const int map = tabs->indexOf(mapPage);
  tabs->setCurrentIndex(map);
  // The map page's own tab bar, found as its first QTabBar descendant.
  auto* inner = mapPage->findChild<QTabBar*>();
  QVERIFY(inner != nullptr);
  inner->setFocus();
  // Polls until the inner bar really holds focus, so the key goes where the test means.
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(inner));
  const int innerIndex = inner->currentIndex();
  QTest::keyClick(inner, Qt::Key_Tab, Qt::ControlModifier);
  // The outer tabs move one forward and wrap: if the map page were last, (map + 1) % count would
  // give 0.
  QCOMPARE(tabs->currentIndex(), (map + 1) % tabs->count());
  // The inner bar keeps its index, so the key was not taken by the inner tabs.
  QCOMPARE(inner->currentIndex(), innerIndex);
  // The reverse key is sent to whatever now has focus, since the page change may have moved it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(tabs->currentIndex(), map);
}

void MainWindowTest::theKeyboardOpensTheMenus() {
  Fixture f;
  f.window->show();
  QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
  // F10 opens the first menu; Escape closes it.
  QTest::keyClick(f.window.get(), Qt::Key_F10);
  // F10 must make the first menu the active popup; QTRY_COMPARE waits for it to open.
  QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(f.find<QMenu>("Pliki1")));
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  QTRY_VERIFY(!QApplication::activePopupWidget());
  // Each menu has its title's first letter as its mnemonic, in every language.
  for (const char* language : {"PolskiPL", "Thai"}) {
    // Check_jazyk returns whether the switch to that language succeeded; the mnemonic check is
    // meaningful only after a real switch.
    QVERIFY(f.tool->languages().Check_jazyk(language));
    f.window->refresh();
    for (const char* name : {"Pliki1", "PortCOM", "Jazyk"}) {
      const QString title = f.find<QMenu>(name)->title();
      // The title must start with '&', so its first letter is the mnemonic, and Qt must find a
      // mnemonic in it: "&X…" gives Alt+X.
      QVERIFY2(title.startsWith(QLatin1Char('&')) && QKeySequence::mnemonic(title) != QKeySequence(), qPrintable(title));
    }
  }
}

void MainWindowTest::portItemConnectsAndLinkEventsRedraw() {
  Fixture f;
  // Triggering the port item is enough to open the port and start the greeting.
  f.find<QAction>("ttyUSB0")->trigger();
  QCOMPARE(f.port.openName.value_or(""), std::string("ttyUSB0"));
  QVERIFY(!f.port.writes.empty());  // the greeting went out
  QVERIFY(f.find<QAction>("ttyUSB0")->isChecked());
  QVERIFY(!f.find<QAction>("ttyS0")->isChecked());

  // Connecting greys the window: no input but the way out (the port menu, the
  // connect switch), gray header.
  QVERIFY(!f.find<QMenu>("Pliki1")->isEnabled());
  QVERIFY(!f.find<QMenu>("Jazyk")->isEnabled());
  QVERIFY(f.find<QMenu>("PortCOM")->isEnabled());
  QVERIFY(!f.find("tab_control")->isEnabled());
  QVERIFY(!f.find("GroupBox3")->isEnabled());
  QVERIFY(f.find("Polacz_switch")->isEnabled());
  // The header turns gray, RGB (128, 128, 128).
  QCOMPARE(f.find<QWidget>("Panel1Gora")->palette().color(QPalette::Window), QColor(128, 128, 128));

  // The controller never answers: the link gives up on its own timers, and the
  // window follows without being asked to redraw, menus and tabs included.
  auto& model = f.model();
  // Captions are changed in the model without any refresh; only the link's own events may carry
  // them to the menu and tab bar.
  model.Pliki1.find("Odczyt1")->caption = "Odczyt ze sterownika";
  model.tab_control.find("TabSheet1")->caption = "Benzyna";
  // Runs the scheduler's timers until input is enabled again or the 60'000 limit passes; it
  // returns false at the limit, which fails the test.
  QVERIFY(f.platform.scheduler.advanceUntil([&] { return model.inputEnabled; }, 60'000));
  QCOMPARE(f.find<QAction>("Odczyt1")->text(), QStringLiteral("Odczyt ze sterownika"));
  QCOMPARE(f.find<QTabWidget>("tab_control")->tabText(0), QStringLiteral("Benzyna"));
  // A message was shown to the user when the link gave up.
  QVERIFY(!f.platform.dialogs.messages.empty());
  QVERIFY(f.window->menuBar()->isEnabled());
  QVERIFY(f.window->centralWidget()->isEnabled());
  // When the link gives up, the header returns to RGB (240, 240, 240).
  QCOMPARE(f.find<QWidget>("Panel1Gora")->palette().color(QPalette::Window), QColor(240, 240, 240));
  // The switch falls back to off, matching the closed link.
  QVERIFY(!f.find<tavu::ui::ToggleSwitch>("Polacz_switch")->isOn());
}

void MainWindowTest::aPageOutOfViewCatchesUpAsItComesIntoView() {
  Fixture f;
  // Connecting starts the link's timers, and those events drive every redraw below.
  f.find<QAction>("ttyUSB0")->trigger();
  auto& model = f.model();
  // The model moves on while "Serwis" is out of view and only the link's own
  // events (its timers, until it gives up) redraw the window.
  model.Czas_gazu_Edit.text = "12 godz";
  QVERIFY(f.platform.scheduler.advanceUntil([&] { return model.inputEnabled; }, 60'000));
  // The "Serwis" field still holds its old text, since its page was not in view during the link's
  // redraws.
  QVERIFY(f.find("Czas_gazu_Edit")->property("text").toString() != QStringLiteral("12 godz"));
  f.showTab("TabSheet10");
  // Bringing the page forward is enough for it to show the model's current text.
  QCOMPARE(f.find("Czas_gazu_Edit")->property("text").toString(), QStringLiteral("12 godz"));
}

// Two rows: no stored port, and a stored ttyS0, which the Fixture writes to the settings before
// the tool starts.
void MainWindowTest::connectSwitchShowsTheModelsAnswer_data() {
  QTest::addColumn<QString>("storedPort");
  QTest::addColumn<bool>("on");
  QTest::addColumn<QString>("text");
  QTest::newRow("no port chosen: refused, flips back") << QString() << false << QStringLiteral("Rozłączony");
  // With a port stored, the switch stays on and shows the connected text.
  QTest::newRow("stored port: connects") << QStringLiteral("ttyS0") << true << QStringLiteral("COM x");
}

void MainWindowTest::connectSwitchShowsTheModelsAnswer() {
  QFETCH(QString, storedPort);
  QFETCH(bool, on);
  QFETCH(QString, text);
  // The Fixture writes storedPort only when it is not empty.
  Fixture f(storedPort);
  auto* toggle = f.find<tavu::ui::ToggleSwitch>("Polacz_switch");
  QTest::mouseClick(toggle, Qt::LeftButton);
  QCOMPARE(toggle->isOn(), on);
  QCOMPARE(f.model().Polacz_switch.on, on);
  QCOMPARE(toggle->text(), text);
  // Something was written to the port exactly when the switch stayed on.
  QCOMPARE(f.port.writes.empty(), !on);
}

void MainWindowTest::tabsAndLanguageFollowTheModel() {
  Fixture f;
  auto* tabs = f.find<QTabWidget>("tab_control");
  auto& model = f.model();

  // Index 2 is the third page, so the model's active page becomes TabSheet3.
  tabs->setCurrentIndex(2);  // as a click on "Adaptacja"
  QCOMPARE(model.tab_control.active, std::string("TabSheet3"));
  model.tab_control.active = "TabSheet5";
  // The model now picks the page, and refresh must bring TabSheet5 to the front.
  f.window->refresh();
  QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("TabSheet5"));

  // Showing the service tab is a redraw of the model, not a tab change.
  model.tab_control.find("TabSheet10")->visible = true;
  // Showing a tab must not change which page the model holds as active.
  f.window->refresh();
  QVERIFY(tabs->isTabVisible(tabs->indexOf(f.find<QWidget>("TabSheet10"))));
  QCOMPARE(model.tab_control.active, std::string("TabSheet5"));

  f.find<QAction>("AngielskiGB")->trigger();
  QStringList checked;
  for (QAction* a : f.find<QMenu>("Jazyk")->actions()) {
    if (a->isChecked()) checked << a->objectName();
    // Each language item has its flag icon; an action with a null icon fails by name.
    QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));  // each language with its flag
  }
  // Only the chosen language is checked.
  QCOMPARE(checked, QStringList{"AngielskiGB"});
  // After the language change, every tab caption equals the model's caption at the same index.
  for (int i = 0; i < tabs->count(); ++i)
    QCOMPARE(tabs->tabText(i), QString::fromStdString(model.tab_control.tabs[static_cast<std::size_t>(i)].caption));
}

void MainWindowTest::exitClosesThroughTheDisconnect() {
  Fixture f;
  f.find<QAction>("AngielskiGB")->trigger();
  // Exit must close the window.
  f.find<QAction>("Exit1")->trigger();
  QVERIFY(!f.window->isVisible());
  // Closing runs the disconnect, which stores the language.
  QCOMPARE(f.platform.settings.values["Lang/CurLang"], std::string("AngielskiGB"));
}

// Creates the application and runs the private slots in the order they are declared, each test
// building its own Fixture.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
