#include "core/files/data_file.h"

#include <algorithm>

#include "core/controller/setting_codes.h"
#include "core/controller/setting_controls.h"
#include "core/controller/settings_image.h"
#include "core/platform/locale.h"

namespace tavu {
namespace {

namespace df = data_file;

// The low byte of v shifted left by n bits, as a 32-bit shift with the count
// taken modulo 32; counts from 32 to 127 give 0.
std::uint8_t Shl(std::int32_t v, int n) {
  if (n >= 32 && n <= 127) return 0;
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) << (n % 32));
}

// The low byte of v's 64-bit pattern shifted right without sign: by n modulo 32
// below 32 and from 128 on, by n from 32 to 63, and 0 from 64 to 127.
std::uint8_t Shr(std::int32_t v, int n) {
  const auto pattern = static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
  if (n >= 64 && n <= 127) return 0;
  const int by = (n >= 32 && n <= 63) ? n : n % 32;
  return static_cast<std::uint8_t>(pattern >> by);
}

std::string Header(const std::string& version) { return df::kHeaderPrefix + version; }

// One line a setting: its label and window name as the comparison names it,
// the value the file holds, and a number's range.
std::string UnshownLines(const std::vector<UnshownSetting>& unshown, const window::WindowModel& model,
                         const platform::Locale& locale) {
  std::string lines;
  for (const auto& setting : unshown) {
    const SettingControl* control = FindSettingControl(setting.name);
    const std::string caption = control == nullptr ? std::string() : control->caption(model);
    if (!lines.empty()) lines += '\n';
    lines += caption.empty() ? setting.name : caption + " (" + setting.name + ")";
    lines += ": ";
    if (!setting.range) {
      lines += platform::FormatFixed(locale, setting.value, 0);
      continue;
    }
    const auto& range = *setting.range;
    const std::string unit = range.unit.empty() ? std::string() : " " + range.unit;
    lines += platform::FormatFixed(locale, setting.value, range.decimals) + unit + " (" +
             platform::FormatFixed(locale, range.minimum, range.decimals) + " \u2026 " +
             platform::FormatFixed(locale, range.maximum, range.decimals) + unit + ")";
  }
  return lines;
}

}  // namespace

std::uint8_t DataFileFiller(int e, int c) {
  std::uint8_t filler = static_cast<std::uint8_t>((e ^ 0x55) & 0xFF);
  const std::int32_t ce = c * e;
  if (e % 5 == 0) filler = Shl((255 - ce) | e, c);
  if (e % 6 == 0) filler = Shr((170 - ce) | e, c);
  if (e % 9 == 0) filler = Shl((87 - ce) | e, c);
  if (e % 7 == 0) filler = Shl((127 - ce) | e, e % 256);
  return filler;
}

Bytes EncodeDataFile(const Bytes& image, const std::string& version, int seconds) {
  const std::string header = Header(version);
  Bytes file(header.begin(), header.end());
  file.resize(df::kHeaderLength, 0x00);  // a version text of 7 characters fills it exactly
  const std::uint8_t f = image.back();
  file.push_back(static_cast<std::uint8_t>(4 * seconds + 3));
  file.push_back(static_cast<std::uint8_t>(f ^ seconds));
  for (std::size_t p = df::kFirstImageByte; p + 1 < image.size(); ++p) {
    const int e = static_cast<int>(p) + 1;
    const int c = image[p];
    file.push_back(DataFileFiller(e, c));
    file.push_back(static_cast<std::uint8_t>(c ^ ((f + e) & 0xFF)));
  }
  return file;
}

std::optional<Bytes> DecodeDataFile(const Bytes& file, const std::string& version) {
  const std::string header = Header(version);
  if (file.size() < df::kBodyStart || header.size() != df::kHeaderLength ||
      !std::equal(header.begin(), header.end(), file.begin()))
    return std::nullopt;
  const auto s = static_cast<int>(platform::RoundHalfEven((file[df::kHeaderLength] - 3) / 4.0));
  const auto f = static_cast<std::uint8_t>(file[df::kHeaderLength + 1] ^ s);
  Bytes decoded;
  for (std::size_t q = df::kBodyStart + 1; q < file.size(); q += 2)
    decoded.push_back(static_cast<std::uint8_t>(file[q] ^ ((f + q / 2 - 8) & 0xFF)));
  return decoded;
}

std::string VersionText(const window::WindowModel& model) {
  const std::string& panel = model.StatusBar1[0].text;
  constexpr std::size_t kAt = 10;  // after "TAVU ver. "
  return panel.size() > kAt ? panel.substr(kAt, 7) : std::string();
}

std::string DataFileVersion(const Bytes& file) {
  const std::string prefix = df::kHeaderPrefix;
  if (file.size() < df::kHeaderLength || !std::equal(prefix.begin(), prefix.end(), file.begin())) return {};
  return std::string(file.begin() + static_cast<std::ptrdiff_t>(prefix.size()),
                     file.begin() + static_cast<std::ptrdiff_t>(df::kHeaderLength));
}

std::string VariantOfVersion(const std::string& version) {
  if (version == "3.07.07") return "ver_1";
  if (version == "5.09.11") return "ver_2";
  return {};
}

