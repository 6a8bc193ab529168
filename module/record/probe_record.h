// The facts that one call gathers about one file, and the failure that ended its probe.
#ifndef TARVELO_MODULE_RECORD_PROBE_RECORD_H_
#define TARVELO_MODULE_RECORD_PROBE_RECORD_H_

#include <cstddef>
#include <cstdint>

constexpr int kNameFieldSize = 256;

struct ProbeRecord {
  const char* fileName;  // the entry's file name text, not owned
  const char* folder;    // the entry's folder text, not owned
  double duration;       // seconds
  bool hasAudio;
  bool hasVideo;
  std::int32_t audioChannels;
  char audioFormat[kNameFieldSize];
  std::int32_t videoWidth;
  std::int32_t videoHeight;
  char videoFormat[kNameFieldSize];
  const char* failureId;       // static text
  const char* failureMessage;  // static text
};

// Sets every field of the record to its default.
void InitProbeRecord(ProbeRecord& record);

// Copies a name into a 256-byte field and zero-fills the rest; a longer name is cut to 255.
void StoreName(char (&field)[kNameFieldSize], const char* name, std::size_t length);

#endif  // TARVELO_MODULE_RECORD_PROBE_RECORD_H_
