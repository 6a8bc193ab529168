// Writes transport packets, the program tables and the PES packets of a hostile stream.
#include "tests/support/files/hostile_transport.h"

#include <cstdint>

namespace tarvelo::test {
namespace {

constexpr std::size_t kPacketBytes = 188;
constexpr std::size_t kPayloadBytes = 184;
constexpr unsigned kPmtPidBase = 0x100;
constexpr unsigned kStreamPidBase = 0x1000;
constexpr unsigned char kH264StreamType = 0x1B;

// The CRC of the tables' sections: polynomial 0x04C11DB7, not reflected, starting at all ones.
std::uint32_t SectionCrc(const std::vector<unsigned char>& bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const unsigned char byte : bytes) {
    crc ^= std::uint32_t{byte} << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000) ? (crc << 1) ^ 0x04C11DB7 : crc << 1;
  }
  return crc;
}

void Append16(std::vector<unsigned char>& bytes, unsigned value) {
  bytes.push_back(static_cast<unsigned char>(value >> 8));
  bytes.push_back(static_cast<unsigned char>(value));
}

// Makes a long-form section: its header (the length counts what follows it, the CRC
// included), the body and the CRC.
std::vector<unsigned char> Section(unsigned char tableId, unsigned idExtension,
                                   const std::vector<unsigned char>& body) {
  std::vector<unsigned char> section = {tableId};
  Append16(section, 0xB000 | static_cast<unsigned>(5 + body.size() + 4));
  Append16(section, idExtension);
  section.insert(section.end(), {0xC1, 0x00, 0x00});  // version 0, current; section 0 of 0
  section.insert(section.end(), body.begin(), body.end());
  const std::uint32_t crc = SectionCrc(section);
  for (int shift = 24; shift >= 0; shift -= 8)
    section.push_back(static_cast<unsigned char>(crc >> shift));
  return section;
}

// Cuts a payload into packets of one PID, the first marked as a unit's start; pads the last
// with 0xFF (the stuffing of sections) or pads the payload with stuffing when it is a PES.
class PacketWriter {
 public:
  explicit PacketWriter(std::vector<unsigned char>& out) : out_(out) {}

  void Write(unsigned pid, std::vector<unsigned char> payload) {
    for (std::size_t at = 0; at < payload.size(); at += kPayloadBytes) {
      out_.push_back(0x47);
      Append16(out_, (at == 0 ? 0x4000 : 0) | pid);
      out_.push_back(static_cast<unsigned char>(0x10 | (counters_[pid]++ & 0x0F)));
      for (std::size_t i = at; i < at + kPayloadBytes; ++i)
        out_.push_back(i < payload.size() ? payload[i] : 0xFF);
    }
  }

 private:
  std::vector<unsigned char>& out_;
  unsigned char counters_[0x2000] = {};
};

}  // namespace

std::vector<unsigned char> HostileTransportStream(int programs, int streamsPerProgram,
                                                  std::size_t totalBytes) {
  std::vector<unsigned char> out;
  PacketWriter packets(out);
  std::vector<unsigned char> programList;
  for (int program = 0; program < programs; ++program) {
    Append16(programList, static_cast<unsigned>(program + 1));
    Append16(programList, 0xE000 | (kPmtPidBase + static_cast<unsigned>(program)));
  }
  std::vector<unsigned char> pat = {0x00};  // pointer field
  const auto patSection = Section(0x00, 1, programList);
  pat.insert(pat.end(), patSection.begin(), patSection.end());
  packets.Write(0, pat);

  std::vector<unsigned> streamPids;
  for (int program = 0; program < programs; ++program) {
    std::vector<unsigned char> body;
    const unsigned firstPid = kStreamPidBase + static_cast<unsigned>(program * streamsPerProgram);
    Append16(body, 0xE000 | firstPid);  // the PCR rides on the first stream
    Append16(body, 0xF000);             // no program descriptors
    for (int stream = 0; stream < streamsPerProgram; ++stream) {
      const unsigned pid = firstPid + static_cast<unsigned>(stream);
      streamPids.push_back(pid);
      body.push_back(kH264StreamType);
      Append16(body, 0xE000 | pid);
      Append16(body, 0xF000);
    }
    std::vector<unsigned char> pmt = {0x00};
    const auto pmtSection = Section(0x02, static_cast<unsigned>(program + 1), body);
    pmt.insert(pmt.end(), pmtSection.begin(), pmtSection.end());
    packets.Write(kPmtPidBase + static_cast<unsigned>(program), pmt);
  }

  // A video PES packet without a length, holding an access unit delimiter and filler.
  std::vector<unsigned char> pes = {0x00, 0x00, 0x01, 0xE0, 0x00, 0x00, 0x80, 0x00,
                                    0x00, 0x00, 0x00, 0x00, 0x01, 0x09, 0xF0};
  pes.resize(kPayloadBytes, 0xFF);
  for (std::size_t next = 0; out.size() + kPacketBytes <= totalBytes; ++next)
    packets.Write(streamPids[next % streamPids.size()], pes);
  return out;
}

}  // namespace tarvelo::test
