#include "adapters/qt_files.h"

#include <QFile>
#include <QSaveFile>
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
  // QSaveFile flushes and syncs the file to the disk before it renames it.
  bool commit(std::string& error) override { return Check(file_.commit(), error); }

 private:
  bool Check(bool ok, std::string& error) const {
    if (!ok) error = file_.errorString().toStdString();
    return ok;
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
  const QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    error = file.errorString().toStdString();
    return std::nullopt;
  }
  return Bytes(data.begin(), data.end());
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
