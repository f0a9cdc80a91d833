#include "core/platform/files.h"

namespace tavu::platform {

bool CommitFile(Files& files, std::unique_ptr<OutputFile> out, const std::string& temporary, const std::string& path,
                std::string& error) {
  const bool written = out->flush(error);
  std::string closeError;
  const bool closed = out->close(closeError);
  out.reset();
  if (written && !closed) error = closeError;
  if (written && closed && files.replace(temporary, path, error)) return true;
  files.remove(temporary);
  return false;
}

void DiscardFile(Files& files, std::unique_ptr<OutputFile> out, const std::string& temporary) {
  std::string ignored;
  out->close(ignored);
  out.reset();
  files.remove(temporary);
}

bool WriteFileWhole(Files& files, const std::string& path, const Bytes& bytes, std::string& error) {
  const std::string temporary = path + ".tmp";
  auto out = files.create(temporary, error);
  if (!out) return false;
  if (!out->write(bytes, error)) {
    DiscardFile(files, std::move(out), temporary);
    return false;
  }
  return CommitFile(files, std::move(out), temporary, path, error);
}

std::string WithDefaultExtension(const std::string& chosen, const std::string& extension) {
  const auto slash = chosen.find_last_of("/\\");
  const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  if (chosen.find('.', nameAt) != std::string::npos) return chosen;
  return chosen + extension;
}

}  // namespace tavu::platform
