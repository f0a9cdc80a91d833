#include "core/tool.h"

#include "core/controller/live_recording.h"
#include "core/controller/setting_codes.h"
#include "core/controller/setting_controls.h"
#include "core/link/variant_profile.h"

namespace tavu {

Tool::Tool(const platform::Platform& platform)
    : platform_(platform),
      languages_(model_, texts_, platform_.settings),
      link_(platform, model_, texts_, MakeLinkHooks()),
      session_(platform, model_, link_, languages_, texts_),
      errors_(model_, link_, texts_),
      mapRenderer_(model_, mapState_, platform_.locale),
      learnedCurves_(model_, learnedTables_),
      settingsDecoder_(model_, errors_),
      liveDecoder_(model_, errors_, platform_.locale, learnedCurves_),
      commands_(
          model_, link_, platform_.port, [this] { settingsDecoder_.PresentCylinderCount(link_.SettingsImage); },
          [this](std::string_view setting) {
            settingsDecoder_.PresentSettingsOf(setting, link_.SettingsImage, link_.ControllerVariant);
          }),
      diagnostics_(model_, platform_.port, commands_),
      oscilloscope_(model_),
      mapEditors_(model_, mapState_, mapRenderer_, link_, learnedTables_, platform_.dialogs, texts_, mapHistory_),
      adaptation_(platform_, model_, link_, texts_, adaptationData_),
      service_(platform_, model_, link_, texts_, serviceValues_),
      dataFile_(platform_, model_, link_, texts_),
      fileCompare_(platform_, model_, link_, texts_, dataFile_),
      infoLinks_(model_, platform_.links),
      trace_(platform_.clock, ControlOfCommand),
      recorder_(platform_, model_, link_, texts_),
      replay_(platform_, model_, link_, texts_, liveDecoder_, learnedTables_),
      logViewer_(platform_, texts_, replay_, link_),
      liveCharts_(platform_, texts_),
      reports_(platform_, model_, link_, texts_, mapState_.CorrectionMap, learnedTables_) {
  window::InitMapGridHeaders(model_.MAPGrid, platform_.locale);
  // The log viewer's map view proposes against the connected controller; its
  // apply hook is the map editors' write of a proposal.
  logViewer_.driveMap().SetLinks({
      [this] { return link_.IsConnected() && !link_.LineHeld() && !link_.TransferUnderWay(); },
      [this] { return recorder_.Info(); },
      [this]() -> const map::TCorrectionMap& { return mapState_.CorrectionMap; },
  });
  logViewer_.driveMap().SetApplyHook([this](const map::Proposal& p) { return mapEditors_.ApplyProposal(p); });
  settingsDecoder_.hooks().loadMapFromImage = [this](const Bytes& mapBytes) { mapRenderer_.LoadMapFromImage(mapBytes); };
  settingsDecoder_.hooks().decodeServiceBlock = [this](const Bytes& block) { service_.DecodeServiceBlock(block); };
  liveDecoder_.AttachAdaptation(adaptationData_);
  errors_.setConfirmReset([this] { return platform_.dialogs.ask(texts_.Text(lang_row::kClearErrorsQuestion)); });
  languages_.OnSwitched([this] {
    errors_.Relist();
    service_.ShowCounters();
    mapEditors_.ShowProposalCount();
  });
  // The adaptation reads the map the tool holds, dates itself through the
  // service block, presses the fuel switch as its own sender, and a step of its
  // own timer redraws the window like any other event.
  adaptation_.hooks().encodeMapBytes = [this] { return map::EncodeMapBytes(mapState_.CorrectionMap); };
  adaptation_.hooks().stampDates = [this] { service_.StampAdaptationDates(); };
  adaptation_.hooks().switchFuel = [this](int state) {
    commands_.paliwo_SwitchClick(SettingCommands::FuelSender::kAdaptation, state);
  };
  adaptation_.hooks().afterEvent = [this] {
    if (onChanged_) onChanged_();
  };
  replay_.hooks().afterEvent = [this] {
    if (onChanged_) onChanged_();
  };
  session_.reconnect().setAfterEvent([this] {
    if (onChanged_) onChanged_();
  });
}

LinkHooks Tool::MakeLinkHooks() {
  LinkHooks hooks;
  hooks.applyVariant = [this](const std::string& variant) { ApplyVariantProfile(model_, variant); };
  hooks.disconnect = [this] { session_.Disconnect(); };
  hooks.dropped = [this](const LinkDrop& drop) {
    lastDrop_ = drop;
    session_.reconnect().LinkDropped(drop);
  };
  hooks.afterEvent = [this] {
    fileCompare_.FollowLink();
    session_.reconnect().FollowLink();
    if (onChanged_) onChanged_();
  };
  hooks.decodeSettings = [this](const Bytes&) {
    // The decoders refuse a reply too short to read and the window keeps what
    // it showed; the fitter is told, since what it shows is not the controller's.
    if (link_.SettingsImage.size() < settings_image::kMinimumLength) TellShortReply(lang_row::kShortSettings);
    DecodeSettingsImage();
    // Every settings reply brings the controller's map: undo starts again from
    // it. Presenting the tool's copy again (the cylinder count does) is no reply.
    mapHistory_.Reset(mapState_.CorrectionMap);
    map::ShowMapHistory(model_, mapHistory_);
  };
  hooks.acknowledged = [this](const Bytes& command) { commands_.Acknowledged(command); };
  hooks.decodeLive = [this](const Bytes& reply) { DecodeLiveFrame(reply); };
  hooks.decodeService = [this](const Bytes& block) {
    if (block.size() < service_block::kLength) TellShortReply(lang_row::kShortService);
    service_.DecodeServiceBlock(block);
  };
  hooks.writeDataFile = [this] { dataFile_.WriteDataFile(); };
  // A connect ends a replay (nothing may be sent while one plays) and closes a
  // recording of the link before it, whole.
  hooks.connecting = [this] {
    session_.reconnect().ConnectBegins();
    replay_.End();
    recorder_.Stop();
    shortRepliesTold_.clear();
    lastDrop_.reset();
  };
  return hooks;
}

void Tool::Podglad_zapiszClick() {
  const TraceSource source{model_.Podglad_form.caption, platform_.clock.now(), link_.portName(), link_.FirmwareVersion};
  SaveTrace(trace_, texts_, model_.Podglad_filtr.text, source, platform_.dialogs, platform_.files);
}

void Tool::Podglad1Click() {
  if (model_.Podglad_rejestruj.checked) return;
  model_.Podglad_rejestruj.checked = true;
  Podglad_rejestrujClick();
}

void Tool::Podglad_rejestrujClick() {
  const bool on = model_.Podglad_rejestruj.checked;
  if ((link_.frameObserver() == &trace_) == on) return;
  link_.setFrameObserver(on ? &trace_ : nullptr);
  trace_.Mark(on);
}

void Tool::TellShortReply(std::size_t row) {
  // Once a connection for each kind of reply: a controller that keeps sending
  // them would otherwise stack a message on every poll.
  if (shortRepliesTold_.insert(row).second) platform_.dialogs.showMessage(texts_.Text(row), platform::Severity::Warning);
}

void Tool::DecodeSettingsImage() { settingsDecoder_.DecodeSettingsImage(link_.SettingsImage, link_.ControllerVariant); }

void Tool::DecodeLiveFrame(const Bytes& reply) {
  // A frame decoded while there is no link is the disconnect's blanking frame:
  // an adaptation under way ends with the link, before it records the zeros,
  // and so does a recording, whose file is kept whole.
  const bool linkUp = !link_.LinkState().empty();
  if (!linkUp) {
    adaptation_.LinkDropped();
    recorder_.LinkDropped();
    mapHistory_.Clear();
    map::ShowMapHistory(model_, mapHistory_);
    mapEditors_.DropProposal();  // nothing to write it to
  }
  // A reply to the poll too short to read (a setting command's short echo is
  // not one): the dashboard stands still.
  constexpr std::size_t kEchoByte = 3;
  if (linkUp && reply.size() > kEchoByte && reply[kEchoByte] == kPollFrame[1] &&
      reply.size() < live_frame::kMinimumLength)
    TellShortReply(lang_row::kShortLive);
  // The disconnect's blanking frame lists no errors: the list stays as it was.
  const Bytes listedErrors = linkUp ? Bytes{} : errors_.ListedCurrent();
  const LiveValues* values = liveDecoder_.DecodeLiveFrame(reply, link_.ControllerVariant);
  if (!linkUp) errors_.RelistCurrent(listedErrors);
  // Each frame the dashboard now shows; played-back frames never come here.
  if (!linkUp || values == nullptr) return;
  mapEditors_.LiveFrameSeen(*values);
  recorder_.Record(reply, *values);
  if (!IsRecordableFrame(reply)) return;
  liveCharts_.Record(*values);
  if (onLiveFrame_) onLiveFrame_(reply);
}

}  // namespace tavu
