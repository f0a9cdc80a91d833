// Whole-file saves on the real file system: a save puts the new contents in
// place whole, keeps the target's permissions, touches no other file (a user's
// own NAME.tvu.tmp included) and leaves nothing behind when it fails, is
// dropped, or meets a full disk.
#include "adapters/qt_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#if defined(Q_OS_UNIX)
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tavu {
namespace {

class QtFilesTest : public ::testing::Test {
 protected:
  std::string Path(const QString& name) const { return dir.filePath(name).toStdString(); }
  QByteArray Contents(const QString& name) const {
    QFile file(dir.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  void Put(const QString& name, const QByteArray& bytes) const {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QStringList Entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

  QTemporaryDir dir;
  adapters::QtFiles files;
};

TEST_F(QtFilesTest, ASaveReplacesTheTargetWholeAndTouchesNoOtherFile) {
  Put(QStringLiteral("golf.tvu"), "old settings");
  Put(QStringLiteral("golf.tvu.tmp"), "the user's own file");
  Put(QStringLiteral("golf.tvu.bak"), "another of the user's files");
  std::string error;
  ASSERT_TRUE(platform::WriteFileWhole(files, Path(QStringLiteral("golf.tvu")), BytesOf("new settings"), error))
      << error;
  EXPECT_EQ(Contents(QStringLiteral("golf.tvu")), "new settings");
  EXPECT_EQ(Contents(QStringLiteral("golf.tvu.tmp")), "the user's own file");
  EXPECT_EQ(Contents(QStringLiteral("golf.tvu.bak")), "another of the user's files");
  EXPECT_EQ(Entries(), (QStringList{"golf.tvu", "golf.tvu.bak", "golf.tvu.tmp"}));

  // A new file appears only at the commit.
  auto out = files.save(Path(QStringLiteral("new.tvu")), error);
  ASSERT_TRUE(out) << error;
  ASSERT_TRUE(out->write(BytesOf("settings"), error)) << error;
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("new.tvu"))));
  ASSERT_TRUE(out->commit(error)) << error;
  EXPECT_EQ(Contents(QStringLiteral("new.tvu")), "settings");
}

TEST_F(QtFilesTest, ASaveKeepsTheTargetsPermissions) {
  const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                                    QFile::ReadOther;
  const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner;
  for (const auto permissions : {shared, own}) {
    const QString name = QStringLiteral("car.tvu");
    Put(name, "old");
    ASSERT_TRUE(QFile::setPermissions(dir.filePath(name), permissions));
    std::string error;
    ASSERT_TRUE(platform::WriteFileWhole(files, Path(name), BytesOf("new"), error)) << error;
    EXPECT_EQ(Contents(name), "new");
    const auto mask = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup |
                      QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(dir.filePath(name)) & mask, permissions);
  }
}

TEST_F(QtFilesTest, ASaveDroppedOrRefusedLeavesTheTargetAndTheFolderAsTheyWere) {
  Put(QStringLiteral("golf.tvu"), "old settings");
  std::string error;
  {
    auto out = files.save(Path(QStringLiteral("golf.tvu")), error);
    ASSERT_TRUE(out) << error;
    ASSERT_TRUE(out->write(BytesOf("half a save"), error)) << error;
  }  // dropped before its commit, as after a failed write
  EXPECT_EQ(Contents(QStringLiteral("golf.tvu")), "old settings");
  EXPECT_EQ(Entries(), QStringList{"golf.tvu"});

  // A folder that is not there: the save cannot begin and says why.
  error.clear();
  EXPECT_FALSE(platform::WriteFileWhole(files, Path(QStringLiteral("no-such-folder/golf.tvu")), BytesOf("x"), error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Entries(), QStringList{"golf.tvu"});
}

#if defined(Q_OS_UNIX)
// A limit on the file's size fails the write past it with EFBIG, as a full disk
// does. The save's writes only fill a buffer; the failure comes when it is
// pushed to the disk, and the save must report it and keep the old file.
TEST_F(QtFilesTest, ASaveThatMeetsAFullDiskFailsAndKeepsTheOldFile) {
  const QByteArray old(1500, 'o');
  Put(QStringLiteral("good.tvu"), old);
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1024;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    const bool saved = platform::WriteFileWhole(files, Path(QStringLiteral("good.tvu")), Bytes(1400, 'n'), error);
    const std::string report = (saved ? "saved" : "failed: ") + error;
    _exit(::write(pipeFds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size()) ? 0 : 1);
  }
  ::close(pipeFds[1]);
  std::string report;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(report.starts_with("failed: ") && report.size() > 8) << report;
  EXPECT_EQ(Contents(QStringLiteral("good.tvu")), old);
  EXPECT_EQ(Entries(), QStringList{"good.tvu"});
}
#endif

}  // namespace
}  // namespace tavu
