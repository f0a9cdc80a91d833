// The log viewer's window over a recording made from the simulated controller:
// opened from the file menu; a click puts the cursor where it lands, a drag
// with the left button selects a span, with the right button zooms to it, the
// wheel zooms, the keys move the cursor and bring back the whole recording, and
// the value table and the plots' accessible description follow; the choice of
// plots is remembered; the spreadsheet export read back by LibreOffice gives
// the recording's numbers as numbers; pictures in Polish and Thai.
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "core/controller/live_recording.h"
#include "core/viewer/viewer_rows.h"
#include "sim_window.h"
#include "ui/viewer/live_charts_window.h"
#include "ui/viewer/log_viewer_window.h"
#include "ui/viewer/plot_stack.h"

using namespace tavu;

namespace {

// The fields of a CSV line as LibreOffice writes it, with whether each was quoted.
std::vector<std::pair<QString, bool>> CsvFields(const QString& line) {
  // Walks the line one character at a time, tracking whether it is inside quotes. A doubled quote
  // inside quotes gives one literal quote, and a comma outside quotes ends a field. For example,
  // "a""b",12 gives ("a"b", quoted) and ("12", not quoted). A line with no comma gives one field,
  // and an empty line gives one empty, unquoted field.
  std::vector<std::pair<QString, bool>> fields;
  QString field;
  bool quoted = false, inQuotes = false;
  for (int i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (inQuotes) {
      // Two quotes in a row inside a quoted field stand for one quote character, so the second one
      // is skipped as well.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        // Characters after the closing quote and before the next comma are added to the same
        // field, which stays marked as quoted.
        inQuotes = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      // The quoted mark lasts until the comma that ends the field, so a field with a quote
      // anywhere in it counts as a text cell.
      inQuotes = quoted = true;
    } else if (c == ',') {
      fields.emplace_back(field, quoted);
      field.clear();
      quoted = false;
    } else {
      field += c;
    }
  }
  // The field after the last comma is only stored here, so a trailing comma gives an empty last
  // field.
  fields.emplace_back(field, quoted);
  return fields;
}

}  // namespace

// All tests share one recording: initTestCase drives the simulator once, and each later test
// copies the resulting CSV text into its own virtual files.
class LogViewerTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void eventsReachTheViewAndTheTableFollows();
  void theChoiceOfPlotsIsRemembered();
  void spreadsheetReadBackByLibreOfficeHoldsTheNumbers();
  void picturesInPolishAndThai();
  void liveChartsFollowPauseByTheirButtonAndByAZoom();
  void theButtonsKeysWorkWhateverTheirTexts();

 private:
  // Records a drive of about 90 s from the simulated controller, then disconnects.
  void record(testing::SimWindow& demo);
  // Returns nullptr on any failed step, so the caller's QVERIFY stops the test at that point.
  ui::LogViewerWindow* openFromTheMenu(testing::SimWindow& demo);
  // Empty until the first record call fills it with the bytes of the finished recording.
  std::string recordingText_;
};

// This demo only makes the recording. The windows the tests use are built later, each from its own
// SimWindow.
void LogViewerTest::initTestCase() {
  testing::SimWindow demo;
  record(demo);
}

void LogViewerTest::record(testing::SimWindow& demo) {
  // Done before the early return as well, so every SimWindow passed in has its clock running with
  // its scheduler, whether it records or reuses the recording.
  demo.vp.clock.runWith(demo.vp.scheduler);
  // Later calls write the saved text under the same path in this demo's virtual files, without
  // connecting or running the engine.
  if (!recordingText_.empty()) {
    demo.vp.files.files["/rec/drive.csv"] = Bytes(recordingText_.begin(), recordingText_.end());
    return;
  }
  QVERIFY(demo.Connect());
  // Queued as the answer to the file dialog that the first Nagrywanie1Click asks.
  demo.vp.dialogs.files.push_back("/rec/drive.csv");
  demo.tool.recorder().Nagrywanie1Click();
  // Waits up to 120000 virtual ms for the fuel switch to turn on. The recording therefore covers
  // the start on petrol and then the switch to gas.
  QVERIFY(demo.vp.scheduler.advanceUntil([&] { return demo.tool.model().paliwo_Switch.on; }, 120000));
  // The fault is on for 10 s, followed by 20 s without it, so the recording holds a stretch with
  // current errors and a clean stretch after it.
  demo.controller.options().engineFault = sim::EngineFault::CurrentErrors;
  demo.vp.scheduler.advance(10000);
  demo.controller.options().engineFault = sim::EngineFault::None;
  demo.vp.scheduler.advance(20000);
  // The second click stops the recording. The file is read only after this, and at() requires that
  // it was written.
  demo.tool.recorder().Nagrywanie1Click();
  demo.tool.session().rozlacz1Click();
  const Bytes& bytes = demo.vp.files.files.at("/rec/drive.csv");
  recordingText_.assign(bytes.begin(), bytes.end());
}

