#include "adapters/qt_files.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <system_error>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace tavu::adapters {
namespace {

QString ToQ(const std::string& path) { return QString::fromStdString(path); }

class QtSave final : public platform::SaveFile {
 public:
  explicit QtSave(const QString& path) : file_(path) {}
  bool open(std::string& error) { return Check(file_.open(QIODevice::WriteOnly), error); }
  bool write(const Bytes& bytes, std::string& error) override {
    const auto size = static_cast<qint64>(bytes.size());
    return Check(file_.write(reinterpret_cast<const char*>(bytes.data()), size) == size, error);
  }
  // Writes only fill QSaveFile's buffer: a full disk or a size limit fails
  // the flush, which its commit does not report (Qt 6.4), and would put a cut
  // file in the target's place. So everything is pushed down to the disk and
  // checked first; on any failure the save is dropped and the target stays.
  bool commit(std::string& error) override {
    if (!Check(file_.flush() && file_.error() == QFileDevice::NoError, error) || !Sync(error)) {
      file_.cancelWriting();
      return false;
    }
    return Check(file_.commit(), error);
  }

 private:
  bool Check(bool ok, std::string& error) const {
    if (!ok) error = file_.errorString().toStdString();
    return ok;
  }
  bool Sync([[maybe_unused]] std::string& error) {
#if defined(Q_OS_UNIX)
    if (::fsync(file_.handle()) != 0) {
      error = std::error_code(errno, std::generic_category()).message();
      return false;
    }
#endif
    return true;
  }
  QSaveFile file_;  // its destructor drops a save that was not committed
};

class QtLog final : public platform::OutputFile {
 public:
  explicit QtLog(std::unique_ptr<QFile> file) : file_(std::move(file)) {}
  bool write(const Bytes& bytes, std::string& error) override {
    const auto size = static_cast<qint64>(bytes.size());
    if (file_->write(reinterpret_cast<const char*>(bytes.data()), size) == size) return true;
    error = file_->errorString().toStdString();
    return false;
  }
  bool flush(std::string& error) override {
    if (!file_->flush()) {
      error = file_->errorString().toStdString();
      return false;
    }
#if defined(Q_OS_UNIX)
    if (::fsync(file_->handle()) != 0) {
      error = std::error_code(errno, std::generic_category()).message();
      return false;
    }
#endif
    return true;
  }
  bool close(std::string& error) override {
    file_->close();
    if (file_->error() == QFileDevice::NoError) return true;
    error = file_->errorString().toStdString();
    return false;
  }

 private:
  std::unique_ptr<QFile> file_;
};

}  // namespace

std::optional<Bytes> QtFiles::readAll(const std::string& path, std::string& error) {
  QFile file(ToQ(path));
  if (!file.open(QIODevice::ReadOnly)) {
    error = file.errorString().toStdString();
    return std::nullopt;
  }
  // Read straight into the result, a piece at a time, so a large recording is
  // held once and not twice; a file that grows meanwhile is read to its end.
  constexpr qint64 kPiece = 1 << 20;
  Bytes bytes;
  bytes.reserve(static_cast<std::size_t>(std::max<qint64>(0, file.size()) + kPiece));
  for (;;) {
    const std::size_t at = bytes.size();
    bytes.resize(at + kPiece);
    const qint64 n = file.read(reinterpret_cast<char*>(bytes.data() + at), kPiece);
    if (n < 0) {
      error = file.errorString().toStdString();
      return std::nullopt;
    }
    bytes.resize(at + static_cast<std::size_t>(n));
    if (n == 0) return bytes;
  }
}

std::unique_ptr<platform::SaveFile> QtFiles::save(const std::string& path, std::string& error) {
  auto file = std::make_unique<QtSave>(ToQ(path));
  if (!file->open(error)) return nullptr;
  return file;
}

std::unique_ptr<platform::OutputFile> QtFiles::create(const std::string& path, std::string& error) {
  auto file = std::make_unique<QFile>(ToQ(path));
  // Unbuffered: each write goes to the system at once, so a log written as it
  // grows loses nothing written when the program dies, and a full disk is told
  // by the write that meets it.
  if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
    error = file->errorString().toStdString();
    return nullptr;
  }
  return std::make_unique<QtLog>(std::move(file));
}

void QtFiles::remove(const std::string& path) { QFile::remove(ToQ(path)); }

}  // namespace tavu::adapters
