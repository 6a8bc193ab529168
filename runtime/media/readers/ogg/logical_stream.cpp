// Hands each stream's packets to its codec's header reader.
#include "runtime/media/readers/ogg/logical_stream.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace mediaplatform::ogg {
namespace {

// Holds a stream's codec as a variant, picked by the magic that opens its first packet, and sends
// each later question to the codec held through std::visit. Header packets change that codec's
// state, while the const queries read it. Time stamps are the exception to the visiting: Theora
// converts its own granules, and the other codecs share StampOfGranule.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

struct MagicOf {
  std::string_view operator()(const VorbisStream&) const { return {"\x01vorbis", 7}; }
  std::string_view operator()(const OpusStream&) const { return "OpusHead"; }
  // The escape is octal because a hexadecimal one would swallow the F of FLAC as another digit.
  std::string_view operator()(const FlacStream&) const { return {"\177FLAC", 5}; }
  std::string_view operator()(const SpeexStream&) const { return "Speex   "; }
  std::string_view operator()(const TheoraStream&) const { return {"\x80theora", 7}; }
  // The length 8 takes in the literal's terminating zero, which must match too.
  std::string_view operator()(const SkeletonStream&) const { return {"fishead", 8}; }
};

bool StartsWith(std::span<const BYTE> bytes, std::string_view magic) {
  // The size test comes first so that memcmp never reads past a short packet.
  return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

}  // namespace

std::optional<std::int64_t> StampOfGranule(std::uint64_t granule) {
  // Values with the top bit set, such as all ones (-1 when signed), give none; 0x7FFFFFFFFFFFFFFF
  // is still a stamp.
  if (granule > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return std::nullopt;
  return static_cast<std::int64_t>(granule);
}

std::optional<CodecHeaders> CodecOfFirstPacket(std::span<const BYTE> packet) {
  // The magics differ in their first byte, so the order cannot change the result. The codec
  // returned is fresh: it has taken no header yet.
  for (CodecHeaders codec : {CodecHeaders(VorbisStream()), CodecHeaders(OpusStream()),
                             CodecHeaders(FlacStream()), CodecHeaders(SpeexStream()),
                             CodecHeaders(TheoraStream()), CodecHeaders(SkeletonStream())}) {
    if (StartsWithMagicOf(codec, packet)) return codec;
  }
  return std::nullopt;
}

bool StartsWithMagicOf(const CodecHeaders& codec, std::span<const BYTE> bytes) {
  return StartsWith(bytes, std::visit(MagicOf{}, codec));
}

HeaderStep LogicalStream::TakeHeader(std::span<const BYTE> packet, std::uint8_t pageFlags) {
  // Overload resolution prefers the two exact lambdas to the generic one, so just Opus and
  // Skeleton receive the page flags.
  return std::visit(
      Overloaded{[&](OpusStream& opus) { return opus.TakeHeader(packet, pageFlags); },
                 [&](SkeletonStream& skeleton) { return skeleton.TakeHeader(packet, pageFlags); },
                 [&](auto& other) { return other.TakeHeader(packet); }},
      codec);
}

bool LogicalStream::Whole() const {
  return std::visit([](const auto& headers) { return headers.Whole(); }, codec);
}

std::optional<StreamLayout> LogicalStream::MediaType() const {
  // A visitor must return one type for all codecs, hence the explicit optional around FLAC's plain
  // StreamLayout.
  return std::visit(
      [](const auto& headers) { return std::optional<StreamLayout>(headers.MediaType()); }, codec);
}

TimeBase LogicalStream::Base() const {
  return std::visit([](const auto& headers) { return headers.Base(); }, codec);
}

std::optional<std::int64_t> LogicalStream::StampOf(std::uint64_t granule) const {
  if (const auto* theora = std::get_if<TheoraStream>(&codec))
    return theora->FrameOfGranule(granule);
  return StampOfGranule(granule);
}

}  // namespace mediaplatform::ogg
