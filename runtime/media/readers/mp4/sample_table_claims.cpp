// Reads the counts at the start of each sample table and adds up the samples of all tracks.
#include "runtime/media/readers/mp4/sample_table_claims.h"

#include <algorithm>
#include <array>
#include <optional>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/mp4/box_format.h"
#include "runtime/media/readers/mp4/metadata_start.h"

namespace mediaplatform::mp4 {
namespace {

// A table of entries of one size, counted after the full box's version and flags.
struct EntryTable {
  std::uint32_t type;
  std::uint64_t entryBytes;
};
constexpr std::array kEntryTables = {EntryTable{Fourcc("stts"), 8}, EntryTable{Fourcc("ctts"), 8},
                                     EntryTable{Fourcc("stss"), 4}, EntryTable{Fourcc("stsc"), 12},
                                     EntryTable{Fourcc("stco"), 4}, EntryTable{Fourcc("co64"), 8}};
constexpr std::size_t kEntryTableFields = 8;  // version and flags, entry count
// The sample size tables: version and flags, then the sample size (`stsz`) or the field size in
// the low byte (`stz2`), then the sample count.
constexpr std::size_t kSampleSizeFields = 12;
constexpr std::uint64_t kSampleSizeEntryBits = 32;

// The boxes libavformat walks into that may hold sample tables, wherever they lie.
constexpr std::array kWalkedContainers = {
    Fourcc("moov"), Fourcc("trak"), Fourcc("mdia"), Fourcc("minf"), Fourcc("stbl"),
    Fourcc("dinf"), Fourcc("udta"), Fourcc("edts"), Fourcc("ilst"), Fourcc("meta")};

class Claims {
 public:
  Claims(ElementReader& reader, std::uint64_t fileSize) : reader_(reader), fileSize_(fileSize) {}

  // Walks the boxes of a list, going into the containers; false as soon as a claim cannot be
  // whole in the file.
  bool Walk(BoxWalk walk, std::uint64_t limit) {
    Element box;
    for (Step step; (step = walk.Next(box)) == Step::kElement || step == Step::kOverrun;) {
      // libavformat reads a box that runs past its parent up to the parent's end.
      box.end = std::min(box.end, limit);
      if (!Fits(box)) return false;
    }
    return true;
  }

 private:
  bool Fits(const Element& box) {
    if (std::ranges::find(kWalkedContainers, box.type) != kWalkedContainers.end()) {
      Element children = box;
      if (box.type == Fourcc("meta")) {
        const std::optional<std::uint64_t> start = MetadataStart(reader_, box);
        if (!start) return true;  // libavformat walks no further
        children.body = *start;
      }
      return Walk(BoxWalk(reader_, kBoxFormat, children), children.end);
    }
    if (box.type == Fourcc("stsz") || box.type == Fourcc("stz2")) return SampleSizesFit(box);
    const auto* table = std::ranges::find(kEntryTables, box.type, &EntryTable::type);
    if (table == kEntryTables.end()) return true;
    std::array<BYTE, kEntryTableFields> fields{};
    if (!reader_.ReadLeadingFields(box, fields)) return true;
    ByteCursor cursor(fields);
    cursor.Skip(4);  // version and flags
    const std::uint64_t count = cursor.Be32();
    return EntriesFit(box, kEntryTableFields, count * table->entryBytes * 8);
  }

  // Whether a table's entries of entryBits in all fit in the box after its fields.
  static bool EntriesFit(const Element& box, std::size_t fieldBytes, std::uint64_t entryBits) {
    const std::uint64_t held = box.Size() - fieldBytes;
    const std::optional<std::uint64_t> needed = CheckedAdd<std::uint64_t>(entryBits, 7);
    return needed && *needed / 8 <= held;
  }

  bool SampleSizesFit(const Element& box) {
    std::array<BYTE, kSampleSizeFields> fields{};
    if (!reader_.ReadLeadingFields(box, fields)) return true;
    ByteCursor cursor(fields);
    cursor.Skip(4);  // version and flags
    const std::uint32_t sampleSize = cursor.Be32();
    const std::uint64_t count = cursor.Be32();
    // A constant size leaves the table without entries; libavformat refuses a compact table
    // whose field size is other than 4, 8 or 16 bits, and reads nothing of it.
    std::uint64_t entryBits = sampleSize == 0 ? kSampleSizeEntryBits : 0;
    if (box.type == Fourcc("stz2")) {
      entryBits = sampleSize & 0xFF;
      if (entryBits != 4 && entryBits != 8 && entryBits != 16) return true;
    }
    const std::optional<std::uint64_t> tableBits = CheckedMultiply(count, entryBits);
    if (!tableBits || !EntriesFit(box, kSampleSizeFields, *tableBits)) return false;
    // Every sample of every track takes at least a byte of the file.
    const std::optional<std::uint64_t> samples = CheckedAdd(samples_, count);
    if (!samples || *samples > fileSize_) return false;
    samples_ = *samples;
    return true;
  }

  ElementReader& reader_;
  const std::uint64_t fileSize_;
  std::uint64_t samples_ = 0;
};

}  // namespace

bool SampleTablesFitTheFile(ElementReader& reader, std::uint64_t fileSize) {
  return Claims(reader, fileSize).Walk(BoxWalk(reader, kBoxFormat, 0, fileSize), fileSize);
}

}  // namespace mediaplatform::mp4
