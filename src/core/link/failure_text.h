#pragma once
// The fitter's words for what failed on the way to the controller, made from
// the kind the port or the link reports, in the window's language.
#include <string>

#include "core/lang/language_table.h"
#include "core/link/link_engine.h"
#include "core/platform/serial_port.h"

namespace tavu {

// What went wrong with the port, naming it.
std::string PortFailureText(const LanguageTable& texts, platform::PortFailure failure, const std::string& port);

// Why the link ended; empty when the fitter was told already.
std::string DropText(const LanguageTable& texts, const LinkDrop& drop);

}  // namespace tavu
