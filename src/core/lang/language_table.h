#pragma once
// The language table: 420 rows of nine texts (rows 145 on are the tool's additions). Column 0 is a row's current text,
// which other parts read whenever they show a message; columns 1 to 8 hold the
// row in German, English, Polish, Russian, Czech, Turkish, Thai and Greek.
//
// The texts live in texts.tsv beside this file, which the build turns into a
// byte array inside the core (EmbeddedLanguageTable). Column 0 starts with the
// built-in texts of the message rows; the language switch copies a language's
// column into it.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

// The bytes of texts.tsv as built into the program.
std::string_view EmbeddedLanguageTable();

class LanguageTable {
 public:
  static constexpr std::size_t kRows = 420;
  static constexpr std::size_t kColumns = 9;
  static constexpr std::size_t kCurrent = 0;  // the current-text column

  // The table built into the program.
  LanguageTable();

  // Reads a table in the layout of texts.tsv: UTF-8, one row a line in row
  // order, nine texts a line separated by tabs, "\n" for a line break and "\\"
  // for a backslash inside a text, lines beginning with "#" and blank lines
  // skipped, CR LF line ends accepted. Anything else (a wrong count of texts or
  // rows, another backslash sequence) gives nothing and says why in `error`.
  static std::optional<LanguageTable> Parse(std::string_view tsv, std::string& error);

  // Column 0 of the row: its current text. Empty for a row outside the table.
  const std::string& Text(std::size_t row) const { return Cell(row, kCurrent); }
  const std::string& Cell(std::size_t row, std::size_t column) const;
  // Writes one cell; a row or column outside the table is ignored.
  void SetCell(std::size_t row, std::size_t column, std::string text);
  // Copies the row's text of `column` into column 0 (a language change).
  void UseColumn(std::size_t row, std::size_t column);

 private:
  struct Empty {};
  explicit LanguageTable(Empty) : rows_(kRows) {}

  std::vector<std::array<std::string, kColumns>> rows_;
};

// The language columns.
namespace lang_column {
inline constexpr std::size_t kGerman = 1;
inline constexpr std::size_t kEnglish = 2;
inline constexpr std::size_t kPolish = 3;
inline constexpr std::size_t kRussian = 4;
inline constexpr std::size_t kCzech = 5;
inline constexpr std::size_t kTurkish = 6;
inline constexpr std::size_t kThai = 7;
inline constexpr std::size_t kGreek = 8;
}  // namespace lang_column