std::size_t UploadLastByte(const std::string& variant) {
  return variant == "ver_1" ? df::kUploadLastVer1 : df::kUploadLastVer2;
}

Bytes ImageAfterUpload(const Bytes& controllerImage, const Bytes& decoded, const std::string& variant) {
  Bytes image = controllerImage;
  for (std::size_t p = df::kUploadFirst; p <= UploadLastByte(variant) && p < image.size(); ++p) {
    const std::size_t d = p - df::kFirstImageByte;
    if (d >= decoded.size()) break;
    image[p] = decoded[d];
  }
  return image;
}

std::string WithDataFileExtension(const std::string& chosen) {
  const auto slash = chosen.find_last_of("/\\");
  const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  if (chosen.find('.', nameAt) != std::string::npos) return chosen;
  return chosen + df::kExtension;
}

DataFile::DataFile(const platform::Platform& platform, window::WindowModel& model, LinkEngine& link,
                   const LanguageTable& texts)
    : platform_(platform), model_(model), link_(link), texts_(texts) {}

void DataFile::Odczyt1Click() {
  const auto chosen = platform_.dialogs.chooseFileToOpen(df::kOpenFilter);
  if (!chosen) return;
  const auto file = ReadDataFile(*chosen);
  if (!file) return;
  const auto decoded = DecodeForUpload(*file);
  if (!decoded) return;
  UploadDataFile(*decoded);
}

std::optional<Bytes> DataFile::ReadDataFile(const std::string& path) {
  std::string error;
  auto file = platform_.files.readAll(path, error);
  readFailed_ = !file;
  if (!file)
    platform_.dialogs.showMessage(FillPlaceholders(texts_.Text(lang_row::kCannotRead), {path, error}), platform::Severity::Error);
  return file;
}

std::optional<Bytes> DataFile::DecodeForUpload(const Bytes& file) {
  auto decoded = DecodeDataFile(file, VersionText(model_));
  const std::size_t last = UploadLastByte(link_.ControllerVariant) - df::kFirstImageByte;
  // A file cut short would write part of a settings block: it is refused whole.
  if (!decoded || decoded->size() <= last) {
    platform_.dialogs.showMessage(texts_.Text(lang_row::kDataFileError), platform::Severity::Error);
    return std::nullopt;
  }
  // The format has no checksum; a damaged body shows as codes and numbers no
  // control can show. Such a file is not written into a controller.
  // Every setting a control shows lies in the bytes the upload carries.
  Bytes block = link_.SettingsImage;
  block.resize(std::max(block.size(), settings_image::kMinimumLength));
  const auto unshown = UnshownSettings(ImageAfterUpload(block, *decoded, link_.ControllerVariant),
                                       link_.ControllerVariant, model_);
  if (!unshown.empty()) {
    platform_.dialogs.showMessage(FillPlaceholders(texts_.Text(lang_row::kFileSettingsRefused),
                                                   {UnshownLines(unshown, model_, platform_.locale)}),
                                  platform::Severity::Error);
    return std::nullopt;
  }
  return decoded;
}

void DataFile::UploadDataFile(const Bytes& decoded) {
  const std::size_t last = UploadLastByte(link_.ControllerVariant) - df::kFirstImageByte;
  // DecodeForUpload refuses a short file first; with no link there is nothing to write to.
  if (decoded.size() <= last || link_.LinkState().empty()) return;
  Bytes upload{df::kUploadCode};
  upload.insert(upload.end(), decoded.begin() + (df::kUploadFirst - df::kFirstImageByte),
                decoded.begin() + static_cast<std::ptrdiff_t>(last) + 1);
  link_.QueueBulkTransfer(std::move(upload), Bytes{0x66, 0x00});
}

void DataFile::Zapis1Click() {
  const auto chosen = platform_.dialogs.chooseFileToSave(df::kSaveFilter);
  if (!chosen) return;
  fileName_ = WithDataFileExtension(*chosen);
  link_.QueueBulkTransfer(Bytes{0x66, 0x00}, {}, BytesOf(kSaveMarker));
}

void DataFile::WriteDataFile() {
  const Bytes& image = link_.SettingsImage;
  // A settings reply too short to hold the whole block would make a file that
  // no load accepts: nothing is written.
  if (image.size() < settings_image::kMinimumLength || fileName_.empty()) {
    platform_.dialogs.showMessage(texts_.Text(lang_row::kDataFileError), platform::Severity::Error);
    return;
  }
  const Bytes file = EncodeDataFile(image, VersionText(model_), platform_.clock.now().second % 60);
  std::string error;
  if (!platform::WriteFileWhole(platform_.files, fileName_, file, error))
    platform_.dialogs.showMessage(FillPlaceholders(texts_.Text(lang_row::kCannotSave), {fileName_, error}), platform::Severity::Error);
}

void DataFile::Reset1Click() {
  if (!platform_.dialogs.ask(texts_.Text(lang_row::kFactoryResetQuestion))) return;
  if (link_.QueueBulkTransfer(Bytes{0x26})) model_.Error_Led.visible = false;
}

}  // namespace tavu
