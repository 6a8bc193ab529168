// Tells whether a process has loaded the libavformat reader's library, for the tests that the
// platform's own readers describe their files without it.
#ifndef TARVELO_TESTS_SUPPORT_READERS_AVFORMAT_LOADED_H_
#define TARVELO_TESTS_SUPPORT_READERS_AVFORMAT_LOADED_H_

namespace tarvelo::test {

// Returns whether the libavformat reader's library is loaded in this process.
bool AvformatLoaded();

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_READERS_AVFORMAT_LOADED_H_
