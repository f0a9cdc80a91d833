// The spreadsheet export's library: not in the process until the first export,
// loaded by it; one that cannot be loaded, or lacks a function the export
// calls, fails the export with a reason naming it and leaves the target as it
// was, with no file beside it.
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QtTest>

#include "core/controller/live_recording.h"
#include "core/tool.h"
#include "ui/viewer/xlsx_export.h"
#include "virtual_platform.h"
#include "wire_helpers.h"

using namespace tavu;

namespace {

// Whether a library whose file name holds `name` is mapped into this process.
bool Mapped(const QString& name) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && QString::fromLatin1(maps.readAll()).contains(name);
}

}  // namespace

class XlsxExportTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void theLibraryIsLoadedAtTheFirstExport();
  void aLibraryThatCannotServeFailsTheExport_data();
  void aLibraryThatCannotServeFailsTheExport();

 private:
  testing::RecordingPort port_;
  testing::VirtualPlatform vp_{port_};
  Tool tool_{vp_.with(port_)};
  QTemporaryDir dir_;
};

// A recording of a few rows, open in the viewer.
void XlsxExportTest::initTestCase() {
  std::string text = RecordingStart({});
  for (int i = 0; i < 5; ++i) {
    Bytes frame = testing::Reply(0x55, 60);
    frame[21] = static_cast<std::uint8_t>(10 + i);  // engine speed
    const LiveValues* values = tool_.liveDecoder().DecodeLiveFrame(frame, "ver_2");
    AppendRecordingRow(text, *values, DateTimeOfMilliseconds(1765000000000 + 288 * i), frame);
  }
  vp_.files.files["/rec/short.csv"] = Bytes(text.begin(), text.end());
  QVERIFY(tool_.logViewer().Open("/rec/short.csv"));
  QCOMPARE(tool_.logViewer().data().rows(), std::size_t{5});
}

void XlsxExportTest::theLibraryIsLoadedAtTheFirstExport() {
  QVERIFY(!Mapped(QStringLiteral("libxlsxwriter")));
  const QString path = QDir(dir_.path()).filePath(QStringLiteral("short.xlsx"));
  std::string error;
  QVERIFY2(ui::ExportSpreadsheet(tool_.logViewer(), false, path.toStdString(), error), error.c_str());
  QVERIFY(QFile(path).size() > 0);
  QVERIFY(Mapped(QStringLiteral("libxlsxwriter")));
}

void XlsxExportTest::aLibraryThatCannotServeFailsTheExport_data() {
  QTest::addColumn<QString>("library");
  QTest::addColumn<QString>("version");
  QTest::addColumn<QString>("reason");  // what the reason names
  QTest::newRow("missing") << QStringLiteral("tavu-no-such-library") << QString() << QStringLiteral("tavu-no-such-library");
  // zlib is there (Qt needs it) but writes no spreadsheets.
  QTest::newRow("without the functions") << QStringLiteral("z") << QStringLiteral("1") << QStringLiteral("workbook_new_opt");
}

void XlsxExportTest::aLibraryThatCannotServeFailsTheExport() {
  QFETCH(QString, library);
  QFETCH(QString, version);
  QFETCH(QString, reason);
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("drive.xlsx"));
  QFile before(path);
  QVERIFY(before.open(QIODevice::WriteOnly));
  before.write("an earlier export");
  before.close();

  QLibrary writer(library, version);
  std::string error;
  QVERIFY(!ui::ExportSpreadsheet(tool_.logViewer(), false, path.toStdString(), error, writer));
  QVERIFY2(QString::fromStdString(error).contains(reason), error.c_str());
  QFile after(path);
  QVERIFY(after.open(QIODevice::ReadOnly));
  QCOMPARE(after.readAll(), QByteArray("an earlier export"));
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("drive.xlsx")});
}

QTEST_GUILESS_MAIN(XlsxExportTest)
#include "xlsx_export_test.moc"
