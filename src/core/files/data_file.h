#pragma once
// The settings data file (*.tvu) and the file menu's three operations on the
// connected controller: "Odczyt" loads a file into it, "Zapis" reads its
// settings and saves them, "Reset" restores its factory settings.
//
// A file is the header "TAVU DATA FILE v" with the 7-character firmware text,
// two key bytes K1 = 4 s + 3 and K2 = F ^ s (s: the seconds of the time of
// writing, F: the image's final byte), then one pair per image byte 4 .. L-2:
// a filler byte and the image byte XOR (F + position + 1).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/lang/language_table.h"
#include "core/link/link_engine.h"
#include "core/platform/platform.h"
#include "core/window/window_model.h"

namespace tavu {

namespace data_file {
inline constexpr const char* kHeaderPrefix = "TAVU DATA FILE v";
inline constexpr std::size_t kHeaderLength = 23;
inline constexpr std::size_t kKeyBytes = 2;
inline constexpr std::size_t kBodyStart = kHeaderLength + kKeyBytes;  // 25
inline constexpr std::size_t kFirstImageByte = 4;
// The upload carries image bytes 21 .. 560 ("ver_1") or 21 .. 574 ("ver_2").
inline constexpr std::size_t kUploadFirst = 21;
inline constexpr std::size_t kUploadLastVer1 = 560;
inline constexpr std::size_t kUploadLastVer2 = 574;
inline constexpr std::uint8_t kUploadCode = 0x1A;
inline constexpr const char* kOpenFilter = "*.tvu  data file (*.tvu)";
inline constexpr const char* kSaveFilter = "*.tvu data file (*.tvu)";
inline constexpr const char* kExtension = ".tvu";
}  // namespace data_file

// The filler byte written before the image byte of value c at position e - 1.
std::uint8_t DataFileFiller(int e, int c);

// The whole file for a settings image (start byte first) read from the
// controller whose firmware text is `version` (e.g. "3.07.07"), written at a
// time whose seconds are `seconds`. The image must hold at least 6 bytes.
Bytes EncodeDataFile(const Bytes& image, const std::string& version, int seconds);

// The decoded image bytes 4, 5, 6 ... of a file, or nullopt when its header is
// not the one for `version` or it is too short to hold its two key bytes.
std::optional<Bytes> DecodeDataFile(const Bytes& file, const std::string& version);

// The firmware text of the connected controller as the status bar shows it
// after "TAVU ver. " (characters 11 to 17 of panel 0).
std::string VersionText(const window::WindowModel& model);

// The firmware text a file's header names ("3.07.07"), or empty when the file
// does not begin with "TAVU DATA FILE v" and seven characters more.
std::string DataFileVersion(const Bytes& file);
// The controller generation of a firmware text: "ver_1" for 3.07.07, "ver_2"
// for 5.09.11, empty for any other.
std::string VariantOfVersion(const std::string& version);
// The last image byte the upload carries for a controller generation: 560 for
// "ver_1", 574 otherwise.
std::size_t UploadLastByte(const std::string& variant);

// The settings block a controller holding `controllerImage` would hold once
// the upload of a file's decoded bytes (image bytes 4, 5 ...) is applied:
// image bytes 21 .. UploadLastByte(variant) come from the file, as far as it
// reaches; the rest stays.
Bytes ImageAfterUpload(const Bytes& controllerImage, const Bytes& decoded, const std::string& variant);

// The name a save goes to: the chosen one, with ".tvu" when it has no extension.
std::string WithDataFileExtension(const std::string& chosen);

class DataFile {
 public:
  DataFile(const platform::Platform& platform, window::WindowModel& model, LinkEngine& link,
           const LanguageTable& texts);

  // "Odczyt": choose a file and write its settings into the controller. Its
  // three steps below are shared with the file comparison.
  void Odczyt1Click();
  // The whole file; nullopt after the message "Cannot read <path>: <reason>"
  // (the language table's kCannotRead).
  std::optional<Bytes> ReadDataFile(const std::string& path);
  // Image bytes 4, 5, 6 ... of a file for the controller now connected (its
  // header names that controller's firmware), as far as the upload of its
  // generation reaches at least; nullopt after the message "Data file error"
  // (kDataFileError).
  std::optional<Bytes> DecodeForUpload(const Bytes& file);
  // Writes decoded file bytes into the controller as a bulk transfer: the window
  // greys, the upload 0x1A goes out with image bytes 21 .. UploadLastByte, and
  // the read 0x66 0x00 after it refreshes the window and releases it.
  void UploadDataFile(const Bytes& decoded);
  // "Zapis": choose a file name and read the controller's settings.
  void Zapis1Click();
  // The write that follows the read, once its reply has been decoded.
  void WriteDataFile();
  // "Reset": after a question, the controller's factory settings.
  void Reset1Click();

  const std::string& fileName() const { return fileName_; }
  // The last ReadDataFile could not read its file (as against a file read and refused).
  bool readFailed() const { return readFailed_; }

 private:
  platform::Platform platform_;  // a bundle of references, copied
  window::WindowModel& model_;
  LinkEngine& link_;
  const LanguageTable& texts_;
  std::string fileName_;  // chosen in the save dialog, written after the read
  bool readFailed_ = false;
};

}  // namespace tavu
