#include "adapters/qt_files.h"

#include <QFile>
#include <QSaveFile>

namespace tavu::adapters {
namespace {

QString ToQ(const std::string& path) { return QString::fromStdString(path); }

class QtSave final : public platform::OutputFile {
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

std::unique_ptr<platform::OutputFile> QtFiles::save(const std::string& path, std::string& error) {
  auto file = std::make_unique<QtSave>(ToQ(path));
  if (!file->open(error)) return nullptr;
  return file;
}

}  // namespace tavu::adapters
