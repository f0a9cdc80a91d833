/*
 * Turns a port failure kind or a link drop reason into the message shown to the fitter in the
 * window's language, filling the port name, rate or firmware version into the row's placeholders;
 * DropText passes port failures on to PortFailureText.
 */
#include "core/link/failure_text.h"

namespace tavu {

std::string PortFailureText(const LanguageTable& texts, platform::PortFailure failure, const std::string& port) {
  using platform::PortFailure;
  switch (failure) {
    case PortFailure::Missing:
      return FillPlaceholders(texts.Text(lang_row::kPortMissing), {port});
    case PortFailure::Busy:
      return FillPlaceholders(texts.Text(lang_row::kPortBusy), {port});
    case PortFailure::PermissionDenied:
      return FillPlaceholders(texts.Text(lang_row::kPortDenied), {port});
    case PortFailure::RateRefused:
      // The rate named is the default LineSettings one, the same settings the connect configures
      // the port with.
      return FillPlaceholders(texts.Text(lang_row::kPortRateRefused),
                              {port, std::to_string(platform::LineSettings{}.baudRate)});
    case PortFailure::Gone:
      return FillPlaceholders(texts.Text(lang_row::kPortGone), {port});
    // None and Other share the generic cannot-open text below.
    case PortFailure::None:
    case PortFailure::Other:
      break;
  }
  return FillPlaceholders(texts.Text(lang_row::kPortCannotOpen), {port});
}

std::string DropText(const LanguageTable& texts, const LinkDrop& drop) {
  // Set, for example, for unknown firmware after the newer-tool warning was already shown.
  if (drop.told) return {};
  switch (drop.reason) {
    case DropReason::NoController:
      return texts.Text(lang_row::kNoController);
    case DropReason::AttemptsOut:
      return texts.Text(lang_row::kAttemptsOut);
    case DropReason::UnknownFirmware:
      return FillPlaceholders(texts.Text(lang_row::kUnknownFirmware), {drop.firmware});
    case DropReason::PortFailed:
      return PortFailureText(texts, drop.portFailure, drop.port);
  }
  // A reason value outside the listed cases reads as no controller.
  return texts.Text(lang_row::kNoController);
}

}  // namespace tavu
