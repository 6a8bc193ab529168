// Tells whether the libavformat reader's library is loaded in the test's process, for the tests
// that render files the platform's own readers take.
#ifndef TARVELO_TESTS_SUPPORT_READERS_AVFORMAT_LOADED_H_
#define TARVELO_TESTS_SUPPORT_READERS_AVFORMAT_LOADED_H_

namespace tarvelo::test {

bool AvformatLoaded();

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_READERS_AVFORMAT_LOADED_H_
