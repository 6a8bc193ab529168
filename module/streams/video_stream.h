// Describes a video media type in the probe record.
#ifndef TARVELO_MODULE_STREAMS_VIDEO_STREAM_H_
#define TARVELO_MODULE_STREAMS_VIDEO_STREAM_H_

#include "module/record/probe_record.h"
#include "platform/media_api.h"

// Writes the video flag, width, height and format name of a VIDEOINFOHEADER, VIDEOINFOHEADER2,
// MPEG1VIDEOINFO or MPEG2VIDEOINFO type into the record; warns and leaves the record unchanged
// for any other type.
void DescribeVideoStream(const AM_MEDIA_TYPE& type, ProbeRecord& record);

#endif  // TARVELO_MODULE_STREAMS_VIDEO_STREAM_H_