// Records first, or copies the saved recording, so that /rec/drive.csv exists before the menu item
// asks for a file.
ui::LogViewerWindow* LogViewerTest::openFromTheMenu(testing::SimWindow& demo) {
  record(demo);
  if (!demo.Show()) return nullptr;
  demo.vp.dialogs.files.push_back("/rec/drive.csv");
  auto* item = demo.window.findChild<QAction*>(QStringLiteral("Przegladaj1"));
  // The Polish text check relies on the window starting in Polish. It also makes the test fail if
  // the item's text changes.
  if (item == nullptr || item->text() != QStringLiteral("Przeglądaj nagranie…")) return nullptr;
  item->trigger();
  // The viewer is looked up among the main window's children once the item has been triggered.
  auto* window = demo.window.findChild<ui::LogViewerWindow*>();
  if (window == nullptr || !QTest::qWaitForWindowExposed(window)) return nullptr;
  return window;
}

void LogViewerTest::eventsReachTheViewAndTheTableFollows() {
  testing::SimWindow demo;
  auto* window = openFromTheMenu(demo);
  QVERIFY(window);
  auto& view = demo.tool.logViewer().view();
  auto* plots = window->plots();
  auto* table = window->findChild<QTableWidget*>(QStringLiteral("Przegladaj_wartosci"));
  QVERIFY(table);
  const auto& data = demo.tool.logViewer().data();
  // More than 150 rows leaves room for the cursor steps and row arithmetic below.
  QVERIFY(data.rows() > 150);
  const QRect area = plots->plotArea();
  // The viewer opens on the whole recording, from its first time to its last.
  QCOMPARE(view.from(), data.times.front());
  QCOMPARE(view.to(), data.times.back());
  // Rows of the table: the time, then the default plots' values.
  QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Obroty silnika"));

  // A click puts the cursor at the row nearest that moment.
  const QPoint at(area.left() + area.width() / 3, area.center().y());
  // The click lands a third of the way across the plot area, so the cursor moves and the Shift
  // step below has rows to spare.
  QTest::mouseClick(plots, Qt::LeftButton, Qt::NoModifier, at);
  QVERIFY(view.cursor().has_value());
  const std::size_t row = *view.cursor();
  const std::int64_t t = plots->timeAt(at.x());
  QVERIFY(std::llabs(data.times[row] - t) <= 240);
  // Column 1 holds the values at the cursor: row 0 holds the time and row 1 the first plot's
  // value.
  QCOMPARE(table->item(1, 1)->text(), QString::fromStdString(view.ValueAt(0, row)));
  QCOMPARE(table->item(0, 1)->text(), QString::fromStdString(view.TimeText(data.times[row])));
  QVERIFY(plots->accessibleDescription().contains(table->item(1, 1)->text()));

  // The arrow keys move it a row, Shift ten.
  QTest::keyClick(plots, Qt::Key_Right);
  // Right moves one row and Shift+Left moves ten back. For example, a cursor at row 50 goes to 51
  // and then to 41, which is row − 9.
  QCOMPARE(*view.cursor(), row + 1);
  QTest::keyClick(plots, Qt::Key_Left, Qt::ShiftModifier);
  QCOMPARE(*view.cursor(), row - 9);

  // A drag with the left button selects; the table shows the span's statistics.
  const int x0 = area.left() + area.width() / 4, x1 = area.left() + area.width() / 2;
  QTest::mousePress(plots, Qt::LeftButton, Qt::NoModifier, QPoint(x0, area.center().y()));
  // An intermediate move makes the drag pass through points between the press and the release.
  QTest::mouseMove(plots, QPoint((x0 + x1) / 2, area.center().y()));
  QTest::mouseMove(plots, QPoint(x1, area.center().y()));
  QTest::mouseRelease(plots, Qt::LeftButton, Qt::NoModifier, QPoint(x1, area.center().y()));
  QVERIFY(view.selection().has_value());
  // The selection ends are the exact times under the press and release pixels, not snapped to
  // rows.
  QCOMPARE(view.selection()->first, plots->timeAt(x0));
  QCOMPARE(view.selection()->second, plots->timeAt(x1));
  QVERIFY(!table->item(1, 2)->text().isEmpty());
  // Column 2 shows statistics of the span. Its row 1 must equal the minimum that the view computes
  // for that row.
  QCOMPARE(table->item(1, 2)->text(), QString::fromStdString(view.Table()[1].minimum));
  auto* zoom = window->findChild<QPushButton*>(QStringLiteral("Przegladaj_powieksz"));
  QVERIFY(zoom && zoom->isEnabled());

  // Enter zooms to it; Home brings back the whole recording.
  const auto selection = *view.selection();
  // Return zooms to the current selection. Home below restores the range of the whole recording.
  QTest::keyClick(plots, Qt::Key_Return);
  QCOMPARE(view.from(), selection.first);
  QCOMPARE(view.to(), selection.second);
  QTest::keyClick(plots, Qt::Key_Home);
  QCOMPARE(view.from(), data.times.front());
  QCOMPARE(view.to(), data.times.back());

  // A drag with the right button zooms to the span straight away.
  QTest::mousePress(plots, Qt::RightButton, Qt::NoModifier, QPoint(x0, area.center().y()));
  QTest::mouseMove(plots, QPoint(x1, area.center().y()));
  QTest::mouseRelease(plots, Qt::RightButton, Qt::NoModifier, QPoint(x1, area.center().y()));
  // The pixels are the same as in the left drag, and Home restored the same mapping, so the zoom
  // starts within 1 of the earlier selection.
  const std::int64_t zoomedFrom = view.from();
  QVERIFY(std::llabs(zoomedFrom - selection.first) <= 1);
  QVERIFY(view.to() - view.from() < data.times.back() - data.times.front());

  // The wheel zooms in around the pointer, which stays over the same moment.
  QTest::keyClick(plots, Qt::Key_Home);
  // The wheel event is sent at the middle of the plot area, after Home has restored the full
  // range.
  const QPoint wheelAt(area.left() + area.width() / 2, area.center().y());
  const std::int64_t under = plots->timeAt(wheelAt.x());
  // An angle delta of 120 is one standard wheel notch forward. It is sent with no buttons and no
  // modifiers.
  QWheelEvent wheel(wheelAt, plots->mapToGlobal(wheelAt), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(plots, &wheel);
  QVERIFY(view.to() - view.from() < data.times.back() - data.times.front());
  // The time under the pointer moves by at most 2, which shows the zoom is anchored at the
  // pointer.
  QVERIFY(std::llabs(plots->timeAt(wheelAt.x()) - under) <= 2);

  // Escape clears the selection; the export of a span and the zoom to it are greyed.
  QTest::keyClick(plots, Qt::Key_Escape);
  // After Escape there is no span left, so both the zoom button and the span export button must be
  // disabled.
  QVERIFY(!view.selection().has_value());
  QVERIFY(!zoom->isEnabled());
  QVERIFY(!window->findChild<QPushButton*>(QStringLiteral("Przegladaj_eksport_zaznaczenia"))->isEnabled());
}

void LogViewerTest::theChoiceOfPlotsIsRemembered() {
  testing::SimWindow demo;
  auto* window = openFromTheMenu(demo);
  QVERIFY(window);
  auto* choose = window->findChild<QPushButton*>(QStringLiteral("Przegladaj_wybierz"));
  QVERIFY(choose);
  // The dialog: battery voltage into plot 1, beside the engine speed; then closed.
  QTimer::singleShot(0, [&] {
    auto* dialog = window->findChild<QDialog*>(QStringLiteral("Wybor_wartosci"));
    QVERIFY(dialog);
    auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("Wybor_wartosci_tabela"));
    QVERIFY(table);
    // Every row is scanned, but only the battery-voltage row has its choice changed.
    for (int r = 0; r < table->rowCount(); ++r) {
      if (table->item(r, 0)->text() != QStringLiteral("Napięcie akumulatora [V]")) continue;
      auto* box = qobject_cast<QComboBox*>(table->cellWidget(r, 1));
      box->setFocus();
      QTest::keyClick(box, Qt::Key_Down);  // "Wykres 1"
    }
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Wybor_wartosci_zamknij")), Qt::LeftButton);
  });
  QTest::mouseClick(choose, Qt::LeftButton);
  // Plot 1 now holds the engine speed followed by the battery voltage.
  const auto keys = demo.tool.logViewer().view().PlotKeys();
  QCOMPARE(keys.front(), (std::vector<std::string>{"rpm", "battery [V]"}));
  // The choice must be written to the virtual settings, and decoding it must give back the same
  // keys.
  const auto stored = demo.vp.settings.read(viewer::kSettingsGroup, viewer::kPlotsKey);
  QVERIFY(stored.has_value());
  QCOMPARE(viewer::DecodePlots(*stored), keys);
  // The next viewer (the next start) begins with it.
  Tool again(demo.vp.with(demo.port));
  // A new Tool on the same virtual platform reads those settings when it opens the file.
  QVERIFY(again.logViewer().Open("/rec/drive.csv"));
  QCOMPARE(again.logViewer().view().PlotKeys(), keys);
}

