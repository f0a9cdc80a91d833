#pragma once
// The command line's rows of the language table (300-339, 382-383, 415-416). It reads them in the
// language column it speaks; the core's own messages come through column 0,
// which the language switch fills.
#include <cstddef>

namespace tavu::cli_row {
inline constexpr std::size_t kPortMissing = 300;   // %1 the port
inline constexpr std::size_t kPortBusy = 301;      // %1 the port
inline constexpr std::size_t kPortDenied = 302;    // %1 the port
inline constexpr std::size_t kPortUnusable = 303;  // %1 the port, %2 the reason
inline constexpr std::size_t kNoPorts = 305;
inline constexpr std::size_t kConfirmWrite = 306;  // %1 the file, %2 the port, %3 the word for yes
inline constexpr std::size_t kNotWritten = 307;
inline constexpr std::size_t kWritten = 308;  // %1 the file
inline constexpr std::size_t kReadBackDiffers = 309;
inline constexpr std::size_t kSaved = 310;  // %1 the file
inline constexpr std::size_t kFirmware = 311;
inline constexpr std::size_t kGeneration = 312;
inline constexpr std::size_t kOlder = 313;
inline constexpr std::size_t kNewer = 314;
inline constexpr std::size_t kNone = 315;
inline constexpr std::size_t kRecorded = 316;  // %1 frames, %2 the file
inline constexpr std::size_t kErrorsCleared = 317;
inline constexpr std::size_t kDescription = 318;
inline constexpr std::size_t kPortsHelp = 319;  // then info, read, compare, write, errors, record, live
inline constexpr std::size_t kPortOption = 327;
inline constexpr std::size_t kOutputOption = 328;
inline constexpr std::size_t kYesOption = 329;
inline constexpr std::size_t kClearOption = 330;
inline constexpr std::size_t kDurationOption = 331;
inline constexpr std::size_t kJsonOption = 332;
inline constexpr std::size_t kLangOption = 333;
inline constexpr std::size_t kUnknownCommand = 334;  // %1 the command
inline constexpr std::size_t kMissing = 335;         // %1 the command, %2 what it needs
inline constexpr std::size_t kBadValue = 336;        // %1 the option, %2 the value
inline constexpr std::size_t kCommands = 337;
inline constexpr std::size_t kCommandHelpHint = 338;
inline constexpr std::size_t kFileArgument = 339;
inline constexpr std::size_t kMapHelp = 382;    // the command "map"
inline constexpr std::size_t kFromOption = 383;
inline constexpr std::size_t kNotRecording = 415;  // %1 the file
inline constexpr std::size_t kReadingCurves = 416;
}  // namespace tavu::cli_row
