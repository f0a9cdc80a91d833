#pragma once
// Why a file does not open as a recording, the language rows that say so, and
// the one clock the replay and the log viewer put a recording's rows on.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavu {

namespace lang_row {
// A file that does not open as a recording: why (rows 218-222); rows a reader
// passed over (row 223). Rows 224-229 are kept free.
inline constexpr std::size_t kRecordingNoTimeColumn = 218;
inline constexpr std::size_t kRecordingSemicolons = 219;
inline constexpr std::size_t kRecordingNoFrameColumn = 220;
inline constexpr std::size_t kRecordingNoReadableTime = 221;
inline constexpr std::size_t kRecordingNoRows = 222;
inline constexpr std::size_t kRecordingRowsPassedOver = 223;  // before the count
inline constexpr std::size_t kRecordingProblemsFirst = kRecordingNoTimeColumn;
inline constexpr std::size_t kRecordingProblemsLast = kRecordingRowsPassedOver;
}  // namespace lang_row

enum class RecordingProblem { kNone, kNoTimeColumn, kSemicolons, kNoFrameColumn, kNoReadableTime, kNoRows };

// Why `text` does not open: for the replay, which needs the frames
// (`needsFrames`), or for the log viewer. kNone when nothing of these.
RecordingProblem ProblemOfRecording(std::string_view text, bool needsFrames);
// The language row that says why; 0 for kNone.
std::size_t RowOfProblem(RecordingProblem problem);

// A recording's rows on a clock that never goes back: a row recorded earlier
// than the one before (the clock was set back, as at the end of summer time)
// comes one poll after it, and the rows after it keep their spacing, so an
// hour of rows is never piled onto one moment.
class RecordingClock {
 public:
  std::int64_t Moment(std::int64_t recordedMs);

 private:
  std::int64_t offset_ = 0;
  std::optional<std::int64_t> last_;
};

}  // namespace tavu