void LogViewerTest::spreadsheetReadBackByLibreOfficeHoldsTheNumbers() {
  // The test fails, rather than being skipped, when soffice is not on the PATH.
  QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty(),
           "LibreOffice (soffice) is not installed: scripts/install-deps installs it");
  testing::SimWindow demo;
  auto* window = openFromTheMenu(demo);
  QVERIFY(window);
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString xlsx = dir.filePath(QStringLiteral("drive"));  // the extension is added
  demo.vp.dialogs.files.push_back(xlsx.toStdString());
  QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Przegladaj_eksport")), Qt::LeftButton);
  // No message box was shown, so the export reported no error.
  QVERIFY(demo.vp.dialogs.messages.empty());
  QVERIFY(QFile::exists(xlsx + QStringLiteral(".xlsx")));
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);  // no temporary file left

  // LibreOffice, headless: text cells quoted, numbers not.
  QProcess office;
  office.setWorkingDirectory(dir.path());
  // The LibreOffice profile is kept inside the temporary directory, so the run neither uses nor
  // changes the user's own profile.
  office.start(QStringLiteral("soffice"),
               {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,true"),
                QStringLiteral("--outdir"), dir.path(), xlsx + QStringLiteral(".xlsx")});
  QVERIFY2(office.waitForFinished(170000), "LibreOffice did not finish");
  QFile csv(dir.filePath(QStringLiteral("drive.csv")));
  // If the CSV file is missing, the failure message is soffice's standard error output.
  QVERIFY2(csv.open(QIODevice::ReadOnly), qPrintable(QString::fromUtf8(office.readAllStandardError())));
  // Empty parts are dropped, so the final newline adds no empty line. The trimmed() calls below
  // remove any carriage returns.
  const QStringList lines = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\n"), Qt::SkipEmptyParts);

  // The recording's own rows, with the CSV reader of the recording.
  std::vector<CsvRecord> records = ReadCsv(recordingText_);
  // Past the `#` records of what it was made with, and the header.
  const auto headerRow = std::find_if(records.begin(), records.end(), [](const CsvRecord& r) {
    // The header row is the record whose first field is the first header name. The records before
    // it are skipped.
    return r.fields.front() == live_recording::HeaderNames()[0];
  });
  QVERIFY(headerRow != records.end());
  // Everything up to and including the header is removed, leaving only data rows, one per line of
  // the sheet after its header.
  records.erase(records.begin(), headerRow + 1);
  QCOMPARE(lines.size(), static_cast<qsizetype>(records.size()) + 1);
  const auto header = CsvFields(lines[0].trimmed());
  const auto& names = live_recording::HeaderNames();
  // Each value column of the sheet by the file's column it came from.
  const auto& data = demo.tool.logViewer().data();
  std::vector<std::pair<std::size_t, std::size_t>> columns;  // sheet column, file column
  for (std::size_t c = 0; c < data.channels.size(); ++c) {
    const auto file = std::find(names.begin(), names.end(), data.channels[c].key) - names.begin();
    // Channel c is in sheet column c + 2, since two columns come before the channels. Its file
    // column is found by matching its key against the header names.
    columns.emplace_back(c + 2, static_cast<std::size_t>(file));
    QCOMPARE(header[c + 2].first, QString::fromStdString(demo.tool.logViewer().view().LabelWithUnit(c)));
    // Header cells must come back quoted, that is, as texts.
    QVERIFY(header[c + 2].second);
  }
  QCOMPARE(header[2].first, QStringLiteral("Obroty silnika [rpm]"));
  std::size_t numbers = 0;
  for (std::size_t r = 0; r < records.size(); ++r) {
    const auto fields = CsvFields(lines[static_cast<qsizetype>(r) + 1].trimmed());
    const auto& original = records[r].fields;
    QCOMPARE(fields[0].first, QString::fromStdString(original[0]));  // the time as the recording has it
    for (const auto& [sheet, file] : columns) {
      const QString want = QString::fromStdString(original[file]);
      // The fuel column holds words, so it must come back quoted and unchanged.
      if (names[file] == "fuel") {
        QCOMPARE(fields[sheet].first, want);
        QVERIFY(fields[sheet].second);  // a text
        continue;
      }
      // An empty cell in the recording stays empty in the sheet.
      if (want.isEmpty()) {
        QVERIFY(fields[sheet].first.isEmpty());
        continue;
      }
      QVERIFY2(!fields[sheet].second, qPrintable(fields[sheet].first));  // a number, not a text
      // The values are compared as numbers, so different formatting of the same value, such as
      // 1.50 against 1.5, still matches.
      QCOMPARE(fields[sheet].first.toDouble(), want.toDouble());
      ++numbers;
    }
  }
  // On average more than ten cells per row must have been checked as numbers, so the test cannot
  // pass on a sheet that is mostly empty.
  QVERIFY(numbers > records.size() * 10);
}

