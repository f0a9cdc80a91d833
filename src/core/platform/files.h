#pragma once
// Reading and writing whole files. The tool writes nothing but the data files
// the user asks for; a save goes to a temporary file beside the target that
// replaces the target only once it is complete (see DataFile).
#include <memory>
#include <optional>
#include <string>

#include "core/platform/bytes.h"

namespace tavu::platform {

// A file open for writing. Every call returns false on failure and leaves the
// reason in `error` (a sentence the user can read).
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
  // Creates the file, or empties an existing one; nullptr with the reason in `error`.
  virtual std::unique_ptr<OutputFile> create(const std::string& path, std::string& error) = 0;
  // Puts `from` in the place of `to`, replacing a file that is there.
  virtual bool replace(const std::string& from, const std::string& to, std::string& error) = 0;
  // Removes the file if it is there; nothing is reported.
  virtual void remove(const std::string& path) = 0;
};

// Finishes a file written to `temporary`: flushes it to the disk, closes it and
// puts it in `path`'s place. On any failure the temporary file is removed, the
// target is left as it was, and the reason is in `error`.
bool CommitFile(Files& files, std::unique_ptr<OutputFile> out, const std::string& temporary, const std::string& path,
                std::string& error);
// Closes a file written to `temporary` and removes it; the target is untouched.
void DiscardFile(Files& files, std::unique_ptr<OutputFile> out, const std::string& temporary);
// Writes `bytes` to "<path>.tmp" and commits it: the target is either whole or as it was.
bool WriteFileWhole(Files& files, const std::string& path, const Bytes& bytes, std::string& error);

// The name a file the user chose goes to: as chosen when its name has an
// extension ("x.log"), otherwise with `extension` (".txt") added.
std::string WithDefaultExtension(const std::string& chosen, const std::string& extension);

}  // namespace tavu::platform
