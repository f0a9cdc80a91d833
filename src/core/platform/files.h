#pragma once
// Reading and writing the files the user names. The tool writes nothing but
// the files the user asks for, and a file is replaced whole: a save changes
// its target only at the end, in one step, and touches no other file.
#include <memory>
#include <optional>
#include <string>

#include "core/platform/bytes.h"

namespace tavu::platform {

// A save under way. Every call returns false on failure and leaves the reason
// in `error` (a sentence the user can read). A save dropped before `commit`
// leaves its target as it was.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual bool write(const Bytes& bytes, std::string& error) = 0;
  // Pushes everything written down to the disk and puts it in the target's
  // place in one step, keeping the target's permissions. On failure the target
  // is as it was.
  virtual bool commit(std::string& error) = 0;
};

class Files {
 public:
  virtual ~Files() = default;
  // The whole file; nullopt with the reason in `error` when it cannot be read.
  virtual std::optional<Bytes> readAll(const std::string& path, std::string& error) = 0;
  // Begins a save of the whole file at `path`; nullptr with the reason in
  // `error` when it cannot begin (a folder that cannot be written).
  virtual std::unique_ptr<OutputFile> save(const std::string& path, std::string& error) = 0;
};

// Saves `bytes` as the whole file at `path`: afterwards the file is either the
// new one, whole, or as it was, with the reason in `error`.
bool WriteFileWhole(Files& files, const std::string& path, const Bytes& bytes, std::string& error);

}  // namespace tavu::platform
