// A transport stream that declares far more streams than any file holds, as an attacker would
// write one to exhaust a reader's time and memory.
#ifndef TARVELO_TESTS_SUPPORT_FILES_HOSTILE_TRANSPORT_H_
#define TARVELO_TESTS_SUPPORT_FILES_HOSTILE_TRANSPORT_H_

#include <cstddef>
#include <vector>

namespace tarvelo::test {

// Returns an MPEG-TS of about totalBytes whose program table lists `programs` programs, each
// declaring streamsPerProgram H.264 streams, followed by packets that start a PES packet with
// an H.264 access unit delimiter on each of those streams in turn.
std::vector<unsigned char> HostileTransportStream(int programs, int streamsPerProgram,
                                                  std::size_t totalBytes);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_FILES_HOSTILE_TRANSPORT_H_
