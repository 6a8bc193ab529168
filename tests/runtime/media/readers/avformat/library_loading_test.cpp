// The platform loads the reader's library by its path, and says why when it cannot.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/media/readers/avformat/avformat_layout.h"
#include "runtime/media/readers/avformat_reader.h"
#include "tests/support/scratch_folder.h"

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

// Runs `load` in a child process and expects it to exit with 0; the text explains the others.
template <typename Load>
void ExpectInChild(Load&& load, const char* exits) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(load());
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << exits;
}

// Returns the lowest descriptor number that no file holds.
int LowestFreeDescriptor() {
  const int lowest = dup(STDIN_FILENO);
  if (lowest >= 0) close(lowest);
  return lowest;
}

TEST(AvformatLibraryLoading, SaysThatTooManyFilesAreOpenAndLoadsOnceOneCloses) {
  // A copy is a library of its own, which the loader must open again.
  const testsupport::ScratchFolder folder;
  const auto copy = folder.path() / "libcopy.so";
  std::filesystem::copy_file(TARVELO_AVFORMAT_LIBRARY, copy);
  ExpectInChild(
      [&] {
        // Every descriptor that the process may have is taken.
        const std::string file = copy.string();
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        const rlimit noMoreFiles{static_cast<rlim_t>(LowestFreeDescriptor()), limit.rlim_max};
        ReadAvformatLayoutFunction reader = nullptr;
        if (setrlimit(RLIMIT_NOFILE, &noMoreFiles) != 0) return 2;
        if (LoadAvformatLibrary(file, &reader) != HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES))
          return 3;
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return 2;
        return LoadAvformatLibrary(file, &reader) == S_OK && reader ? 0 : 4;
      },
      "2: no limit, 3: not ERROR_TOO_MANY_OPEN_FILES, 4: no retry");
}

#if !defined(__SANITIZE_ADDRESS__)
// Returns the process's address space in bytes.
rlim_t AddressSpaceBytes() {
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

TEST(AvformatLibraryLoading, SaysThatMemoryRanShortAndLoadsOnceItIsBack) {
  // A copy is a library of its own, which the loader must map again.
  const testsupport::ScratchFolder folder;
  const auto copy = folder.path() / "libcopy.so";
  std::filesystem::copy_file(TARVELO_AVFORMAT_LIBRARY, copy);
  ExpectInChild(
      [&] {
        // No room for one more mapping: the library's own segments cannot be mapped.
        const std::string file = copy.string();
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        const rlimit shortOfMemory{AddressSpaceBytes(), limit.rlim_max};
        ReadAvformatLayoutFunction reader = nullptr;
        if (setrlimit(RLIMIT_AS, &shortOfMemory) != 0) return 2;
        if (LoadAvformatLibrary(file, &reader) != E_OUTOFMEMORY) return 3;
        if (setrlimit(RLIMIT_AS, &limit) != 0) return 2;
        return LoadAvformatLibrary(file, &reader) == S_OK && reader ? 0 : 4;
      },
      "2: no limit, 3: not E_OUTOFMEMORY, 4: no retry");
}
#endif  // AddressSanitizer reserves its shadow memory, so a limit of address space fails it

}  // namespace
