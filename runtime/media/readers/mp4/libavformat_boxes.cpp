// The types of libavformat 5.1's table of ISO media boxes (mov.c), and what they change.
#include "runtime/media/readers/mp4/libavformat_boxes.h"

#include <algorithm>
#include <array>

#include "runtime/media/readers/common/fourcc.h"

namespace mediaplatform::mp4 {
namespace {

// Sorts box types by three linear searches over constant tables, which keep no state and can be
// asked in any order. The first table is the full set, and the two after it are disjoint subsets
// of it. So `stts` is parsed and changes no layout, `udta` is parsed and is a passive container,
// and `cmov` is parsed but in neither subset. A type added to a subset belongs in this table too,
// or the answers contradict each other.
constexpr std::array kParsedTypes = {
    Fourcc("ACLR"), Fourcc("APRG"), Fourcc("AALP"), Fourcc("ARES"),    Fourcc("avss"),
    Fourcc("av1C"), Fourcc("chpl"), Fourcc("co64"), Fourcc("colr"),    Fourcc("ctts"),
    Fourcc("dinf"), Fourcc("DpxE"), Fourcc("dref"), Fourcc("edts"),    Fourcc("elst"),
    Fourcc("enda"), Fourcc("fiel"), Fourcc("adrm"), Fourcc("ftyp"),    Fourcc("glbl"),
    Fourcc("hdlr"), Fourcc("ilst"), Fourcc("jp2h"), Fourcc("mdat"),    Fourcc("mdhd"),
    Fourcc("mdia"), Fourcc("meta"), Fourcc("minf"), Fourcc("moof"),    Fourcc("moov"),
    Fourcc("mvex"), Fourcc("mvhd"), Fourcc("SMI "), Fourcc("alac"),    Fourcc("avcC"),
    Fourcc("pasp"), Fourcc("sidx"), Fourcc("stbl"), Fourcc("stco"),    Fourcc("stps"),
    Fourcc("strf"), Fourcc("stsc"), Fourcc("stsd"), Fourcc("stss"),    Fourcc("stsz"),
    Fourcc("stts"), Fourcc("stz2"), Fourcc("sdtp"), Fourcc("tkhd"),    Fourcc("tfdt"),
    Fourcc("tfhd"), Fourcc("trak"), Fourcc("traf"), Fourcc("tref"),    Fourcc("tmcd"),
    Fourcc("chap"), Fourcc("trex"), Fourcc("trun"), Fourcc("udta"),    Fourcc("wave"),
    Fourcc("esds"), Fourcc("dac3"), Fourcc("dec3"), Fourcc("ddts"),    Fourcc("wide"),
    Fourcc("wfex"), Fourcc("cmov"), Fourcc("chan"), Fourcc("dvc1"),    Fourcc("sgpd"),
    Fourcc("sbgp"), Fourcc("hvcC"), Fourcc("uuid"), Fourcc("Cin\x8e"), Fourcc("free"),
    Fourcc("----"), Fourcc("sinf"), Fourcc("frma"), Fourcc("senc"),    Fourcc("saiz"),
    Fourcc("saio"), Fourcc("pssh"), Fourcc("schm"), Fourcc("schi"),    Fourcc("tenc"),
    Fourcc("dfLa"), Fourcc("st3d"), Fourcc("sv3d"), Fourcc("dOps"),    Fourcc("dmlp"),
    Fourcc("SmDm"), Fourcc("CoLL"), Fourcc("vpcC"), Fourcc("mdcv"),    Fourcc("clli"),
    Fourcc("dvcC"), Fourcc("dvvC"), Fourcc("dvwC"), Fourcc("kind"),    Fourcc("SA3D"),
    Fourcc("SAND"), Fourcc("iloc"), Fourcc("pcmC"), Fourcc("pitm")};

// Parsed types whose effect stays with the sample tables, the edit list, the colour and
// picture side data or the chapters, and which hold no boxes libavformat would walk.
constexpr std::array kNoLayoutTypes = {
    Fourcc("stts"), Fourcc("stss"), Fourcc("stsz"), Fourcc("stz2"), Fourcc("stsc"), Fourcc("stco"),
    Fourcc("co64"), Fourcc("ctts"), Fourcc("sdtp"), Fourcc("sgpd"), Fourcc("sbgp"), Fourcc("stps"),
    Fourcc("elst"), Fourcc("colr"), Fourcc("fiel"), Fourcc("clli"), Fourcc("mdcv"), Fourcc("SmDm"),
    Fourcc("CoLL"), Fourcc("st3d"), Fourcc("sv3d"), Fourcc("dvcC"), Fourcc("dvvC"), Fourcc("dvwC"),
    Fourcc("vpcC"), Fourcc("kind"), Fourcc("chpl"), Fourcc("free")};

// These boxes say nothing of their children, which need a judgement of their own: `edts` is listed
// here, while the `elst` inside it is in kNoLayoutTypes. For `meta`, MetadataStart finds where the
// children begin.
constexpr std::array kPassiveContainers = {Fourcc("udta"), Fourcc("meta"), Fourcc("ilst"),
                                           Fourcc("edts")};

}  // namespace

// Compares whole codes, so case and padding count: `SMI ` matches only with its trailing space.
bool LibavformatParses(std::uint32_t type) {
  return std::ranges::find(kParsedTypes, type) != kParsedTypes.end();
}

// False has two meanings: a type that libavformat does not parse, or one that it parses with
// possible effect, such as `trak`. Only LibavformatParses tells them apart.
bool ChangesNoLayout(std::uint32_t type) {
  return std::ranges::find(kNoLayoutTypes, type) != kNoLayoutTypes.end();
}

// Containers such as `minf` and `dinf` give false here, as their children carry stream facts; the
// movie walk has its own child tables for them.
bool IsPassiveContainer(std::uint32_t type) {
  return std::ranges::find(kPassiveContainers, type) != kPassiveContainers.end();
}

}  // namespace mediaplatform::mp4
