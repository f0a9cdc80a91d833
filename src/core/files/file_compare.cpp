#include "core/files/file_compare.h"

#include <algorithm>

#include "core/controller/setting_codes.h"
#include "core/controller/setting_controls.h"
#include "core/controller/settings_image.h"
#include "core/platform/locale.h"

namespace tavu {
namespace {

namespace df = data_file;
namespace si = settings_image;

map::TCorrectionMap MapOf(const Bytes& image) {
  map::TCorrectionMap cells;
  if (image.size() >= map::kImageOffset + map::kCells)
    map::LoadMapBytes(cells, Bytes(image.begin() + map::kImageOffset, image.begin() + map::kImageOffset + map::kCells));
  return cells;
}

// The file's block presented on a scratch copy of the window, against the
// controller's side as `inController` shows it.
ImageComparison CompareShown(const Bytes& fileImage, const std::string& variant,
                             const window::WindowModel& inController, const map::TCorrectionMap& controllerMap,
                             const platform::Locale& locale, const LanguageTable& texts) {
  // A scratch copy of the window: the decoder alone writes it, with no part of
  // the tool behind it (no error list, no map drawing, no service block).
  window::WindowModel inFile = inController;
  SettingsImageDecoder(inFile).DecodeSettingsImage(fileImage, variant);

  ImageComparison result;
  const SettingValueTexts valueTexts = ValueTextsOf(locale, texts);
  for (const auto& control : SettingControls()) {
    if (!control.listed || !control.shown(inController)) continue;
    std::string a = control.value(inFile, valueTexts);
    std::string b = control.value(inController, valueTexts);
    if (a != b) result.settings.push_back({control.name, control.caption(inController), std::move(a), std::move(b)});
  }

  result.fileMap = MapOf(fileImage);
  result.controllerMap = controllerMap;
  for (int n = 1; n <= map::kCells; ++n)
    if (result.fileMap.value(n) != result.controllerMap.value(n))
      result.cells.push_back({n, result.fileMap.value(n), result.controllerMap.value(n)});
  return result;
}

}  // namespace

std::size_t OtherBytesDiffering(const Bytes& fileImage, const Bytes& controllerImage, const std::string& variant) {
  const std::size_t last = UploadLastByte(variant);
  if (fileImage.size() <= last || controllerImage.size() <= last) return 0;
  std::size_t differing = 0;
  for (std::size_t p = df::kUploadFirst; p <= last; ++p)
    differing += ((fileImage[p] ^ controllerImage[p]) & ~ShownBits(p, variant)) != 0;
  return differing;
}

ImageComparison CompareImages(const Bytes& fileImage, const Bytes& controllerImage, const std::string& variant,
                              const window::WindowModel& shown, const platform::Locale& locale,
                              const LanguageTable& texts) {
  window::WindowModel inController = shown;
  SettingsImageDecoder(inController).DecodeSettingsImage(controllerImage, variant);
  ImageComparison result = CompareShown(fileImage, variant, inController, MapOf(controllerImage), locale, texts);
  result.otherBytes = OtherBytesDiffering(fileImage, controllerImage, variant);
  return result;
}

ImageComparison CompareWithWindow(const Bytes& fileImage, const std::string& variant,
                                  const window::WindowModel& shown, const map::TCorrectionMap& controllerMap,
                                  const platform::Locale& locale, const LanguageTable& texts) {
  return CompareShown(fileImage, variant, shown, controllerMap, locale, texts);
}

FileCompare::FileCompare(const platform::Platform& platform, window::WindowModel& model, LinkEngine& link,
                         const LanguageTable& texts, DataFile& dataFile)
    : platform_(platform), model_(model), link_(link), texts_(texts), dataFile_(dataFile) {}

bool FileCompare::Connected() const {
  return !link_.LinkState().empty() && model_.Polacz_switch.on && !link_.ControllerVariant.empty() &&
         link_.SettingsImage.size() >= si::kMinimumLength;
}

std::optional<std::string> FileCompare::ChooseFile() {
  if (!Connected()) {
    platform_.dialogs.showMessage(texts_.Text(lang_row::kCompareNotConnected), platform::Severity::Warning);
    return std::nullopt;
  }
  auto chosen = platform_.dialogs.chooseFileToOpen(df::kOpenFilter);
  // The link went on polling while the dialog was open, and may have dropped.
  if (chosen && !Connected()) {
    platform_.dialogs.showMessage(texts_.Text(lang_row::kCompareNotConnected), platform::Severity::Warning);
    return std::nullopt;
  }
  return chosen;
}

void FileCompare::Porownaj1Click() {
  if (const auto chosen = ChooseFile()) CompareWith(*chosen);
}

void FileCompare::Odczyt1Click() {
  if (const auto chosen = ChooseFile()) CompareWith(*chosen, true);
}

void FileCompare::CompareOnConnect(std::string path) { onConnect_ = std::move(path); }

void FileCompare::CompareWith(const std::string& path, bool forLoad) {
  const auto file = dataFile_.ReadDataFile(path);
  if (!file) return;
  // A file of the other generation says so; any other header Odczyt refuses.
  // A load keeps Odczyt's own refusals.
  const std::string version = DataFileVersion(*file);
  const std::string generation = VariantOfVersion(version);
  if (!forLoad && !generation.empty() && generation != link_.ControllerVariant) {
    platform_.dialogs.showMessage(
        FillPlaceholders(texts_.Text(lang_row::kCompareOtherGeneration), {version, VersionText(model_)}), platform::Severity::Error);
    return;
  }
  auto decoded = dataFile_.DecodeForUpload(*file);
  if (!decoded) return;

  const std::string& variant = link_.ControllerVariant;
  // The controller's side is the window as it stands: every change the fitter
  // made since the last read went to the controller when it was made, while the
  // tool's copy of the block keeps the last read. The map is that copy's, which
  // every map write keeps in step.
  const Bytes fileImage = ImageAfterUpload(link_.SettingsImage, *decoded, variant);
  comparison_ = CompareWithWindow(fileImage, variant, model_, MapOf(link_.SettingsImage), platform_.locale, texts_);
  // Bytes no control shows are the controller's as last read: the fitter
  // cannot change them from the window.
  comparison_.otherBytes = OtherBytesDiffering(fileImage, link_.SettingsImage, variant);
  if (forLoad && comparison_.count() == 0) {
    // The load would change nothing the controller holds: nothing to write.
    platform_.dialogs.showMessage(texts_.Text(lang_row::kLoadSameAsController), platform::Severity::Information);
    return;
  }
  decoded_ = std::move(decoded);
  comparedVariant_ = variant;
  Show(path, forLoad);
}

void FileCompare::Show(const std::string& path, bool forLoad) {
  auto& rows = model_.Porownaj_lista;
  rows.clear();
  for (const auto& d : comparison_.settings) {
    const std::string setting = d.caption.empty() ? d.name : d.caption + " (" + d.name + ")";
    rows.push_back({d.name, setting, d.inFile, d.inController, false});
  }
  const auto multiplier = [this](std::int32_t value) { return platform::FormatShortest(platform_.locale, value / 100.0); };
  for (const auto& c : comparison_.cells) {
    const std::string cell = std::to_string(c.cell);
    const std::string setting = FillPlaceholders(texts_.Text(lang_row::kCompareMapCell),
                                                 {cell, platform::FormatShortest(platform_.locale, map::CellTime(c.cell))});
    rows.push_back({"MAP" + cell, setting, multiplier(c.inFile), multiplier(c.inController), true});
  }
  if (comparison_.otherBytes > 0)
    rows.push_back({"SettingsImage",
                    FillPlaceholders(texts_.Text(lang_row::kCompareOtherBytes), {std::to_string(comparison_.otherBytes)}),
                    "", "", false});

  model_.Porownaj_plik.caption = FillPlaceholders(texts_.Text(lang_row::kCompareFile), {path});
  model_.Porownaj_wynik.caption =
      comparison_.count() == 0
          ? texts_.Text(lang_row::kCompareNone)
          : FillPlaceholders(texts_.Text(lang_row::kCompareCount),
                             {std::to_string(comparison_.count()), std::to_string(comparison_.settings.size()),
                              std::to_string(comparison_.cells.size())});
  if (forLoad) model_.Porownaj_wynik.caption += "\n" + texts_.Text(lang_row::kLoadConfirmHint);

  auto& series = model_.Porownaj_wykres.series;
  series[0].clear();
  series[1].clear();
  for (int n = 1; n <= map::kCells; ++n) {
    series[0].add(map::CellTime(n), comparison_.fileMap.value(n) / 100.0, colors::kRed);
    series[1].add(map::CellTime(n), comparison_.controllerMap.value(n) / 100.0, colors::kBlue);
  }

  model_.Porownaj_zaladuj.enabled = true;
  model_.Porownaj_form.visible = true;
}

void FileCompare::Porownaj_zaladujClick() {
  if (!decoded_ || !model_.Porownaj_form.visible) return;
  // The link may have dropped while the comparison was on view.
  if (!Connected() || link_.ControllerVariant != comparedVariant_) {
    model_.Porownaj_zaladuj.enabled = false;
    platform_.dialogs.showMessage(texts_.Text(lang_row::kCompareNotConnected), platform::Severity::Warning);
    return;
  }
  const Bytes decoded = std::move(*decoded_);
  Porownaj_zamknijClick();
  dataFile_.UploadDataFile(decoded);
}

void FileCompare::Porownaj_zamknijClick() {
  model_.Porownaj_form.visible = false;
  model_.Porownaj_lista.clear();
  model_.Porownaj_wykres.series[0].clear();
  model_.Porownaj_wykres.series[1].clear();
  decoded_.reset();
}

void FileCompare::FollowLink() {
  if (model_.Porownaj_form.visible && model_.Porownaj_zaladuj.enabled && !Connected())
    model_.Porownaj_zaladuj.enabled = false;
  if (onConnect_ && Connected()) {
    const std::string path = std::move(*onConnect_);
    onConnect_.reset();
    CompareWith(path);
  }
}

}  // namespace tavu
