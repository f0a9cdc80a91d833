#pragma once
// Reading and writing the files the user names. The tool writes nothing but
// the files the user asks for. A whole file (a data file, a saved trace) is
// replaced whole: its save changes the target only at the end, in one step, and
// touches no other file. A log (a recording) is written in place as it grows.
#include <memory>
#include <optional>
#include <string>

#include "core/platform/bytes.h"

namespace tavu::platform {

// A save of a whole file under way. Every call returns false on failure and
// leaves the reason in `error` (a sentence the user can read). A save dropped
// before `commit` leaves its target as it was.
class SaveFile {
 public:
  virtual ~SaveFile() = default;
  virtual bool write(const Bytes& bytes, std::string& error) = 0;
  // Pushes everything written down to the disk and puts it in the target's
  // place in one step, keeping the target's permissions. On failure the target
  // is as it was.
  virtual bool commit(std::string& error) = 0;
};

// A file written as it grows. Every call returns false on failure and leaves
// the reason in `error`.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual bool write(const Bytes& bytes, std::string& error) = 0;
  // Pushes everything written down to the disk.
  virtual bool flush(std::string& error) = 0;
  virtual bool close(std::string& error) = 0;
};

class Files {
 public:
  virtual ~Files() = default;
  // The whole file; nullopt with the reason in `error` when it cannot be read.
  virtual std::optional<Bytes> readAll(const std::string& path, std::string& error) = 0;
  // Begins a save of the whole file at `path`; nullptr with the reason in
  // `error` when it cannot begin (a folder that cannot be written).
  virtual std::unique_ptr<SaveFile> save(const std::string& path, std::string& error) = 0;
  // Creates the file, or empties an existing one, for writing as it grows;
  // nullptr with the reason in `error`.
  virtual std::unique_ptr<OutputFile> create(const std::string& path, std::string& error) = 0;
  // Removes the file if it is there; nothing is reported.
  virtual void remove(const std::string& path) = 0;
};

// Saves `bytes` as the whole file at `path`: afterwards the file is either the
// new one, whole, or as it was, with the reason in `error`.
bool WriteFileWhole(Files& files, const std::string& path, const Bytes& bytes, std::string& error);

// Closes a file made by `create` and removes it.
void DiscardFile(Files& files, std::unique_ptr<OutputFile> out, const std::string& path);

// The name a file the user chose goes to: as chosen when its name has an
// extension ("x.log"), otherwise with `extension` (".txt") added.
std::string WithDefaultExtension(const std::string& chosen, const std::string& extension);

}  // namespace tavu::platform
