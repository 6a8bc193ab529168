// Feeds the Matroska reader damaged, foreign and unfamiliar files built in memory: each it
// cannot describe as a whole is left to libavformat (VFW_E_UNKNOWN_FILE_TYPE, the layout
// untouched), each it describes libavformat describes the same, and no read leaves the file.
#include <gtest/gtest.h>

#include "runtime/media/readers/mkv/matroska_layout.h"
#include "tests/support/readers/ebml_builder.h"
#include "tests/support/readers/reader_comparison.h"

namespace tarvelo::test {
namespace {

using mediaplatform::ContainerLayout;
using mediaplatform::ReadMatroskaLayout;

constexpr std::uint32_t kSegment = 0x18538067;
constexpr std::uint32_t kSeekHead = 0x114D9B74;
constexpr std::uint32_t kTracks = 0x1654AE6B;
constexpr std::uint32_t kInfo = 0x1549A966;
constexpr std::uint32_t kVoid = 0xEC;
constexpr std::uint32_t kDefaultDuration = 0x23E383;

const Bytes kAvcConfig = {1, 0x42, 0xC0, 0x1E, 0xFF, 0xE0, 0x00};

Bytes Info() { return MatroskaInfo(1'000'000, 2000.0); }
Bytes H264Track() {
  return VideoTrackEntry(
      1, "V_MPEG4/ISO/AVC", 32, 24,
      Join({Ebml(0x63A2, kAvcConfig), EbmlUnsigned(kDefaultDuration, 40'000'000)}));
}
Bytes PcmTrack(std::uint64_t number = 2) {
  return AudioTrackEntry(number, "A_PCM/INT/LIT", 8000, 2, EbmlUnsigned(0x6264, 16));
}
Bytes TracksOf(std::initializer_list<Bytes> entries) { return Ebml(kTracks, Join(entries)); }

// A Matroska file of the header elements and a cluster.
Bytes MatroskaFile(const Bytes& segmentBody) {
  return Join({EbmlHeader("matroska"), Ebml(kSegment, segmentBody)});
}
Bytes FileOf(const Bytes& tracks) {
  return MatroskaFile(Join({Info(), tracks, MatroskaCluster()}));
}

// A Seek entry of a SeekHead: an element's ID and its position in the Segment's body.
Bytes Seek(std::uint32_t id, std::uint64_t position) {
  return Ebml(0x4DBB, Join({Ebml(0x53AB, Be32(id)), EbmlUnsigned(0x53AC, position)}));
}

// A file whose Tracks come after its Cluster, where only the SeekHead places them.
Bytes TracksAfterTheCluster() {
  const Bytes tracks = TracksOf({H264Track(), PcmTrack()});
  // Positions take eight bytes whatever their value.
  const std::size_t seekHeadSize = Ebml(kSeekHead, Join({Seek(kInfo, 0), Seek(kTracks, 0)})).size();
  const std::size_t tracksAt = seekHeadSize + Info().size() + MatroskaCluster().size();
  const Bytes seekHead =
      Ebml(kSeekHead, Join({Seek(kInfo, seekHeadSize), Seek(kTracks, tracksAt)}));
  return MatroskaFile(Join({seekHead, Info(), MatroskaCluster(), tracks}));
}

using Case = BuiltFileCase;

class BuiltFile : public testing::TestWithParam<Case> {};

TEST_P(BuiltFile, IsDescribedOrLeftToLibavformat) {
  ExpectTheStatusOfBuiltFile(
      &ReadMatroskaLayout, [](ContainerLayout layout) { return layout; }, GetParam().make(),
      GetParam().status, GetParam().streams);
}

INSTANTIATE_TEST_SUITE_P(
    Whole, BuiltFile,
    testing::Values(
        Case{"VideoAndAudio",
             [] {
               return FileOf(TracksOf({H264Track(), PcmTrack()}));
             },
             S_OK, 2},
        Case{"WebM",
             [] {
               return Join(
                   {EbmlHeader("webm"),
                    Ebml(kSegment, Join({Info(), TracksOf({PcmTrack(1)}), MatroskaCluster()}))});
             },
             S_OK, 1},
        Case{"TracksAfterTheCluster", TracksAfterTheCluster, S_OK, 2},
        // A live recording: the Segment and its Clusters of unknown size.
        Case{"LiveSegment",
             [] {
               return Join(
                   {EbmlHeader("webm"),
                    EbmlOfUnknownSize(kSegment, Join({Info(), TracksOf({PcmTrack(1)}),
                                                      EbmlOfUnknownSize(0x1F43B675, Filler(8))}))});
             },
             S_OK, 1},
        Case{"CutInsideTheCluster",
             [] {
               Bytes file = FileOf(TracksOf({PcmTrack(1)}));
               file.resize(file.size() - 4);
               return file;
             },
             S_OK, 1},
        Case{"VoidBetweenTheElements",
             [] {
               return MatroskaFile(Join({Ebml(kVoid, Filler(30)), Info(), Ebml(kVoid, {}),
                                         TracksOf({PcmTrack(1)}), MatroskaCluster()}));
             },
             S_OK, 1},
        // The display size makes the pixels' shape; the picture's aspect follows from it.
        Case{"DisplaySize",
             [] {
               return FileOf(TracksOf({VideoTrackEntry(
                   1, "V_VP8", 720, 576,
                   Join({Ebml(0xE0, Join({EbmlUnsigned(0xB0, 720), EbmlUnsigned(0xBA, 576),
                                          EbmlUnsigned(0x54B0, 1024), EbmlUnsigned(0x54BA, 576)})),
                         EbmlUnsigned(kDefaultDuration, 33'366'667)}))}));
             },
             S_OK, 1},
        // A frame rate of its own element, with no DefaultDuration.
        Case{
            "FrameRateElement",
            [] {
              return FileOf(TracksOf({Ebml(
                  0xAE, Join({EbmlUnsigned(0xD7, 1), EbmlUnsigned(0x83, 1), EbmlText(0x86, "V_VP9"),
                              Ebml(0xE0, Join({EbmlUnsigned(0xB0, 64), EbmlUnsigned(0xBA, 48),
                                               EbmlFloat(0x2383E3, 29.97)}))}))}));
            },
            S_OK, 1},
        Case{"AacWithoutPrivateData",
             [] {
               return FileOf(TracksOf({AudioTrackEntry(
                   1, "A_AAC/MPEG4/LC/SBR", 24000, 2,
                   Ebml(0xE1, Join({EbmlFloat(0xB5, 24000), EbmlFloat(0x78B5, 48000),
                                    EbmlUnsigned(0x9F, 2)})))}));
             },
             S_OK, 1},
        Case{"TimecodeScaleAndShortDuration",
             [] {
               return MatroskaFile(
                   Join({MatroskaInfo(333'333, 7.77), TracksOf({PcmTrack(1)}), MatroskaCluster()}));
             },
             S_OK, 1},
        // An attachment larger than a body read whole, before the Cluster, as mkvmerge puts it.
        Case{"LargeAttachment",
             [] {
               const Bytes file =
                   Ebml(0x61A7, Join({EbmlText(0x466E, "cover.bin"),
                                      EbmlText(0x4660, "application/octet-stream"),
                                      Ebml(0x465C, Filler(70000, 7)), EbmlUnsigned(0x46AE, 1)}));
               return MatroskaFile(Join(
                   {Info(), TracksOf({PcmTrack(1)}), Ebml(0x1941A469, file), MatroskaCluster()}));
             },
             S_OK, 1},
        // Subtitles are offered as text streams; a track of another type is not offered.
        Case{"SubtitlesAndAnotherTrackType",
             [] {
               const Bytes subtitles =
                   Ebml(0xAE, Join({EbmlUnsigned(0xD7, 2), EbmlUnsigned(0x83, 0x11),
                                    EbmlText(0x86, "S_TEXT/UTF8")}));
               const Bytes buttons =
                   Ebml(0xAE, Join({EbmlUnsigned(0xD7, 3), EbmlUnsigned(0x83, 0x12),
                                    EbmlText(0x86, "B_VOBBTN")}));
               return FileOf(TracksOf({PcmTrack(1), subtitles, buttons}));
             },
             S_OK, 2}));

INSTANTIATE_TEST_SUITE_P(
    Foreign, BuiltFile,
    testing::Values(Case{"Empty", [] { return Bytes{}; }, VFW_E_UNKNOWN_FILE_TYPE},
                    Case{"Text", [] { return Text("These are notes, not a film."); },
                         VFW_E_UNKNOWN_FILE_TYPE},
                    Case{"AnotherDocType",
                         [] {
                           return Join({EbmlHeader("dvb"),
                                        Ebml(kSegment, Join({Info(), TracksOf({PcmTrack(1)})}))});
                         },
                         VFW_E_UNKNOWN_FILE_TYPE}));

INSTANTIATE_TEST_SUITE_P(
    Unfamiliar, BuiltFile,
    testing::Values(
        Case{"NoDuration",
             [] {
               return MatroskaFile(Join({Ebml(kInfo, EbmlUnsigned(0x2AD7B1, 1'000'000)),
                                         TracksOf({PcmTrack(1)}), MatroskaCluster()}));
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"TracksOnlyAfterTheCluster",
             [] {
               return MatroskaFile(Join({Info(), MatroskaCluster(), TracksOf({PcmTrack(1)})}));
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"SecondTracks",
             [] {
               return MatroskaFile(Join(
                   {Info(), TracksOf({PcmTrack(1)}), TracksOf({PcmTrack(2)}), MatroskaCluster()}));
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"NoTrack", [] { return FileOf(TracksOf({})); }, VFW_E_UNKNOWN_FILE_TYPE},
        Case{"EncodedContent",
             [] {
               return FileOf(TracksOf({AudioTrackEntry(
                   1, "A_PCM/INT/LIT", 8000, 2,
                   Ebml(0x6D80, Ebml(0x6240, Ebml(0x5034, EbmlUnsigned(0x4254, 3)))))}));
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        // MPEG-2 video, whose profile and level libavformat learns from the stream.
        Case{"CodecLeftToLibavformat",
             [] { return FileOf(TracksOf({VideoTrackEntry(1, "V_MPEG2", 32, 24)})); },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"UnknownCodec",
             [] { return FileOf(TracksOf({AudioTrackEntry(1, "A_NEWCODEC", 8000, 2)})); },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"NoChannels",
             [] { return FileOf(TracksOf({AudioTrackEntry(1, "A_VORBIS", 8000, 0)})); },
             VFW_E_UNKNOWN_FILE_TYPE},
        // A second Video element starts from the defaults: no picture size.
        Case{"VideoElementRepeatedWithoutTheSize",
             [] {
               return FileOf(TracksOf(
                   {VideoTrackEntry(1, "V_VP9", 64, 48, Ebml(0xE0, EbmlFloat(0x2383E3, 29.97)))}));
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"NoPictureSize", [] { return FileOf(TracksOf({VideoTrackEntry(1, "V_VP8", 0, 24)})); },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"TracksOfUnknownSize",
             [] {
               return MatroskaFile(
                   Join({Info(), EbmlOfUnknownSize(kTracks, PcmTrack(1)), MatroskaCluster()}));
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"TrackEntryPastItsTracks",
             [] {
               const Bytes entry = PcmTrack(1);
               return MatroskaFile(Join(
                   {Info(), EbmlDeclaring(kTracks, entry.size() - 3, entry), MatroskaCluster()}));
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{
            "StrayByteInATrackEntry",
            [] { return FileOf(TracksOf({AudioTrackEntry(1, "A_VORBIS", 8000, 2, Bytes{0x80})})); },
            VFW_E_UNKNOWN_FILE_TYPE},
        Case{"UnsignedOfNineBytes",
             [] {
               return FileOf(TracksOf({AudioTrackEntry(1, "A_VORBIS", 8000, 2,
                                                       Ebml(kDefaultDuration, Filler(9, 1)))}));
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"NewerEbml",
             [] {
               Bytes file = FileOf(TracksOf({PcmTrack(1)}));
               // The EBMLReadVersion's value, the last byte of the header's second child.
               file[12 + 2 * 18 - 1] = 2;
               return file;
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"SeekHeadToAnotherSeekHead",
             [] {
               return MatroskaFile(Join({Ebml(kSeekHead, Seek(kSeekHead, 200)), Info(),
                                         MatroskaCluster(), TracksOf({PcmTrack(1)})}));
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        // Without an Audio element libavformat holds no rate and no channels, not the defaults.
        Case{"NoAudioElement",
             [] {
               return FileOf(
                   TracksOf({Ebml(0xAE, Join({EbmlUnsigned(0xD7, 1), EbmlUnsigned(0x83, 2),
                                              EbmlText(0x86, "A_VORBIS")}))}));
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        // libavformat rereads the file from a damaged Tags element on.
        Case{"TagsWithAChildPastItsEnd",
             [] {
               const Bytes tag = Ebml(0x7373, Ebml(0x67C8, EbmlText(0x45A3, "TITLE")));
               return MatroskaFile(
                   Join({Info(), TracksOf({PcmTrack(1)}),
                         EbmlDeclaring(0x1254C367, tag.size() - 2, tag), MatroskaCluster()}));
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        // The same attachment with its data running past it: libavformat rereads the file.
        Case{"LargeAttachmentPastItsEnd",
             [] {
               const Bytes data = Ebml(0x465C, Filler(70000, 7));
               const Bytes file = EbmlDeclaring(0x61A7, data.size() - 1, data);
               return MatroskaFile(
                   Join({Info(), TracksOf({PcmTrack(1)}),
                         Ebml(0x1941A469, Join({file, Filler(1, 0x80)})), MatroskaCluster()}));
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        // A cut Segment that ends before any Cluster: libavformat searches it again.
        Case{"CutBeforeAnyCluster",
             [] {
               return Join(
                   {EbmlHeader("matroska"),
                    EbmlDeclaring(kSegment, 100000, Join({Info(), TracksOf({PcmTrack(1)})}))});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        // libavformat parses what lies where a Seek of an ID it does not know points: the
        // Tracks again.
        Case{"SeekOfAnotherIdToTheTracks",
             [] {
               const Bytes seekHead = Ebml(kSeekHead, Seek(0x1A2B3C4D, 0));
               const std::size_t tracksAt = seekHead.size() + Info().size();
               return MatroskaFile(Join({Ebml(kSeekHead, Seek(0x1A2B3C4D, tracksAt)), Info(),
                                         TracksOf({PcmTrack(1)}), MatroskaCluster()}));
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        // More element headers than the read budget holds, before the header elements.
        Case{"ThousandsOfVoids",
             [] {
               Bytes voids;
               for (int i = 0; i < 5000; ++i) voids.insert(voids.end(), {0xEC, 0x80});
               return MatroskaFile(
                   Join({voids, Info(), TracksOf({PcmTrack(1)}), MatroskaCluster()}));
             },
             VFW_E_UNKNOWN_FILE_TYPE}));

}  // namespace
}  // namespace tarvelo::test
