// The platform loads the reader's library by its path, and says why when it cannot.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/media/readers/avformat/avformat_layout.h"
#include "runtime/media/readers/avformat_library.h"
#include "tests/support/files/scratch_folder.h"

namespace tarvelo::test {
namespace {

using mediaplatform::LoadAvformatLibrary;
using mediaplatform::ReadAvformatLayoutFunction;

TEST(AvformatLibraryLoading, FindsTheEntryPointOfTheLibrary) {
  ReadAvformatLayoutFunction reader = nullptr;
  ASSERT_EQ(LoadAvformatLibrary(TARVELO_AVFORMAT_LIBRARY, &reader), S_OK);
  EXPECT_EQ(reader, &MediaplatformReadAvformatLayout);
}

TEST(AvformatLibraryLoading, NamesAMissingOrWrongLibraryAndKeepsNothing) {
  const HRESULT notFound = HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
  for (const char* file : {"", "/nonexistent/libmediaplatform_avformat.so", "libm.so.6"}) {
    SCOPED_TRACE(file);
    ReadAvformatLayoutFunction reader = nullptr;
    EXPECT_EQ(LoadAvformatLibrary(file, &reader), notFound);
    EXPECT_EQ(reader, nullptr);
  }
  // A failure is no verdict on the next attempt.
  ReadAvformatLayoutFunction reader = nullptr;
  EXPECT_EQ(LoadAvformatLibrary(TARVELO_AVFORMAT_LIBRARY, &reader), S_OK);
}

// Loads a copy of the library (a library of its own, which the loader must open and map again)
// in a child process under a lower limit of the resource, made there by `limitInChild`, and
// expects the status; then, the limit lifted, expects the load to succeed.
void ExpectLoadFailsUnderLimit(int resource, rlim_t (*limitInChild)(), HRESULT expected) {
  const ScratchFolder folder;
  const auto copy = folder.path() / "libcopy.so";
  std::filesystem::copy_file(TARVELO_AVFORMAT_LIBRARY, copy);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::string file = copy.string();
    rlimit limit{};
    getrlimit(resource, &limit);
    const rlimit lowered{limitInChild(), limit.rlim_max};
    ReadAvformatLayoutFunction reader = nullptr;
    if (setrlimit(resource, &lowered) != 0) _exit(2);
    if (LoadAvformatLibrary(file, &reader) != expected) _exit(3);
    if (setrlimit(resource, &limit) != 0) _exit(2);
    _exit(LoadAvformatLibrary(file, &reader) == S_OK && reader ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no limit, 3: another status, 4: no retry";
}

// Returns the lowest descriptor number that no file holds: every lower one is taken.
rlim_t LowestFreeDescriptor() {
  const int lowest = dup(STDIN_FILENO);
  if (lowest >= 0) close(lowest);
  return static_cast<rlim_t>(lowest);
}

TEST(AvformatLibraryLoading, SaysThatTooManyFilesAreOpenAndLoadsOnceOneCloses) {
  ExpectLoadFailsUnderLimit(RLIMIT_NOFILE, LowestFreeDescriptor,
                            HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES));
}

#if !defined(__SANITIZE_ADDRESS__)
// Returns the process's address space in bytes: no room for one more mapping.
rlim_t AddressSpaceBytes() {
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

TEST(AvformatLibraryLoading, SaysThatMemoryRanShortAndLoadsOnceItIsBack) {
  ExpectLoadFailsUnderLimit(RLIMIT_AS, AddressSpaceBytes, E_OUTOFMEMORY);
}
#endif  // AddressSanitizer reserves its shadow memory, so a limit of address space fails it

}  // namespace
}  // namespace tarvelo::test
