/*
 * Helpers built only on the Files, SaveFile and OutputFile interfaces: a whole-file save, dropping
 * a growing file, and a chosen name's default extension.
 */
#include "core/platform/files.h"

namespace tavu::platform {

bool WriteFileWhole(Files& files, const std::string& path, const Bytes& bytes, std::string& error) {
  auto out = files.save(path, error);
  // The && chain stops at the first failure, so a failed write never commits and the target stays
  // as it was.
  return out && out->write(bytes, error) && out->commit(error);
}

void DiscardFile(Files& files, std::unique_ptr<OutputFile> out, const std::string& path) {
  std::string ignored;
  out->close(ignored);
  out.reset();
  files.remove(path);
}

std::string WithDefaultExtension(const std::string& chosen, const std::string& extension) {
  const auto slash = chosen.find_last_of("/\\");
  const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  // Only the name after the last slash or backslash is searched, so a dot in a folder ("a.b/x")
  // does not count as an extension.
  if (chosen.find('.', nameAt) != std::string::npos) return chosen;
  return chosen + extension;
}

}  // namespace tavu::platform
