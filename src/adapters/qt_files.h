#pragma once
// Files on QFile. Whole-file saves on QSaveFile: the new contents go to a
// temporary file of a unique name beside the target (or to none, where the
// system can write a file without a name) and take the target's place in one
// step at the commit, with the target's permissions. No other file is touched,
// and a save dropped before its commit leaves nothing behind. Logs are opened
// unbuffered, so each write reaches the system at once.
#include "core/platform/files.h"

namespace tavu::adapters {

class QtFiles final : public platform::Files {
 public:
  std::optional<Bytes> readAll(const std::string& path, std::string& error) override;
  std::unique_ptr<platform::SaveFile> save(const std::string& path, std::string& error) override;
  std::unique_ptr<platform::OutputFile> create(const std::string& path, std::string& error) override;
  void remove(const std::string& path) override;
};

}  // namespace tavu::adapters
