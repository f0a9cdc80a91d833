#pragma once
// Whole-file reading and writing on QFile; the replace step on the standard
// library's rename, which puts the new file in place of the old in one step.
#include "core/platform/files.h"

namespace tavu::app {

class QtFiles final : public platform::Files {
 public:
  std::optional<Bytes> readAll(const std::string& path, std::string& error) override;
  std::unique_ptr<platform::OutputFile> create(const std::string& path, std::string& error) override;
  bool replace(const std::string& from, const std::string& to, std::string& error) override;
  void remove(const std::string& path) override;
};

}  // namespace tavu::app
