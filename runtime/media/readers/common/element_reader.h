// Reads the headers and bodies of a file's elements through its byte source, each read charged
// to the probe's read budget.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_COMMON_ELEMENT_READER_H_
#define TARVELO_RUNTIME_MEDIA_READERS_COMMON_ELEMENT_READER_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"
#include "runtime/media/readers/common/element.h"
#include "runtime/media/readers/common/read_budget.h"

namespace mediaplatform {

class ElementReader {
 public:
  // The source and the budget must outlive the reader.
  ElementReader(ByteSource& bytes, ReadBudget& budget) : bytes_(bytes), budget_(budget) {}
  ElementReader(const ElementReader&) = delete;
  ElementReader& operator=(const ElementReader&) = delete;

  // Returns the size of the file.
  std::uint64_t Size() const { return bytes_.Size(); }
  // Takes one element header from the budget; false when none is left.
  bool TakeHeader() { return budget_.TakeHeader(); }
  // Reads into.size() bytes at offset; false when they are not all there or would pass the
  // budget.
  bool Read(std::uint64_t offset, std::span<BYTE> into);

  // Reads the first into.size() bytes of a body; false when the body is shorter. A body that
  // its parent claims may still run past the file's end: no read is aimed there.
  bool ReadPrefix(const Element& element, std::span<BYTE> into);
  // Reads a whole body of at most kMaxBodySize bytes into a buffer that keeps its room from one
  // body to the next; false when it is larger or not all there.
  bool ReadBody(const Element& element, std::vector<BYTE>& into);
  // Reads a whole body of at most kMaxBodySize bytes; none when it is larger or not all there.
  std::optional<std::vector<BYTE>> ReadBody(const Element& element);
  // Reads the first into.size() bytes of a body, at most kMaxLeadingFields, as ReadPrefix does
  // but in one read from the element's header on, so that a read-ahead source never starts a
  // block inside a body that grows with the file (a sample table's).
  bool ReadLeadingFields(const Element& element, std::span<BYTE> into);

  // The most bytes of a body that ReadLeadingFields reads: a table's few fixed fields.
  static constexpr std::size_t kMaxLeadingFields = 16;

 private:
  ByteSource& bytes_;
  ReadBudget& budget_;
};

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_COMMON_ELEMENT_READER_H_
