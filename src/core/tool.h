#pragma once
// The composition root of the core: owns the window model, the link and every
// part of the tool, and wires their calls to one another.
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "core/controller/diagnostics.h"
#include "core/controller/errors.h"
#include "core/controller/learned_curves.h"
#include "core/controller/live_frame.h"
#include "core/controller/live_recorder.h"
#include "core/controller/live_replay.h"
#include "core/controller/oscilloscope.h"
#include "core/controller/service_block.h"
#include "core/info_links.h"
#include "core/controller/setting_commands.h"
#include "core/controller/settings_image.h"
#include "core/lang/language_switch.h"
#include "core/lang/language_table.h"
#include "core/files/data_file.h"
#include "core/files/file_compare.h"
#include "core/link/link_engine.h"
#include "core/link/port_session.h"
#include "core/link/protocol_trace.h"
#include "core/map/adaptation.h"
#include "core/map/correction_map.h"
#include "core/map/adaptation_samples.h"
#include "core/map/map_editors.h"
#include "core/map/map_history.h"
#include "core/map/map_render.h"
#include "core/platform/platform.h"
#include "core/report/service_report.h"
#include "core/viewer/live_charts.h"
#include "core/viewer/log_viewer.h"
#include "core/window/window_model.h"

namespace tavu {

class Tool {
 public:
  explicit Tool(const platform::Platform& platform);
  Tool(const Tool&) = delete;
  Tool& operator=(const Tool&) = delete;

  window::WindowModel& model() { return model_; }
  const window::WindowModel& model() const { return model_; }
  LinkEngine& link() { return link_; }
  PortSession& session() { return session_; }
  SettingCommands& commands() { return commands_; }
  Errors& errors() { return errors_; }
  Diagnostics& diagnostics() { return diagnostics_; }
  LanguageTable& texts() { return texts_; }
  LanguageSwitch& languages() { return languages_; }
  SettingsImageDecoder& settingsDecoder() { return settingsDecoder_; }
  LiveFrameDecoder& liveDecoder() { return liveDecoder_; }
  Oscilloscope& oscilloscope() { return oscilloscope_; }
  MapEditors& mapEditors() { return mapEditors_; }
  // The correction map and the map editors' state; RenderMap and
  // LoadMapFromImage draw it, map::SendMap writes it.
  map::MapState& mapState() { return mapState_; }
  map::MapRenderer& mapRenderer() { return mapRenderer_; }
  // The maps the editors wrote since the last settings reply.
  map::MapHistory& mapHistory() { return mapHistory_; }
  LearnedTables& learnedTables() { return learnedTables_; }
  LearnedCurves& learnedCurves() { return learnedCurves_; }
  Adaptation& adaptation() { return adaptation_; }
  ServiceBlock& service() { return service_; }
  ServiceValues& serviceValues() { return serviceValues_; }
  AdaptationData& adaptationData() { return adaptationData_; }
  DataFile& dataFile() { return dataFile_; }
  // Comparing a data file with the controller, and loading it from there.
  FileCompare& fileCompare() { return fileCompare_; }
  InfoLinks& infoLinks() { return infoLinks_; }
  // The protocol trace; it records only while attached to the link as its frame observer.
  ProtocolTrace& trace() { return trace_; }
  // The menu item (the window shows its trace window): switches the trace on if it is off.
  void Podglad1Click();
  // The trace window's switch: the trace records from the moment it is checked
  // until it is unchecked, whether its window is shown, hidden or minimised.
  void Podglad_rejestrujClick();
  // The trace window's save button: a header naming the date, the tool, the port
  // and the firmware, then the lines its filter shows, to a text file.
  void Podglad_zapiszClick();
  // Recording of the live frames the link decodes, and their replay with no link.
  LiveRecorder& recorder() { return recorder_; }
  LiveReplay& replay() { return replay_; }
  // A recording read as plots.
  viewer::LogViewer& logViewer() { return logViewer_; }
  // The dashboard's values of the last minutes, as plots.
  viewer::LiveCharts& liveCharts() { return liveCharts_; }
  // The service report of the connected controller.
  report::ReportMaker& reports() { return reports_; }

  // Whether the window may change its page. While an adaptation runs it stays
  // on the adaptation's page, whatever the user presses (its STOP stays usable).
  bool pageChangeAllowed() const { return model_.tab_control.enabled; }

  // Called after every event that reached the core from the serial port or a
  // timer, so that the window can be redrawn from the model.
  void setOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }
  // Called with every live frame of the link right after the dashboard has shown
  // it (not the disconnect's blanking frame, not a replayed one).
  void setOnLiveFrame(std::function<void(const Bytes& frame)> onLiveFrame) { onLiveFrame_ = std::move(onLiveFrame); }
  // How the link last ended on its own since the last connect began; nullopt while it has not.
  const std::optional<LinkDrop>& lastDrop() const { return lastDrop_; }

 private:
  LinkHooks MakeLinkHooks();
  // Presents the link's SettingsImage in the window.
  void DecodeSettingsImage();
  // Shows one reply of the link on the dashboard.
  void DecodeLiveFrame(const Bytes& reply);
  // A reply too short to read: the message of the language table's row, once
  // a connection.
  void TellShortReply(std::size_t row);

  platform::Platform platform_;  // a bundle of references, copied
  window::WindowModel model_;
  LanguageTable texts_;
  LanguageSwitch languages_;
  std::function<void()> onChanged_;
  std::function<void(const Bytes&)> onLiveFrame_;
  std::optional<LinkDrop> lastDrop_;
  std::set<std::size_t> shortRepliesTold_;  // the kinds of short reply reported on this connection
  map::MapState mapState_;
  map::MapHistory mapHistory_;
  LearnedTables learnedTables_;
  LinkEngine link_;
  PortSession session_;
  Errors errors_;
  map::MapRenderer mapRenderer_;
  LearnedCurves learnedCurves_;
  SettingsImageDecoder settingsDecoder_;
  LiveFrameDecoder liveDecoder_;
  SettingCommands commands_;
  Diagnostics diagnostics_;
  Oscilloscope oscilloscope_;
  MapEditors mapEditors_;
  ServiceValues serviceValues_;
  AdaptationData adaptationData_;
  Adaptation adaptation_;
  ServiceBlock service_;
  DataFile dataFile_;
  FileCompare fileCompare_;
  InfoLinks infoLinks_;
  ProtocolTrace trace_;
  LiveRecorder recorder_;
  LiveReplay replay_;
  viewer::LogViewer logViewer_;
  viewer::LiveCharts liveCharts_;
  report::ReportMaker reports_;
};

}  // namespace tavu
