// Describes an audio media type in the probe record.
#ifndef TARVELO_MODULE_STREAMS_AUDIO_STREAM_H_
#define TARVELO_MODULE_STREAMS_AUDIO_STREAM_H_

#include "module/record/probe_record.h"
#include "platform/media_api.h"

// Writes the audio flag, format name and channel count of a WAVEFORMATEX type into the
// record; warns and leaves the record unchanged for any other type.
void DescribeAudioStream(const AM_MEDIA_TYPE& type, ProbeRecord& record);

#endif  // TARVELO_MODULE_STREAMS_AUDIO_STREAM_H_
