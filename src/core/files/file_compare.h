#pragma once
// Comparing a settings data file (*.tvu) with the controller now connected:
// "Porównaj z plikiem…" in the file menu (Porownaj1). It lists every setting
// the window would show otherwise, by the names the window uses and with both
// values as the window shows them, and every cell of the correction map that
// differs, with a chart of both maps. It sends nothing. From the result the
// fitter may load the file, through Odczyt's own upload, or close.
//
// The file's side is the controller's block as the upload of the file would
// leave it (image bytes 21 .. 560 or 574 from the file), presented by the
// settings decoder on a copy of the window model, so a value reads as the
// window would show it (the language, the user's number conventions, the
// ranges of the generation). The controller's side is the window as it stands:
// every setting the fitter changed since the last read was written to the
// controller at once, while the tool's copy of the block (SettingsImage) still
// holds the last read. Its map is that copy's, which every map write keeps in
// step. Bytes that no setting control shows and that are not the map are no
// setting of the list; those the upload carries (bytes not interpreted, the
// hidden map lock) are compared with the tool's copy of the block and, when
// any differ, make one row that says how many.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/lang/language_table.h"
#include "core/files/data_file.h"
#include "core/link/link_engine.h"
#include "core/map/correction_map.h"
#include "core/platform/platform.h"
#include "core/window/window_model.h"

namespace tavu {

struct SettingDifference {
  std::string name;     // the window name, e.g. "P_pracy_changer"
  std::string caption;  // the window's label for it in the language shown; may be empty
  std::string inFile;   // the value as the control would show it
  std::string inController;
  friend bool operator==(const SettingDifference&, const SettingDifference&) = default;
};

struct MapCellDifference {
  int cell = 0;  // 1..246; its petrol time is map::CellTime(cell)
  std::int32_t inFile = 0;  // multiplier x 100
  std::int32_t inController = 0;
  friend bool operator==(const MapCellDifference&, const MapCellDifference&) = default;
};

struct ImageComparison {
  std::vector<SettingDifference> settings;  // in the order of SettingControls()
  std::vector<MapCellDifference> cells;     // in cell order
  map::TCorrectionMap fileMap;
  map::TCorrectionMap controllerMap;
  // Bytes the upload would change that no setting control or the map shows
  // (bytes not interpreted, the hidden map lock, what a "ver_1" window hides);
  // listed as one difference.
  std::size_t otherBytes = 0;
  std::size_t count() const { return settings.size() + cells.size() + (otherBytes > 0 ? 1 : 0); }
};

// How many bytes the upload carries (image bytes 21 .. UploadLastByte(variant))
// differ between the blocks in bits the window does not show; 0 when either
// block is too short to hold them.
std::size_t OtherBytesDiffering(const Bytes& fileImage, const Bytes& controllerImage, const std::string& variant);

// Presents both blocks on copies of `shown` (the window as it stands) and
// compares every setting control the window shows there, the map and the
// other bytes the upload carries. Blocks
// too short for the decoder compare as equal settings and maps of zeros.
ImageComparison CompareImages(const Bytes& fileImage, const Bytes& controllerImage, const std::string& variant,
                              const window::WindowModel& shown, const platform::Locale& locale,
                              const LanguageTable& texts);
// The same with the controller's side as `shown` itself holds it (its setting
// controls) and `controllerMap`: the file's block is presented on a copy. The
// other bytes are not compared.
ImageComparison CompareWithWindow(const Bytes& fileImage, const std::string& variant,
                                  const window::WindowModel& shown, const map::TCorrectionMap& controllerMap,
                                  const platform::Locale& locale, const LanguageTable& texts);

class FileCompare {
 public:
  FileCompare(const platform::Platform& platform, window::WindowModel& model, LinkEngine& link,
              const LanguageTable& texts, DataFile& dataFile);

  // The menu item: asks for a file (Odczyt's filter), refuses what Odczyt
  // refuses with its messages and a file of the other controller generation
  // with its own, and shows the comparison. Nothing is queued or sent.
  void Porownaj1Click();
  // "Odczyt", loading a file into the controller: the same comparison first,
  // and nothing is written until the fitter loads the file from it. A file
  // that would change nothing says so and writes nothing.
  void Odczyt1Click();
  // A file named when the tool was started (opening a settings file from the
  // file manager): the comparison with it opens by itself once a controller
  // is connected, as if chosen from the menu, and only once.
  void CompareOnConnect(std::string path);
  // "Load the file into the controller": Odczyt's upload of the file compared,
  // then the window closes. Without a link it explains and loads nothing.
  void Porownaj_zaladujClick();
  // "Close", or the window's own close button.
  void Porownaj_zamknijClick();
  // After every event of the link: the load is offered only while there is
  // one, and a file waiting for a connection is compared once it is there.
  void FollowLink();

  // The comparison on view; empty before the first.
  const ImageComparison& comparison() const { return comparison_; }

 private:
  bool Connected() const;
  // Reads, checks and compares the file at `path` with the connected controller;
  // `forLoad`: the file is about to be loaded (Odczyt).
  void CompareWith(const std::string& path, bool forLoad = false);
  // Asks for a file with Odczyt's filter while a controller is connected.
  std::optional<std::string> ChooseFile();
  void Show(const std::string& path, bool forLoad);

  platform::Platform platform_;  // a bundle of references, copied
  window::WindowModel& model_;
  LinkEngine& link_;
  const LanguageTable& texts_;
  DataFile& dataFile_;
  ImageComparison comparison_;
  std::optional<Bytes> decoded_;  // the file on view, decoded, for the load
  std::string comparedVariant_;   // the generation it was compared with
  std::optional<std::string> onConnect_;  // compared once a controller is connected
};

}  // namespace tavu
