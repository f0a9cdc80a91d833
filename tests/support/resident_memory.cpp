/*
 * Reads this process's resident memory in KiB: the working-set size on Windows, else the resident
 * page count from /proc/self/statm times the page size in KiB.
 */
#include "resident_memory.h"

#ifdef _WIN32
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// windows.h first: psapi.h needs its types.
#include <psapi.h>
#else
#include <unistd.h>

#include <fstream>
#endif

namespace tavu::testing {

long ResidentMemoryKb() {
#ifdef _WIN32
  PROCESS_MEMORY_COUNTERS counters{};
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return static_cast<long>(counters.WorkingSetSize / 1024);
#else
  long size = 0, resident = 0;
  std::ifstream statm("/proc/self/statm");
  statm >> size >> resident;
  // A missing or unreadable statm leaves resident at 0, so the result is 0.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
#endif
}

}  // namespace tavu::testing
