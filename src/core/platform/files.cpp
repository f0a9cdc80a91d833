#include "core/platform/files.h"

namespace tavu::platform {

bool WriteFileWhole(Files& files, const std::string& path, const Bytes& bytes, std::string& error) {
  auto out = files.save(path, error);
  return out && out->write(bytes, error) && out->commit(error);
}

}  // namespace tavu::platform