void LogViewerTest::picturesInPolishAndThai() {
  testing::SimWindow demo;
  auto* window = openFromTheMenu(demo);
  QVERIFY(window);
  auto& view = demo.tool.logViewer().view();
  const auto& data = demo.tool.logViewer().data();
  // A fixed size keeps the pictures of both languages comparable.
  window->resize(1200, 760);
  // The cursor is placed at the middle row and the selection covers the middle third, so each
  // picture shows both.
  view.SetCursorAt(data.times[data.rows() / 2]);
  view.Select(data.times[data.rows() / 3], data.times[2 * data.rows() / 3]);
  for (const auto& [item, suffix] : {std::pair{"PolskiPL", "pl"}, std::pair{"Thai", "th"}}) {
    demo.tool.languages().Check_jazyk(item);
    demo.window.refresh();
    QCoreApplication::processEvents();
    // The title text before " — " must follow the current language.
    QCOMPARE(window->windowTitle().section(QStringLiteral(" — "), 0, 0),
             QString::fromStdString(demo.tool.texts().Text(viewer::row::kViewerTitle)));
    QVERIFY(window->grab().save(QStringLiteral(TAVU_UI_SHOT_DIR "/log_viewer_%1.png").arg(QLatin1String(suffix))));
  }
}

void LogViewerTest::liveChartsFollowPauseByTheirButtonAndByAZoom() {
  testing::SimWindow demo;
  QVERIFY(demo.Show());
  // Live data only comes in while the clock runs with the scheduler. It then runs for 30 s before
  // the charts open.
  demo.vp.clock.runWith(demo.vp.scheduler);
  QVERIFY(demo.Connect());
  demo.vp.scheduler.advance(30000);
  auto* item = demo.window.findChild<QAction*>(QStringLiteral("Wykresy1"));
  QVERIFY(item);
  QCOMPARE(item->text(), QStringLiteral("Wykresy na żywo"));
  item->trigger();
  auto* window = demo.window.findChild<ui::LiveChartsWindow*>();
  QVERIFY(window && QTest::qWaitForWindowExposed(window));
  auto& charts = demo.tool.liveCharts();
  auto* pause = window->findChild<QPushButton*>(QStringLiteral("Wykresy_pauza"));
  auto* span = window->findChild<QComboBox*>(QStringLiteral("Wykresy_zakres"));
  QVERIFY(pause && span);
  QCOMPARE(pause->text(), QStringLiteral("Pauza"));
  QCOMPARE(span->currentText(), QStringLiteral("Ostatnie 5 min"));
  // The span list by its keys: the last minute.
  span->setFocus();
  // Up moves the list one item back from "Ostatnie 5 min", to the one-minute span.
  QTest::keyClick(span, Qt::Key_Up);
  QCOMPARE(charts.minutes(), 1);
  // 70 s of data is more than the one-minute span, so the view is a full 60000 ms wide and ends at
  // the newest sample.
  demo.vp.scheduler.advance(70000);
  QCOMPARE(charts.view().to() - charts.view().from(), std::int64_t{60000});
  QCOMPARE(charts.view().to(), charts.data().times.back());

  // The pause button stops the view; the button then offers to resume.
  QTest::mouseClick(pause, Qt::LeftButton);
  QVERIFY(charts.paused());
  QCOMPARE(pause->text(), QStringLiteral("Wznów"));
  // While the charts are paused, 5 more seconds of data leave the end of the view where it was.
  const std::int64_t to = charts.view().to();
  demo.vp.scheduler.advance(5000);
  QCOMPARE(charts.view().to(), to);
  QTest::mouseClick(pause, Qt::LeftButton);
  // One second after resuming, a new sample has arrived, and the view ends at the newest one
  // again.
  demo.vp.scheduler.advance(1000);
  QVERIFY(!charts.paused());
  QCOMPARE(charts.view().to(), charts.data().times.back());

  // A zoom on the plots pauses by itself, so what is looked at stays put.
  auto* plots = window->plots();
  plots->setFocus();
  // Plus zooms in on the plots. That pauses the charts by itself and narrows the view below the
  // one-minute span.
  QTest::keyClick(plots, Qt::Key_Plus);
  QVERIFY(charts.paused());
  QVERIFY(charts.view().to() - charts.view().from() < 60000);
  QVERIFY(window->grab().save(QStringLiteral(TAVU_UI_SHOT_DIR "/live_charts_pl.png")));
}

