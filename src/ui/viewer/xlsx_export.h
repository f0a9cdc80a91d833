#pragma once
// A recording's rows as a spreadsheet (.xlsx): the time as a date and time,
// the seconds from the first row exported, then every recorded value as a
// number, the fuel as its text; the header names each value with its unit.
#include <string>

#include "core/viewer/log_viewer.h"

class QLibrary;

namespace tavu::ui {

// Writes the whole recording, or the selected span, to `path`. The file is
// written beside it under a unique name and put in its place only when
// complete; false with the reason in `error` otherwise, the target untouched.
// The writer is libxlsxwriter, loaded at the first export and kept loaded, not
// at start-up: with libcrypto and libminizip, which it brings, it would cost
// every run about 1.6 MB for an export made now and then. A library that
// cannot be loaded or lacks a function is a failed export, with the reason.
bool ExportSpreadsheet(const viewer::LogViewer& viewer, bool selectionOnly, const std::string& path,
                       std::string& error);

// The same through `library`, loaded here unless it is already (a test names
// one that cannot be loaded).
bool ExportSpreadsheet(const viewer::LogViewer& viewer, bool selectionOnly, const std::string& path,
                       std::string& error, QLibrary& library);

}  // namespace tavu::ui
