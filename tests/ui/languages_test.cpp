// The whole window in each of the eight languages: every caption, list item
// and button text fits its control at the window's size, every caption of a
// drawn instrument is drawn whole, and a picture of every tab in every
// language is written for a look by eye.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QtCharts/QChart>
#include <QtCharts/QAbstractSeries>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

#include "core/link/variant_profile.h"
#include "core/tool.h"
#include "drawn_texts.h"
#include "ui/instruments/instrument_accessibility.h"
#include "ui/instruments/led_bar.h"
#include "ui/instruments/linear_meter.h"
#include "ui/instruments/multi_color_bar.h"
#include "ui/instruments/thermometer.h"
#include "ui/instruments/toggle_switch.h"
#include "ui/instruments/value_indicator.h"
#include "ui/main_window.h"
#include "ui/map/map_chart_view.h"
#include "virtual_platform.h"

using tavu::testing::RecordingPort;
using tavu::testing::VirtualPlatform;
using namespace tavu::ui;

namespace {

constexpr const char* kLanguages[] = {"NiemieckiDE", "AngielskiGB", "PolskiPL", "Russian",
                                      "Ceski",       "Turkish",     "Thai",     "Greek"};

// The window as a controller of one generation shows it: "ver_1" with the help
// tab, "ver_2" with the service tab, the corrections, the fuel kind and the
// status panel with the time of the last connection.
struct Fixture {
  explicit Fixture(const std::string& variant) : platform(port) {
    tool = std::make_unique<tavu::Tool>(platform.view);
    tool->session().FormCreate();
    tavu::ApplyVariantProfile(tool->model(), variant);
    tool->model().StatusBar1[1].text += "11.12.2026 10:30:00";
    window = std::make_unique<MainWindow>(*tool);
    window->show();
    exposed = QTest::qWaitForWindowExposed(window.get());
  }

  RecordingPort port;
  VirtualPlatform platform;
  std::unique_ptr<tavu::Tool> tool;
  std::unique_ptr<MainWindow> window;
  bool exposed = false;
};

int LongestLine(const QFontMetrics& fm, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

// A text a widget shows and the room it has for it, in pixels.
struct Fit {
  QString text;
  int needs;
  int has;
};

// The texts of one widget that must fit, by the kind of widget.
QList<Fit> Texts(QWidget* w) {
  const QFontMetrics fm = w->fontMetrics();
  QList<Fit> fits;
  const auto add = [&](const QString& text, int needs, int has) {
    if (!text.trimmed().isEmpty()) fits.append({text, needs, has});
  };
  if (auto* label = qobject_cast<QLabel*>(w)) {
    if (label->textFormat() == Qt::RichText || label->text().startsWith(QLatin1Char('<'))) return fits;
    const int room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
    if (label->wordWrap())
      add(label->text(), label->heightForWidth(label->width()), label->height());
    else
      add(label->text(), LongestLine(fm, label->text()), room);
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    add(group->title(), label.left() + fm.horizontalAdvance(group->title()), group->width());
  } else if (auto* list = qobject_cast<QComboBox*>(w)) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    for (int i = 0; i < list->count(); ++i) add(list->itemText(i), fm.horizontalAdvance(list->itemText(i)), field.width());
  } else if (auto* push = qobject_cast<QPushButton*>(w)) {
    // The text must fit the part of the button the style draws it in.
    QStyleOptionButton option;
    option.initFrom(push);
    option.text = push->text();
    option.icon = push->icon();
    option.iconSize = push->iconSize();
    const QRect contents = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
    const int icon = push->icon().isNull() ? 0 : push->iconSize().width() + 4;
    add(push->text(), fm.horizontalAdvance(push->text()) + icon, contents.width());
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    add(button->text(), button->sizeHint().width(), button->width());
  } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
    // Tabs on the left or right run their text along their height.
    const bool upright = tabs->shape() == QTabBar::RoundedWest || tabs->shape() == QTabBar::RoundedEast ||
                         tabs->shape() == QTabBar::TriangularWest || tabs->shape() == QTabBar::TriangularEast;
    const int padding = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;
      const QRect tab = tabs->tabRect(i);
      add(tabs->tabText(i), fm.horizontalAdvance(tabs->tabText(i)) + padding, upright ? tab.height() : tab.width());
    }
    // No tab hides behind the scroll buttons.
    const QSize all = tabs->sizeHint(), room = tabs->parentWidget()->size();
    add(QStringLiteral("all tabs"), upright ? all.height() : all.width(), upright ? room.height() : room.width());
  } else if (auto* bar = qobject_cast<LedBar*>(w)) {
    add(bar->caption(), fm.horizontalAdvance(bar->caption().trimmed()), bar->width());
    add(bar->secondCaption(), fm.horizontalAdvance(bar->secondCaption().trimmed()), bar->width());
  } else if (auto* thermometer = qobject_cast<Thermometer*>(w)) {
    add(thermometer->caption(), fm.horizontalAdvance(thermometer->caption().trimmed()), thermometer->width());
  } else if (auto* figures = qobject_cast<ValueIndicator*>(w)) {
    // Too narrow, the indicator gives up its name, then its unit.
    const int gap = fm.horizontalAdvance(QLatin1Char(' '));
    const QString name = figures->name().trimmed(), unit = figures->unit().trimmed();
    add(figures->text(),
        (name.isEmpty() ? 0 : fm.horizontalAdvance(name) + gap) + (unit.isEmpty() ? 0 : fm.horizontalAdvance(unit) + gap) +
            fm.horizontalAdvance(figures->valueText()) + 8,
        figures->width());
  } else if (auto* toggle = qobject_cast<ToggleSwitch*>(w)) {
    add(toggle->text(), fm.horizontalAdvance(toggle->text()) + toggle->height(), toggle->width());
  }
  return fits;
}