void LogViewerTest::theButtonsKeysWorkWhateverTheirTexts() {
  testing::SimWindow demo;
  auto* viewer = openFromTheMenu(demo);
  QVERIFY(viewer);
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  auto& view = demo.tool.logViewer().view();
  const auto& data = demo.tool.logViewer().data();
  auto& dialogs = demo.vp.dialogs;
  int asked = 0;
  // Counts each time the virtual dialogs are asked for an answer. Ctrl+O should raise the count to
  // exactly 1.
  dialogs.whileAsking = [&] { ++asked; };
  // The dialog the key opens, closed as soon as it shows.
  QString opened;
  const auto closeDialog = [&](QWidget* window) {
    // The timer uses the window as its context, so it is dropped if the window goes. It records
    // the dialog's name and rejects the dialog only if the dialog is visible.
    QTimer::singleShot(0, window, [&opened, window] {
      if (auto* dialog = window->findChild<QDialog*>(QStringLiteral("Wybor_wartosci")); dialog && dialog->isVisible()) {
        opened = dialog->objectName();
        dialog->reject();
      }
    });
  };
  // Checks for the file the exporter wrote, with the extension it adds, in the temporary
  // directory.
  const auto exported = [&](const char* name) { return QFile::exists(dir.filePath(QString::fromLatin1(name))); };

  viewer->activateWindow();
  // The key sequences are sent to the viewer, so it must be the active window first.
  QVERIFY(QTest::qWaitForWindowActive(viewer));
  // Each entry names a key, prepares what it needs in before(), and checks its effect afterwards
  // in done().
  struct Key {
    const char* what;
    QKeySequence key;
    std::function<void()> before;
    std::function<bool()> done;
  };
  const Key keys[] = {
      {"Ctrl+O asks for a recording", QKeySequence::Open, [] {}, [&] { return asked == 1; }},
      {"Ctrl+Shift+E without a selection does nothing", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), [] {},
       [&] { return asked == 0; }},
      {"Ctrl+E exports the recording", QKeySequence(Qt::CTRL | Qt::Key_E),
       [&] { dialogs.files.push_back(dir.filePath(QStringLiteral("all")).toStdString()); },
       [&] { return exported("all.xlsx"); }},
      {"Ctrl+Shift+E exports the selection", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
       [&] {
         // Ctrl+Shift+E only exports a selection. The refresh lets the viewer take in the new
         // selection before the key is sent.
         view.Select(data.times[data.rows() / 3], data.times[data.rows() / 2]);
         viewer->refresh();
         dialogs.files.push_back(dir.filePath(QStringLiteral("span")).toStdString());
       },
       [&] { return exported("span.xlsx"); }},
      {"Ctrl+Shift+S saves the plots' picture", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
       [&] { dialogs.files.push_back(dir.filePath(QStringLiteral("plots")).toStdString()); },
       [&] { return exported("plots.png"); }},
      {"Ctrl+L opens the choice of values", QKeySequence(Qt::CTRL | Qt::Key_L), [&] { closeDialog(viewer); },
       [&] { return opened == QStringLiteral("Wybor_wartosci"); }},
      {"Ctrl+R shows the cursor's moment in the replay", QKeySequence(Qt::CTRL | Qt::Key_R),
       [&] {
         view.SetCursorAt(data.times[data.rows() / 2]);
         viewer->refresh();
       },
       [&] { return demo.tool.replay().active(); }},
  };
  // The same keys are tried in two languages, so the shortcuts must not depend on the buttons'
  // translated texts.
  for (const char* language : {"PolskiPL", "AngielskiGB"}) {
    QVERIFY(demo.tool.languages().Check_jazyk(language));
    demo.window.refresh();
    viewer->refresh();
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    for (const Key& k : keys) {
      asked = 0;
      opened.clear();
      // removeRecursively deletes the directory itself, so mkpath recreates it empty and files
      // from earlier keys cannot satisfy later checks.
      QDir(dir.path()).removeRecursively();
      QVERIFY(QDir().mkpath(dir.path()));
      // Clearing the selection before every key is what lets the entry without a selection expect
      // no dialog.
      view.ClearSelection();
      k.before();
      viewer->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(viewer));
      QTest::keySequence(viewer, k.key);
      QVERIFY2(k.done(), qPrintable(QStringLiteral("%1 (%2)").arg(QLatin1String(k.what), QLatin1String(language))));
      QVERIFY2(dialogs.messages.empty(), k.what);
      // Ending the replay leaves nothing active, so Ctrl+R must start a replay again in the next
      // language.
      if (demo.tool.replay().active()) demo.tool.replay().End();
    }
  }

  // The live charts: Space pauses and resumes, Ctrl+L opens the choice of values.
  QVERIFY(demo.Connect());
  // Five seconds of live data come in before the live charts are opened.
  demo.vp.scheduler.advance(5000);
  demo.window.findChild<QAction*>(QStringLiteral("Wykresy1"))->trigger();
  auto* live = demo.window.findChild<ui::LiveChartsWindow*>();
  QVERIFY(live && QTest::qWaitForWindowExposed(live));
  live->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(live));
  auto& charts = demo.tool.liveCharts();
  QVERIFY(!charts.paused());
  // Space toggles the pause: once to pause, once more to resume.
  QTest::keyClick(live, Qt::Key_Space);
  QVERIFY(charts.paused());
  QTest::keyClick(live, Qt::Key_Space);
  QVERIFY(!charts.paused());
  opened.clear();
  // The dialog closer is queued before Ctrl+L, so the dialog is closed as soon as it shows.
  closeDialog(live);
  QTest::keyClick(live, Qt::Key_L, Qt::ControlModifier);
  QCOMPARE(opened, QStringLiteral("Wybor_wartosci"));
}

QTEST_MAIN(LogViewerTest)
#include "log_viewer_test.moc"
