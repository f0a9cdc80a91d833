// The service report over the simulated controller in virtual time: made from
// the file menu through its form and print preview, and printed to PDF files
// that poppler's tools read back: every setting the window shows and every
// error line is in the text, the fonts are embedded, one to three A4 pages.
// The PDFs are kept beside the test, with pictures of their pages, for a look by eye.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include "core/controller/setting_controls.h"
#include "core/report/service_report.h"
#include "ui/report/report_document.h"
#include "ui/report/report_form.h"
#include "sim_window.h"

using namespace tavu;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Runs a poppler tool; its standard output.
QString Run(const QString& tool, const QStringList& arguments) {
  const QString program = QStandardPaths::findExecutable(tool);
  if (program.isEmpty()) return QStringLiteral("<%1 is missing: install poppler-utils>").arg(tool);
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000)) return QStringLiteral("<%1 did not finish>").arg(tool);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Runs of white space made one space, so a value broken over two lines still reads as one;
// ligatures the font drew ("ﬁ") as their letters.
QString Flat(const QString& text) { return text.normalized(QString::NormalizationForm_KC).simplified(); }

// Thai as poppler reads it back: the font draws some vowel and tone marks with
// glyphs of their own, which text extraction drops, moves or reads as private
// use characters (the page shows them). Compared without them and without spaces.
QString ThaiSkeleton(const QString& text) {
  QString out;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (c.isSpace() || u == 0x0E31 || (u >= 0x0E34 && u <= 0x0E3A) || (u >= 0x0E47 && u <= 0x0E4E) ||
        (u >= 0xE000 && u <= 0xF8FF))
      continue;
    out += c;
  }
  return out;
}

}  // namespace

class ReportTest : public QObject {
  Q_OBJECT
 private slots:
  void menuFormAndPreview();
  void pdfHoldsEverySettingAndErrorInEachLanguage();
  void reportNeedsAController();
};

// The fitter's way: the menu item, the form (the workshop remembered), the preview.
void ReportTest::menuFormAndPreview() {
  testing::SimWindow demo;
  QVERIFY(demo.Show());
  auto* item = demo.window.findChild<QAction*>(QString::fromLatin1(report::kMenuItem));
  QVERIFY(item);
  QVERIFY(!item->isVisible());  // shown with a controller connected
  QVERIFY(demo.Connect());
  demo.vp.scheduler.advance(3000);
  demo.window.refresh();
  QVERIFY(item->isVisible() && item->isEnabled());
  QCOMPARE(item->text(), QStringLiteral("Raport serwisowy…"));
  demo.vp.settings.values["Report/Workshop"] = "Auto-Gaz Kraków";

  bool formSeen = false, previewSeen = false;
  QString workshopShown, customerName;
  // The form and the preview are modal: each is handled as it comes up.
  QTimer watch;
  watch.setInterval(20);
  connect(&watch, &QTimer::timeout, this, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* form = qobject_cast<ui::ReportFormDialog*>(modal); form && !formSeen) {
      formSeen = true;
      workshopShown = form->findChild<QLineEdit*>(QStringLiteral("Raport_warsztat"))->text();
      auto* customer = form->findChild<QLineEdit*>(QStringLiteral("Raport_klient"));
      customerName = customer->accessibleName();
      form->grab().save(QStringLiteral(TAVU_UI_SHOT_DIR "/report_form.png"));
      QTest::keyClicks(customer, QStringLiteral("Jan Kowalski"));
      QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("Raport_monter")), QStringLiteral("Piotr"));
      QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Raport_podglad_button")), Qt::LeftButton);
    } else if (auto* preview = qobject_cast<QPrintPreviewDialog*>(modal)) {
      previewSeen = preview->windowTitle() == QStringLiteral("Raport serwisowy");
      preview->reject();
    }
  });
  auto* menu = demo.window.findChild<QMenu*>(QStringLiteral("Pliki1"));
  menu->popup(QPoint(0, 0));
  QVERIFY(QTest::qWaitForWindowExposed(menu));
  watch.start();
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
  watch.stop();
  QCOMPARE(customerName, QStringLiteral("Klient"));
  QVERIFY(formSeen);
  QCOMPARE(workshopShown, QStringLiteral("Auto-Gaz Kraków"));
  QVERIFY(previewSeen);
  // The fitter is remembered for the next report; the customer is not.
  QCOMPARE(demo.vp.settings.values["Report/Fitter"], std::string("Piotr"));
  QCOMPARE(demo.vp.settings.values.count("Report/Customer"), std::size_t{0});
  QVERIFY(demo.vp.dialogs.messages.empty());
}

