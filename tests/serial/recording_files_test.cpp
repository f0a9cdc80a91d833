// A recording on real files through the program's own file adapter, in a child
// process: a process killed mid-recording leaves a file whose every row
// written replays; a disk that fills part-way (a limit on the file's size)
// stops the recording and keeps every row written before it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "adapters/qt_files.h"
#include "core/controller/live_recording.h"
#include "core/tool.h"
#include "sim/controller.h"
#include "sim/simulated_port.h"
#include "virtual_platform.h"

namespace tavu {
namespace {

struct ChildResult {
  int signal = 0;  // the signal that ended the child, 0 when it exited
  std::size_t rows = 0;
  bool recording = false;
  std::string messages;
};

// In the child: the tool connected to the simulated controller in virtual
// time, recording into `path` for ten seconds; then it tells `fd` how many rows
// it wrote, whether it still records and its messages, and dies (`crash`) or exits.
[[noreturn]] void RecordInChild(const std::string& path, int fd, std::optional<rlim_t> sizeLimit, bool crash) {
  testing::RecordingPort unused;
  testing::VirtualPlatform vp{unused};
  adapters::QtFiles files;
  sim::Controller controller{sim::Options{}};
  sim::SimulatedPort port{vp.scheduler, controller};
  Tool tool{platform::Platform{port, vp.scheduler, vp.dialogs, vp.settings, vp.clock, vp.locale, vp.links,
                               vp.screen, files}};
  tool.session().FormCreate();
  tool.session().zmien_port_COM(sim::kDemoPortName);
  if (!vp.scheduler.advanceUntil([&] { return tool.model().Polacz_switch.on; }, 10000)) _exit(3);
  vp.clock.runWith(vp.scheduler);
  if (sizeLimit) {
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG, as on a full disk
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = *sizeLimit;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  if (!tool.recorder().Start(path)) _exit(4);
  vp.scheduler.advance(10000);
  std::string report = std::to_string(tool.recorder().rows()) + " " + (tool.recorder().recording() ? "1" : "0") + "\n";
  for (const auto& m : vp.dialogs.messages) report += m + "\n";
  if (::write(fd, report.data(), report.size()) != static_cast<ssize_t>(report.size())) _exit(5);
  if (crash) ::raise(SIGKILL);
  _exit(0);
}

ChildResult RunChild(const std::string& path, std::optional<rlim_t> sizeLimit, bool crash) {
  int pipeFds[2];
  EXPECT_EQ(::pipe(pipeFds), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    RecordInChild(path, pipeFds[1], sizeLimit, crash);
  }
  ::close(pipeFds[1]);
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ChildResult result;
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  else EXPECT_EQ(WEXITSTATUS(status), 0);
  std::istringstream in(out);
  int recording = 0;
  in >> result.rows >> recording;
  result.recording = recording != 0;
  in.ignore(1);
  result.messages.assign(std::istreambuf_iterator<char>(in), {});
  return result;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class RecordingFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("tavu_recording_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    path = (dir / "road test.csv").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
  std::string path;
};

TEST_F(RecordingFilesTest, AProcessKilledMidRecordingLeavesEveryRowItWroteToReplay) {
  const ChildResult child = RunChild(path, std::nullopt, true);
  EXPECT_EQ(child.signal, SIGKILL);
  EXPECT_TRUE(child.recording);  // killed while recording: nothing was stopped or closed
  EXPECT_GT(child.rows, 20u);  // a poll every few hundred ms for ten seconds
  const auto recording = ParseRecording(ReadFile(path));
  ASSERT_TRUE(recording);
  EXPECT_EQ(recording->rows.size(), child.rows);
  EXPECT_EQ(recording->skipped, 0u);
  EXPECT_EQ(recording->info.firmware, "5.9.11");
  // Only the named file: no temporary one beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST_F(RecordingFilesTest, ADiskThatFillsPartWayKeepsEveryRowWrittenBefore) {
  const ChildResult child = RunChild(path, 3000, false);
  EXPECT_EQ(child.signal, 0);
  EXPECT_FALSE(child.recording);  // the failed write stopped it
  EXPECT_GE(child.rows, 3u);
  EXPECT_LT(child.rows, 12u);
  const std::string text = ReadFile(path);
  EXPECT_LE(text.size(), 3000u);
  const auto recording = ParseRecording(text);
  ASSERT_TRUE(recording);
  EXPECT_EQ(recording->rows.size(), child.rows);
  EXPECT_EQ(recording->skipped, 0u);
  EXPECT_NE(child.messages.find(path), std::string::npos) << child.messages;
  EXPECT_NE(child.messages.find("Wiersze zachowane w pliku: " + std::to_string(child.rows)), std::string::npos)
      << child.messages;
}

}  // namespace
}  // namespace tavu