QString Squeezed(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

// A drawn instrument draws every word of its caption (and second caption, or
// unit), whole and inside itself: a caption it leaves out for lack of room, or
// cuts at its edge, is as lost as a clipped label.
QStringList Undrawn(QWidget* w) {
  const auto* instrument = dynamic_cast<AccessibleInstrument*>(w);
  if (instrument == nullptr) return {};
  QStringList problems;
  QString drawn;
  const QRectF room = QRectF(w->rect()).adjusted(-1, -1, 1, 1);  // a glyph's bearing may overhang a pixel
  const auto texts = tavu::testing::DrawnTexts(w);
  for (qsizetype i = 0; i < texts.size(); ++i) {
    const tavu::testing::DrawnText& text = texts[i];
    // Texts that cover each other (scale labels crowding, a caption over a label) are read by no one.
    for (qsizetype j = 0; j < i; ++j) {
      const QRectF both = text.rect.adjusted(1, 1, -1, -1).intersected(texts[j].rect.adjusted(1, 1, -1, -1));
      // (A text drawn twice in one place, as a progress bar draws its text once over each part, is one text.)
      if (!both.isEmpty() && !text.text.trimmed().isEmpty() && !texts[j].text.trimmed().isEmpty() &&
          text.text != texts[j].text)
        problems << QStringLiteral("\"%1\" over \"%2\"").arg(text.text, texts[j].text);
    }
    drawn += text.text;
    if (!room.contains(text.rect))
      problems << QStringLiteral("\"%1\" drawn at %2,%3 %4x%5, outside %6x%7")
                      .arg(text.text)
                      .arg(text.rect.x())
                      .arg(text.rect.y())
                      .arg(text.rect.width())
                      .arg(text.rect.height())
                      .arg(w->width())
                      .arg(w->height());
  }
  // A caption may also be shown beside the instrument: by a label next to it or
  // by the title of the group it stands in.
  for (const QLabel* label : w->parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
    if (label->isVisibleTo(w->window())) drawn += label->text();
  if (const auto* group = qobject_cast<QGroupBox*>(w->parentWidget())) drawn += group->title();
  drawn = Squeezed(drawn);
  for (const QString& word : instrument->accessibleCaption().split(QLatin1Char(' '), Qt::SkipEmptyParts))
    if (!drawn.contains(Squeezed(word))) problems << QStringLiteral("\"%1\" not drawn").arg(word);
  return problems;
}

// Lets every layout that a change of texts asked to be redone settle.
void Settle() {
  for (int pass = 0; pass < 4; ++pass) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
  }
}

// Every text of the window's visible widgets that does not fit its control.
QStringList Clipped(QWidget* window) {
  QStringList clipped;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window) || w->window() != window) continue;
    for (const Fit& fit : Texts(w))
      if (fit.needs > fit.has)
        clipped << QStringLiteral("%1 \"%2\": needs %3, has %4").arg(w->objectName(), fit.text).arg(fit.needs).arg(fit.has);
    for (const QString& problem : Undrawn(w)) clipped << QStringLiteral("%1 %2").arg(w->objectName(), problem);
  }
  return clipped;
}

}  // namespace