void ReportTest::pdfHoldsEverySettingAndErrorInEachLanguage() {
  for (const char* language : {"PolskiPL", "Russian", "Thai"}) {
    const QString name = QString::fromLatin1(language);
    testing::SimWindow demo;
    QVERIFY(sim::ParseFault("current-errors", demo.controller.options()));
    QVERIFY(demo.Connect());
    // Long enough for the learned curves to be swept and the errors to show.
    demo.vp.scheduler.advance(120000);
    QVERIFY(demo.tool.languages().Check_jazyk(language));

    report::ReportForm form;
    form.customer = "Jan Kowalski";
    form.registration = "KR 12345";
    form.vin = "WVWZZZ1JZXW000001";
    form.odometer = "123456";
    form.fitter = "Piotr";
    form.workshop = "Auto-Gaz";
    form.note = "Wymiana filtra";
    QVERIFY(demo.tool.reports().Raport1Click().has_value());
    const auto made = demo.tool.reports().Make(form);
    QVERIFY(made.has_value());

    const QString pdf = QDir(QStringLiteral(TAVU_UI_SHOT_DIR)).filePath(QStringLiteral("report_%1.pdf").arg(name));
    QFile::remove(pdf);
    {
      QPrinter printer(QPrinter::HighResolution);
      ui::SetUpPrinter(printer, *made);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      ui::PrintReport(*made, printer);
    }
    QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(pdf));

    const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    QVERIFY2(pages.hasMatch(), qPrintable(info));
    QVERIFY2(pages.captured(1).toInt() >= 1 && pages.captured(1).toInt() <= 3, qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));

    // Every font is embedded, so the report reads the same on any computer.
    const QStringList fonts = Run(QStringLiteral("pdffonts"), {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fonts.isEmpty());
    for (const QString& font : fonts) {
      const QStringList columns = font.split(' ', Qt::SkipEmptyParts);
      QVERIFY2(columns.size() >= 5 && columns.at(columns.size() - 5) == QStringLiteral("yes"), qPrintable(font));
    }

    const bool thai = name == QStringLiteral("Thai");
    const auto read = [thai](const QString& t) { return thai ? ThaiSkeleton(Flat(t)) : Flat(t); };
    const QString text = read(Run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                                QStringLiteral("-")}));
    const auto& m = demo.tool.model();
    const SettingValueTexts values = ValueTextsOf(demo.vp.locale, demo.tool.texts());
    int shown = 0;
    for (const auto& control : SettingControls()) {
      if (!control.shown(m)) continue;
      ++shown;
      const QString value = read(Q(control.value(m, values)));
      QVERIFY2(text.contains(value), qPrintable(name + ": " + Q(control.name) + " = " + value));
    }
    QVERIFY(shown >= 30);
    QVERIFY(!m.Actual_errors_Memo.lines.empty());
    for (const auto* memo : {&m.Actual_errors_Memo, &m.Register_errors_memo})
      for (const auto& line : memo->lines)
        QVERIFY2(text.contains(read(Q(line))), qPrintable(name + ": " + Q(line)));
    for (const std::string& field : {form.customer, form.registration, form.vin, form.note})
      QVERIFY2(text.contains(read(Q(field))), qPrintable(Q(field)));
    QVERIFY2(text.contains(read(Q(demo.tool.texts().Text(lang_row::kReportTitle)))), qPrintable(name));
    QVERIFY(text.contains(read(QStringLiteral("TAVU ver. 5.09.11"))));

    // Pictures of the pages, to look at.
    Run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                                     QDir(QStringLiteral(TAVU_UI_SHOT_DIR)).filePath(QStringLiteral("report_%1").arg(name))});
  }
}

void ReportTest::reportNeedsAController() {
  testing::SimWindow demo;
  QVERIFY(!demo.tool.reports().Raport1Click().has_value());
  QCOMPARE(demo.vp.dialogs.messages,
           std::vector<std::string>{demo.tool.texts().Text(lang_row::kReportNeedsLink)});
  // The link goes while the form is open: no report of a window that no longer shows the controller.
  QVERIFY(demo.Connect());
  demo.vp.scheduler.advance(3000);
  QVERIFY(demo.tool.reports().Raport1Click().has_value());
  demo.tool.session().rozlacz1Click();
  demo.vp.dialogs.messages.clear();
  QVERIFY(!demo.tool.reports().Make(report::ReportForm{}).has_value());
  QCOMPARE(demo.vp.dialogs.messages.size(), std::size_t{1});
}

QTEST_MAIN(ReportTest)
#include "report_test.moc"
