#include "core/tool.h"

#include "core/link/variant_profile.h"

namespace tavu {

Tool::Tool(const platform::Platform& platform)
    : platform_(platform),
      link_(platform, model_, texts_, MakeLinkHooks()),
      session_(platform, model_, link_),
      errors_(model_, link_, texts_),
      settingsDecoder_(model_, errors_),
      liveDecoder_(model_, errors_, platform_.locale),
      commands_(model_, link_, platform_.port, [this] { DecodeSettingsImage(); }),
      diagnostics_(model_, platform_.port, commands_),
      oscilloscope_(model_),
      mapEditors_(model_),
      adaptation_(platform_, model_, link_, commands_, texts_, serviceValues_, adaptationData_),
      service_(platform_, model_, link_, texts_, serviceValues_),
      dataFile_(platform_, model_, link_, texts_),
      infoLinks_(model_, platform_.links) {
  map::InitMapGridHeaders(model_.MAPGrid, platform_.locale);
  settingsDecoder_.hooks().decodeServiceBlock = [this](const Bytes& block) { service_.DecodeServiceBlock(block); };
  liveDecoder_.AttachAdaptation(adaptationData_);
  // A step of the adaptation's own timer redraws the window like any other
  // event. Its encodeMapBytes hook joins the correction map's EncodeMapBytes.
  adaptation_.hooks().afterEvent = [this] {
    if (onChanged_) onChanged_();
  };
}

LinkHooks Tool::MakeLinkHooks() {
  LinkHooks hooks;
  hooks.applyVariant = [this](const std::string& variant) { ApplyVariantProfile(model_, variant); };
  hooks.disconnect = [this] { session_.rozlacz1Click(); };
  hooks.afterEvent = [this] {
    if (onChanged_) onChanged_();
  };
  hooks.decodeSettings = [this](const Bytes&) { DecodeSettingsImage(); };
  hooks.decodeLive = [this](const Bytes& reply) { DecodeLiveFrame(reply); };
  hooks.decodeService = [this](const Bytes& block) { service_.DecodeServiceBlock(block); };
  hooks.writeDataFile = [this] { dataFile_.WriteDataFile(); };
  // LoadMapFromImage joins settingsDecoder_.hooks().
  return hooks;
}

void Tool::DecodeSettingsImage() { settingsDecoder_.DecodeSettingsImage(link_.SettingsImage, link_.ControllerVariant); }

void Tool::DecodeLiveFrame(const Bytes& reply) {
  // A frame decoded while there is no link is the disconnect's blanking frame:
  // an adaptation under way ends with the link, before it records the zeros.
  if (link_.LinkState().empty()) adaptation_.LinkDropped();
  liveDecoder_.DecodeLiveFrame(reply, link_.ControllerVariant);
}

}  // namespace tavu