class LanguagesTest : public QObject {
  Q_OBJECT
 private slots:
  void everyTextFitsItsControlInEveryLanguage_data();
  void everyTextFitsItsControlInEveryLanguage();
  void aLargerFontWidensTheWindowInsteadOfCutting();
  void everyRowShowsInItsWidgetInEveryLanguage();
};

void LanguagesTest::everyTextFitsItsControlInEveryLanguage_data() {
  QTest::addColumn<QString>("variant");
  QTest::newRow("ver_1") << "ver_1";
  QTest::newRow("ver_2") << "ver_2";
}

void LanguagesTest::everyTextFitsItsControlInEveryLanguage() {
  QFETCH(QString, variant);
  Fixture f(variant.toStdString());
  QVERIFY(f.exposed);
  auto* tabs = f.window->findChild<QTabWidget*>(QStringLiteral("tab_control"));
  const QSize size = f.window->size();
  QCOMPARE(size, QSize(MainWindow::kInitialWidth, MainWindow::kInitialHeight));
  QStringList clipped;
  for (const char* language : kLanguages) {
    QVERIFY(f.tool->languages().Check_jazyk(language));
    f.window->refresh();
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;
      tabs->setCurrentIndex(i);
      Settle();
      for (const QString& line : Clipped(f.window.get()))
        clipped << QStringLiteral("%1, %2: %3").arg(QLatin1String(language), tabs->widget(i)->objectName(), line);
      QVERIFY(f.window->grab().save(QStringLiteral(TAVU_UI_SHOT_DIR "/language_%1_%2_%3.png")
                                        .arg(variant, QLatin1String(language), tabs->widget(i)->objectName())));
    }
    // The window grows for a language rather than cutting its texts; at its
    // built size every language fits.
    if (f.window->size() != size) {
      for (auto* w : f.window->findChildren<QWidget*>()) {
        const QString n = w->objectName();
        if (n.startsWith("GroupBox") || n == "aaa" || n == "Zaplon_panel" || n=="Panel1Gora_instruments" || n=="tab_control" || n=="MainMenu1" || n=="StatusBar1" || n=="TabSheet10" || n=="Error_Led" || n=="Panel1Gora" || n=="BATERY_vpp")
          qInfo() << n << "min" << w->minimumSizeHint() << "hint" << w->sizeHint() << "h" << w->height() << "y" << w->mapTo(f.window.get(), QPoint()).y();
      }
    }
    QVERIFY2(f.window->size() == size, language);
  }
  clipped.removeDuplicates();
  for (const QString& line : clipped) qInfo().noquote() << line;
  QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

void LanguagesTest::aLargerFontWidensTheWindowInsteadOfCutting() {
  Fixture f("ver_2");
  QVERIFY(f.exposed);
  auto* tabs = f.window->findChild<QTabWidget*>(QStringLiteral("tab_control"));
  const QSize built = f.window->size();
  QFont larger = f.window->font();
  larger.setPointSizeF(larger.pointSizeF() * 1.5);
  f.window->setFont(larger);
  QStringList clipped;
  for (const char* language : {"NiemieckiDE", "Russian", "Greek"}) {
    QVERIFY(f.tool->languages().Check_jazyk(language));
    f.window->refresh();
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;
      tabs->setCurrentIndex(i);
      Settle();
      for (const QString& line : Clipped(f.window.get()))
        clipped << QStringLiteral("%1, %2: %3").arg(QLatin1String(language), tabs->widget(i)->objectName(), line);
    }
    QVERIFY(f.window->grab().save(QStringLiteral(TAVU_UI_SHOT_DIR "/language_larger_font_%1.png").arg(QLatin1String(language))));
  }
  QVERIFY(f.window->width() > built.width());
  clipped.removeDuplicates();
  for (const QString& line : clipped) qInfo().noquote() << line;
  QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