// Names of the rows that other parts show and that the language switch treats
// on their own.
namespace lang_row {
inline constexpr std::size_t kVoltageError = 0;
inline constexpr std::size_t kPressureHigh = 1;
inline constexpr std::size_t kPressureLow = 2;
inline constexpr std::size_t kIgnitionVoltageLow = 3;
inline constexpr std::size_t kNoPetrolInjection = 4;
inline constexpr std::size_t kPetrolSystemFault = 5;
inline constexpr std::size_t kInjectorError = 6;
inline constexpr std::size_t kBadSettings = 7;
inline constexpr std::size_t kSupplyError = 8;
inline constexpr std::size_t kGasTimeTooLong = 9;
inline constexpr std::size_t kFactoryResetQuestion = 10;
inline constexpr std::size_t kNoController = 11;
inline constexpr std::size_t kChooseComPort = 12;
inline constexpr std::size_t kStartEngine = 13;
inline constexpr std::size_t kBadMapQuestion = 14;
inline constexpr std::size_t kBadP1Question = 15;
inline constexpr std::size_t kTemperatureTooLow = 16;
inline constexpr std::size_t kAdaptationRunning = 17;
inline constexpr std::size_t kMultiplierPrefix = 18;
inline constexpr std::size_t kAdaptationDone = 19;
inline constexpr std::size_t kAdaptationCancelled = 20;
inline constexpr std::size_t kUnlockMapQuestion = 21;
inline constexpr std::size_t kLockMapQuestion = 22;
// What the petrol-map lock does, said before the question (locking, unlocking).
inline constexpr std::size_t kLockMapMeaning = 247;
inline constexpr std::size_t kUnlockMapMeaning = 248;
// The adaptation tab's guide: what a run needs before START and what it does.
inline constexpr std::size_t kAdaptationGuide = 249;
// The oscilloscope's plot while no pair of signals is chosen.
inline constexpr std::size_t kScopePlaceholder = 250;
inline constexpr std::size_t kGasWord = 31;  // also the unit of gaz_na_benzyna after "% "
// The label of status panel 1. Its column 0 holds the label the panel shows
// now, so that a language change can tell the label from the time after it.
inline constexpr std::size_t kLastConnectionLabel = 120;
inline constexpr std::size_t kKilometres = 130;
inline constexpr std::size_t kHours = 131;
inline constexpr std::size_t kMinutes = 132;
inline constexpr std::size_t kSeconds = 133;
inline constexpr std::size_t kDays = 134;
inline constexpr std::size_t kClearReminderHint = 136;
inline constexpr std::size_t kNewerToolPrefix = 137;
inline constexpr std::size_t kHelpText = 138;
inline constexpr std::size_t kWebAddress = 139;
inline constexpr std::size_t kSecondWebAddress = 140;
inline constexpr std::size_t kMailLink = 141;
inline constexpr std::size_t kMailAddress = 142;
inline constexpr std::size_t kSecondMailLink = 143;
inline constexpr std::size_t kSecondMailAddress = 144;
// The undo of map edits and the protocol trace.
inline constexpr std::size_t kUndoMapCaption = 145;
inline constexpr std::size_t kRedoMapCaption = 146;
inline constexpr std::size_t kUndoMapHint = 147;
inline constexpr std::size_t kRedoMapHint = 148;
inline constexpr std::size_t kTraceTitle = 149;  // the menu item and the window's title
inline constexpr std::size_t kTraceTimeColumn = 150;
inline constexpr std::size_t kTraceDirectionColumn = 151;
inline constexpr std::size_t kTraceCommandColumn = 152;
inline constexpr std::size_t kTraceLengthColumn = 153;
inline constexpr std::size_t kTraceBytesColumn = 154;
inline constexpr std::size_t kTraceFilterHint = 155;
inline constexpr std::size_t kTraceSave = 156;
inline constexpr std::size_t kTraceClear = 157;
inline constexpr std::size_t kTraceGreeting = 158;
inline constexpr std::size_t kTracePoll = 159;
inline constexpr std::size_t kTraceReadSettings = 160;
inline constexpr std::size_t kTraceMapWrite = 161;
inline constexpr std::size_t kTraceServiceRead = 162;
inline constexpr std::size_t kTraceServiceWrite = 163;
inline constexpr std::size_t kTraceFactoryReset = 164;
// Recording and replay of live data. Column 0 of rows 165-189 follows the
// language, so the recorder and the replay read their texts there.
inline constexpr std::size_t kRecordStart = 165;     // the menu item while no recording runs
inline constexpr std::size_t kRecordStop = 166;      // ... and while one runs
inline constexpr std::size_t kRecordingStatus = 167; // the status bar, before the time
inline constexpr std::size_t kReplayMenu = 168;
inline constexpr std::size_t kReplayTitle = 169;
inline constexpr std::size_t kReplayPlay = 170;
inline constexpr std::size_t kReplayPause = 171;
inline constexpr std::size_t kReplayPosition = 172;
inline constexpr std::size_t kReplayTime = 173;
inline constexpr std::size_t kReplayClose = 174;
inline constexpr std::size_t kRecordNeedsLink = 175;
inline constexpr std::size_t kReplayNeedsNoLink = 176;
inline constexpr std::size_t kRecordCannotCreate = 177;
inline constexpr std::size_t kRecordWriteFailed = 178;
inline constexpr std::size_t kReplayCannotRead = 179;
inline constexpr std::size_t kReplayNotRecording = 180;
inline constexpr std::size_t kReplaySkippedRows = 181;
inline constexpr std::size_t kReplayFile = 182;
inline constexpr std::size_t kRecordingRowsEnd = 189;  // rows 183-189 are kept free
// Comparing a settings file with the controller (rows 190-208).
inline constexpr std::size_t kCompareMenu = 190;  // the file menu's item
inline constexpr std::size_t kCompareTitle = 191;
inline constexpr std::size_t kCompareSettingColumn = 192;
inline constexpr std::size_t kCompareFileColumn = 193;        // also the file's series on the chart
inline constexpr std::size_t kCompareControllerColumn = 194;  // also the controller's series
inline constexpr std::size_t kCompareCount = 195;             // %1 in all, %2 settings, %3 map cells
inline constexpr std::size_t kCompareNone = 196;
inline constexpr std::size_t kCompareLoad = 197;
inline constexpr std::size_t kCompareClose = 198;
inline constexpr std::size_t kCompareMapCell = 199;  // %1 the cell, %2 its petrol time
inline constexpr std::size_t kCompareChecked = 200;
inline constexpr std::size_t kCompareUnchecked = 201;
inline constexpr std::size_t kCompareNotConnected = 202;
inline constexpr std::size_t kCompareOtherGeneration = 203;  // %1 the file's firmware, %2 the controller's
inline constexpr std::size_t kCompareFile = 204;             // %1 the file's path
inline constexpr std::size_t kCompareChartTitle = 205;
inline constexpr std::size_t kCompareMultiplierAxis = 206;
inline constexpr std::size_t kCompareTimeAxis = 207;
inline constexpr std::size_t kCompareScope = 208;
inline constexpr std::size_t kCompareFirst = kCompareMenu;
inline constexpr std::size_t kCompareLast = kCompareScope;
// A reply from the controller too short to read (rows 209-211).
inline constexpr std::size_t kShortSettings = 209;
inline constexpr std::size_t kShortService = 210;
inline constexpr std::size_t kShortLive = 211;
// A settings file whose settings the window cannot show (%1 the settings, one a
// line), refused by every load and comparison; the comparison's row for the
// bytes of the block that no control shows (%1 how many differ).
inline constexpr std::size_t kFileSettingsRefused = 212;
inline constexpr std::size_t kCompareOtherBytes = 213;
// The error tab's "Reset" asks before the recorded errors go.
inline constexpr std::size_t kClearErrorsQuestion = 214;
// The status bar while the controller is greeted (%1 the attempt, %2 of how
// many), and a settings file loaded from the file menu (rows 215-217).
inline constexpr std::size_t kConnectingStatus = 215;
inline constexpr std::size_t kLoadSameAsController = 216;  // nothing to write
inline constexpr std::size_t kLoadConfirmHint = 217;       // under the comparison shown before the load
// Recordings, their replay and the protocol trace (rows 230-259). Column 0
// follows the language.
inline constexpr std::size_t kRecordRowsKept = 230;   // after a failed write, before the count
inline constexpr std::size_t kReplayStatus = 231;     // the status bar, before the file's name
inline constexpr std::size_t kReplaySpeed = 232;
inline constexpr std::size_t kTracePartial = 233;     // a reply that did not complete
inline constexpr std::size_t kTraceTimeOut = 234;
inline constexpr std::size_t kTraceRetry = 235;       // the greeting sent again
inline constexpr std::size_t kTraceRequeue = 236;     // a request sent again after a reply to another
inline constexpr std::size_t kTraceDrop = 237;        // the link dropped
inline constexpr std::size_t kTraceOn = 238;
inline constexpr std::size_t kTraceOff = 239;
inline constexpr std::size_t kTraceRecord = 240;      // the trace window's switch
inline constexpr std::size_t kTraceDate = 241;        // the saved trace's header
inline constexpr std::size_t kTraceTool = 242;
inline constexpr std::size_t kTracePort = 243;
inline constexpr std::size_t kTraceFirmware = 244;
inline constexpr std::size_t kTraceNone = 245;
inline constexpr std::size_t kReplayJump = 246;
inline constexpr std::size_t kRecordingSecondFirst = kRecordRowsKept;
inline constexpr std::size_t kRecordingSecondLast = 259;
// Reconnecting after a drop (rows 340-342).
inline constexpr std::size_t kReconnectMenu = 340;
inline constexpr std::size_t kReconnectWaiting = 341;     // the status bar, before the port's name
inline constexpr std::size_t kReconnectTransferCut = 342;  // added to the drop's message
// The map proposed from a drive (rows 368-381).
inline constexpr std::size_t kProposalButton = 368;
inline constexpr std::size_t kProposalHint = 369;
inline constexpr std::size_t kProposalApply = 370;
inline constexpr std::size_t kProposalDrop = 371;
inline constexpr std::size_t kProposalChanged = 372;  // %1: the number of cells
inline constexpr std::size_t kProposalSeries = 373;
inline constexpr std::size_t kProposalChangedSeries = 374;
inline constexpr std::size_t kProposalNoPetrol = 375;  // the refusals, in their order
inline constexpr std::size_t kProposalNoGas = 376;
inline constexpr std::size_t kProposalNoOverlap = 377;
inline constexpr std::size_t kProposalOtherGeneration = 378;
inline constexpr std::size_t kProposalOtherCar = 379;
inline constexpr std::size_t kProposalNothingToChange = 380;
inline constexpr std::size_t kProposalNeedsLink = 381;
// The service report (rows 343-367).
inline constexpr std::size_t kReportMenu = 343;
inline constexpr std::size_t kReportTitle = 344;
inline constexpr std::size_t kReportCustomer = 345;
inline constexpr std::size_t kReportRegistration = 346;
inline constexpr std::size_t kReportVin = 347;
inline constexpr std::size_t kReportOdometer = 348;
inline constexpr std::size_t kReportFitter = 349;
inline constexpr std::size_t kReportWorkshop = 350;
inline constexpr std::size_t kReportNote = 351;
inline constexpr std::size_t kReportPreview = 352;
inline constexpr std::size_t kReportCancel = 353;
inline constexpr std::size_t kReportDate = 354;
inline constexpr std::size_t kReportFirmware = 355;
inline constexpr std::size_t kReportGeneration = 356;
inline constexpr std::size_t kReportOlder = 357;
inline constexpr std::size_t kReportNewer = 358;
inline constexpr std::size_t kReportSettings = 359;
inline constexpr std::size_t kReportMap = 360;
inline constexpr std::size_t kReportPetrolTime = 361;
inline constexpr std::size_t kReportMultiplier = 362;
inline constexpr std::size_t kReportCurvesNotReady = 363;
inline constexpr std::size_t kReportNone = 364;
inline constexpr std::size_t kReportNeedsLink = 365;
inline constexpr std::size_t kReportFitterSignature = 366;
inline constexpr std::size_t kReportCustomerSignature = 367;
inline constexpr std::size_t kWorkshopRowsEnd = 379;       // the last row of reconnecting and the report
// The second caption of the switch-over speed's dial ("Próg przeł.").
inline constexpr std::size_t kSwitchRpmCaption = 410;
// Failures: a port's, the link's and a file's (rows 384-389 and 411-414); the
// busy and denied ports keep the command line's rows 301-302.
inline constexpr std::size_t kPortBusy = 301;          // %1 the port
inline constexpr std::size_t kPortDenied = 302;        // %1 the port
inline constexpr std::size_t kPortMissing = 384;       // %1 the port
inline constexpr std::size_t kPortGone = 385;          // %1 the port
inline constexpr std::size_t kPortCannotOpen = 386;    // %1 the port
inline constexpr std::size_t kPortRateRefused = 387;   // %1 the port, %2 the rate
inline constexpr std::size_t kUnknownFirmware = 388;   // %1 the firmware the greeting named
inline constexpr std::size_t kAttemptsOut = 389;
inline constexpr std::size_t kInitError = 411;
inline constexpr std::size_t kDataFileError = 412;
inline constexpr std::size_t kCannotRead = 413;        // %1 the file, %2 the system's reason
inline constexpr std::size_t kCannotSave = 414;        // %1 the file, %2 the system's reason
}  // namespace lang_row

// A text with %1 .. %9 replaced by the values in order; a mark without a value stays.
std::string FillPlaceholders(std::string text, const std::vector<std::string>& values);

}  // namespace tavu
