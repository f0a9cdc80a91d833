#pragma once
// A recording's rows as a spreadsheet (.xlsx): the time as a date and time,
// the seconds from the first row exported, then every recorded value as a
// number, the fuel as its text; the header names each value with its unit.
#include <string>

#include "core/viewer/log_viewer.h"

namespace tavu::ui {

// Writes the whole recording, or the selected span, to `path`. The file is
// written beside it under a unique name and put in its place only when
// complete; false with the reason in `error` otherwise, the target untouched.
bool ExportSpreadsheet(const viewer::LogViewer& viewer, bool selectionOnly, const std::string& path,
                       std::string& error);

}  // namespace tavu::ui
