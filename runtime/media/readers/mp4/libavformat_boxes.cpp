// The types of libavformat 5.1's table of ISO media boxes (mov.c), and what they change.
#include "runtime/media/readers/mp4/libavformat_boxes.h"

#include <algorithm>
#include <array>

#include "runtime/media/readers/mp4/big_endian.h"

namespace mediaplatform::mp4 {
namespace {

constexpr std::array kParsedTypes = {
    Code("ACLR"), Code("APRG"),    Code("AALP"), Code("ARES"), Code("avss"), Code("av1C"),
    Code("chpl"), Code("co64"),    Code("colr"), Code("ctts"), Code("dinf"), Code("DpxE"),
    Code("dref"), Code("edts"),    Code("elst"), Code("enda"), Code("fiel"), Code("adrm"),
    Code("ftyp"), Code("glbl"),    Code("hdlr"), Code("ilst"), Code("jp2h"), Code("mdat"),
    Code("mdhd"), Code("mdia"),    Code("meta"), Code("minf"), Code("moof"), Code("moov"),
    Code("mvex"), Code("mvhd"),    Code("SMI "), Code("alac"), Code("avcC"), Code("pasp"),
    Code("sidx"), Code("stbl"),    Code("stco"), Code("stps"), Code("strf"), Code("stsc"),
    Code("stsd"), Code("stss"),    Code("stsz"), Code("stts"), Code("stz2"), Code("sdtp"),
    Code("tkhd"), Code("tfdt"),    Code("tfhd"), Code("trak"), Code("traf"), Code("tref"),
    Code("tmcd"), Code("chap"),    Code("trex"), Code("trun"), Code("udta"), Code("wave"),
    Code("esds"), Code("dac3"),    Code("dec3"), Code("ddts"), Code("wide"), Code("wfex"),
    Code("cmov"), Code("chan"),    Code("dvc1"), Code("sgpd"), Code("sbgp"), Code("hvcC"),
    Code("uuid"), Code("Cin\x8e"), Code("free"), Code("----"), Code("sinf"), Code("frma"),
    Code("senc"), Code("saiz"),    Code("saio"), Code("pssh"), Code("schm"), Code("schi"),
    Code("tenc"), Code("dfLa"),    Code("st3d"), Code("sv3d"), Code("dOps"), Code("dmlp"),
    Code("SmDm"), Code("CoLL"),    Code("vpcC"), Code("mdcv"), Code("clli"), Code("dvcC"),
    Code("dvvC"), Code("dvwC"),    Code("kind"), Code("SA3D"), Code("SAND"), Code("iloc"),
    Code("pcmC"), Code("pitm")};

// Parsed types whose effect stays with the sample tables, the edit list, the colour and
// picture side data or the chapters, and which hold no boxes libavformat would walk.
constexpr std::array kNoLayoutTypes = {
    Code("stts"), Code("stss"), Code("stsz"), Code("stz2"), Code("stsc"), Code("stco"),
    Code("co64"), Code("ctts"), Code("sdtp"), Code("sgpd"), Code("sbgp"), Code("stps"),
    Code("elst"), Code("colr"), Code("fiel"), Code("clli"), Code("mdcv"), Code("SmDm"),
    Code("CoLL"), Code("st3d"), Code("sv3d"), Code("dvcC"), Code("dvvC"), Code("dvwC"),
    Code("vpcC"), Code("kind"), Code("chpl"), Code("free")};

constexpr std::array kPassiveContainers = {Code("udta"), Code("meta"), Code("ilst"), Code("edts")};

}  // namespace

bool LibavformatParses(std::uint32_t type) {
  return std::ranges::find(kParsedTypes, type) != kParsedTypes.end();
}

bool ChangesNoLayout(std::uint32_t type) {
  return std::ranges::find(kNoLayoutTypes, type) != kNoLayoutTypes.end();
}

bool IsPassiveContainer(std::uint32_t type) {
  return std::ranges::find(kPassiveContainers, type) != kPassiveContainers.end();
}

}  // namespace mediaplatform::mp4
