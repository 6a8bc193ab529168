/*
 * Gives records their starting values, with -1 for an unread channel count or picture size, and
 * stores names zero-terminated.
 */
#include "module/record/probe_record.h"

#include <algorithm>
#include <cstring>

void InitProbeRecord(ProbeRecord& record) {
  record = ProbeRecord{};
  record.audioChannels = -1;
  record.videoWidth = -1;
  record.videoHeight = -1;
}

void StoreName(char (&field)[kNameFieldSize], const char* name, std::size_t length) {
  // A 300-byte name keeps 255 bytes.
  const std::size_t kept = std::min(length, sizeof field - 1);
  std::memcpy(field, name, kept);
  std::memset(field + kept, 0, sizeof field - kept);
}