// What the widget of a window name shows as its text, by the kind of widget.
QStringList Shown(QMainWindow* window, const QString& name) {
  QObject* found = window->findChild<QObject*>(name);
  if (auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("tab_control"));
      found && name.startsWith(QLatin1String("TabSheet")))
    return {tabs->tabText(tabs->indexOf(static_cast<QWidget*>(found)))};
  if (auto* label = qobject_cast<QLabel*>(found)) return {label->text()};
  if (auto* group = qobject_cast<QGroupBox*>(found)) return {group->title()};
  if (auto* button = qobject_cast<QAbstractButton*>(found)) return {button->text()};
  if (auto* menu = qobject_cast<QMenu*>(found)) return {menu->title().remove(QLatin1Char('&'))};
  if (auto* action = qobject_cast<QAction*>(found)) return {action->text()};
  if (auto* figures = qobject_cast<ValueIndicator*>(found)) return {figures->name()};
  if (auto* thermometer = qobject_cast<Thermometer*>(found)) return {thermometer->caption()};
  if (auto* toggle = qobject_cast<ToggleSwitch*>(found)) return {toggle->text()};
  if (auto* list = qobject_cast<QComboBox*>(found)) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
  }
  return {QStringLiteral("<no widget %1>").arg(name)};
}

void LanguagesTest::everyRowShowsInItsWidgetInEveryLanguage() {
  Fixture f("ver_2");
  auto* window = f.window.get();
  // Rows shown as a widget's one text, by the window name of the widget.
  const std::vector<std::pair<std::size_t, QStringList>> plain{
      {23, {"BATERY_vpp"}}, {25, {"Label4"}}, {26, {"aaa"}}, {27, {"GroupBox4"}}, {28, {"Zaplon_panel"}},
      {29, {"GroupBox8"}}, {30, {"TempWoda"}}, {31, {"TempGaz"}}, {32, {"GroupBox5"}}, {33, {"Polacz_switch"}},
      {34, {"TabSheet1"}}, {35, {"GroupBox25"}}, {36, {"Label35"}}, {37, {"Label36"}}, {38, {"Label37"}},
      {39, {"Label38"}}, {40, {"Label39"}}, {41, {"Label40"}}, {57, {"TabSheet2"}}, {58, {"GroupBox12"}},
      {59, {"GroupBox15"}}, {60, {"GroupBox19"}}, {61, {"Label20"}}, {62, {"Label21"}}, {63, {"Label22"}},
      {64, {"GroupBox14"}}, {65, {"P_pracy_changer_caption"}}, {66, {"TabSheet3"}}, {67, {"Label28"}},
      {68, {"TabSheet4"}}, {79, {"BitBtn1", "BitBtn1a"}}, {80, {"BitBtn2", "BitBtn2a"}}, {81, {"Label19"}},
      {82, {"Label18"}}, {83, {"TabSheet7"}}, {84, {"OSC_PETROL_LPG"}}, {85, {"TEMP_LPG_RED"}}, {86, {"TabSheet8"}},
      {87, {"Label5"}}, {88, {"Label6", "Label3"}}, {89, {"TabSheet9"}}, {90, {"GroupBox17"}}, {91, {"Label24"}},
      {92, {"T_zwloki_changer_name"}}, {93, {"GroupBox13"}}, {94, {"Temp_LPG_changer_name"}},
      {95, {"T_przel_to_LPG_name"}}, {96, {"T_CYL_seqence_name"}}, {97, {"GroupBox18"}}, {98, {"Label16"}},
      {99, {"Label17"}}, {105, {"Pliki1"}}, {106, {"Odczyt1"}}, {107, {"Zapis1"}}, {108, {"PortCOM"}},
      {109, {"polacz"}}, {110, {"rozlacz1"}}, {111, {"Jazyk"}}, {112, {"Label34"}}, {113, {"GroupBox6"}},
      {114, {"TabSheet5"}}, {115, {"TabSheet12"}}, {116, {"Button_start"}}, {117, {"Button_stop"}},
      {118, {"Panel_korekta"}}, {119, {"TabSheet10"}}, {121, {"Data_pierwsza_adapt_Label"}},
      {122, {"Data_ostatnia_adapt_Label"}}, {123, {"Korekcja_box"}}, {124, {"Praca_na_gazie_Box"}},
      {125, {"Praca_na_benzynie_Box"}}, {126, {"Do_przegladu_Box"}}, {127, {"Za_godz_Label"}},
      {128, {"Za_km_Label"}}, {129, {"Ustaw_przeglad_Button"}}, {130, {"km_Label"}}, {135, {"godz_Label"}},
      {139, {"TAVU_Linl_label"}}, {140, {"TAVU_Linl_new_label"}}, {142, {"Label23"}}, {144, {"Label45"}}};
  // Rows shown as list items, first row first.
  const std::vector<std::pair<std::size_t, QString>> lists{
      {42, "Sel_cyl"}, {47, "Sel_Typ_wtrysku_Petrol"}, {48, "Sel_Impuls"}, {55, "ComboBox17"}};

  const tavu::LanguageTable table;
  for (std::size_t c = 1; c <= 8; ++c) {
    const char* language = kLanguages[c - 1];
    QVERIFY(f.tool->languages().Check_jazyk(language));
    window->refresh();
    const auto text = [&](std::size_t row) { return QString::fromStdString(table.Cell(row, c)); };
    for (const auto& [row, names] : plain)
      for (const QString& name : names)
        QVERIFY2(Shown(window, name) == QStringList{text(row)},
                 qPrintable(QStringLiteral("%1, row %2, %3: %4").arg(language).arg(row).arg(name, Shown(window, name).join('|'))));
    for (const auto& [first, name] : lists) {
      const QStringList items = Shown(window, name);
      for (int i = 0; i < items.size(); ++i) QCOMPARE(items[i], text(first + static_cast<std::size_t>(i)));
    }
    QCOMPARE(window->findChild<LedBar*>(QStringLiteral("Skala_PB_time"))->secondCaption(), text(24));
    auto* chart = window->findChild<MapChartView*>(QStringLiteral("Chart1"));
    QVERIFY(chart);
    const auto axes = chart->chart()->axes(Qt::Vertical);
    QVERIFY(!axes.isEmpty());
    QCOMPARE(axes.front()->titleText(), text(69));
    // The series carry this language's titles and no other.
    QStringList titles, names;
    for (std::size_t row = 71; row <= 78; ++row) titles << text(row);
    titles << text(tavu::lang_row::kProposalSeries) << text(tavu::lang_row::kProposalChangedSeries);
    for (const auto* series : chart->chart()->series()) names << series->name();
    for (std::size_t i = 0; i < tavu::window::Chart::kSeries; ++i)
      if (const auto* moving = chart->movingOf(i)) names << moving->title();  // the operating point's cross
    for (const QString& title : titles) QVERIFY2(names.contains(title), qPrintable(title));
    for (const QString& name : names) QVERIFY2(titles.contains(name), qPrintable(name));
    QCOMPARE(window->findChild<QWidget*>(QStringLiteral("PaintBox1"))->toolTip(), text(70));
    QCOMPARE(window->findChild<QWidget*>(QStringLiteral("Kasuj_alarm_BitBtn"))->toolTip(), text(136));
    QCOMPARE(window->findChild<QPlainTextEdit*>(QStringLiteral("Help_Memo"))->toPlainText(), text(138));
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("StatusBar1_panel1"))->text().startsWith(text(120)));
    QVERIFY(window->findChild<QProgressBar*>(QStringLiteral("gaz_na_benzyna"))->format().endsWith("% " + text(31)));
  }
}

QTEST_MAIN(LanguagesTest)
#include "languages_test.moc"
