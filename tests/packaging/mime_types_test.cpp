// The file types the package registers (packaging/tavu-mime.xml), read by the
// desktop's own MIME database code (QMimeDatabase, as the file managers read
// it): a settings file the tool writes is a TAVU settings file by its name and
// by its first bytes; a recording the tool writes is, by its content, a TAVU
// recording and still a CSV file, and other CSV files stay plain CSV. (A file
// named *.csv is typed by its name first, as text/csv.)
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "core/files/data_file.h"
#include "sim/controller.h"

namespace {

constexpr const char* kSettings = "application/x-tavu-settings";
constexpr const char* kRecording = "text/x-tavu-recording";

QByteArray ToQByteArray(const tavu::Bytes& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

class MimeTypesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // The package's definitions in a data folder of their own, ahead of the system's.
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("share/mime/packages")));
    QVERIFY(QFile::copy(QStringLiteral(TAVU_MIME_XML), dir_.filePath(QStringLiteral("share/mime/packages/tavu.xml"))));
    qputenv("XDG_DATA_HOME", dir_.filePath(QStringLiteral("home")).toUtf8());
    qputenv("XDG_DATA_DIRS", (dir_.filePath(QStringLiteral("share")) + QStringLiteral(":/usr/share")).toUtf8());

    const tavu::sim::Controller controller{tavu::sim::Options{}};
    settingsFile_ = ToQByteArray(tavu::EncodeDataFile(controller.settings(), "5.09.11", 17));
    // A recording as the tool writes it, from its own writer.
    QProcess writer;
    const QString recording = dir_.filePath(QStringLiteral("written.csv"));
    writer.start(QStringLiteral(TAVU_RECORDING_WRITER), {recording});
    QVERIFY(writer.waitForFinished(60000));
    QCOMPARE(writer.exitCode(), 0);
    QFile file(recording);
    QVERIFY(file.open(QIODevice::ReadOnly));
    recordingFile_ = file.readAll();
    QVERIFY(!recordingFile_.isEmpty());
  }

  void typeOfAFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("kind");  // a type it must be, or inherit from
    QTest::newRow("settings file") << "car.tvu" << settingsFile_ << kSettings << kSettings;
    QTest::newRow("settings file, upper case") << "CAR.TVU" << settingsFile_ << kSettings << kSettings;
    QTest::newRow("settings file without its extension") << "car" << settingsFile_ << kSettings << kSettings;
    QTest::newRow("recording") << "drive" << recordingFile_ << kRecording << "text/csv";
    QTest::newRow("recording named .csv") << "drive.csv" << recordingFile_ << "text/csv" << "text/csv";
    QTest::newRow("plain CSV") << "prices.csv" << QByteArray("time,price\r\n1,2\r\n") << "text/csv" << "text/csv";
  }
  void typeOfAFile() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, type);
    QFETCH(QString, kind);
    QFile file(dir_.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    file.close();
    const QMimeType found = QMimeDatabase().mimeTypeForFile(file.fileName());
    QCOMPARE(found.name(), type);
    QVERIFY(found.inherits(kind));
  }

 private:
  QTemporaryDir dir_;
  QByteArray settingsFile_;
  QByteArray recordingFile_;
};

QTEST_GUILESS_MAIN(MimeTypesTest)
#include "mime_types_test.moc"
