// The kinds of the elements of libavformat's Matroska syntax tables for the EBML header, Info,
// Tracks, Tags, Chapters, Attachments, Cues and SeekHead.
#include "runtime/media/readers/mkv/element_kinds.h"

#include <algorithm>
#include <iterator>

namespace mediaplatform::mkv {
namespace {

using enum ElementKind;

// Classifies element IDs by what their bodies hold and says which body sizes each kind may have. A
// caller first asks KindOf for the kind, and an ID without a row gives none, which the Segment's
// checks treat as an element to skip. With a kind in hand, it asks SizeFits about the stated size,
// so a value in the file can be refused before its body is read. The table is constant and sorted,
// and the lookup depends on that order.
struct KindRow {
  std::uint32_t id;
  ElementKind kind;
};

// libavformat's largest bodies: 8 bytes of an integer, 16 MiB of a text, 256 MiB of binary data.
constexpr std::uint64_t kMaxUnsignedSize = 8;
constexpr std::uint64_t kMaxTextSize = 0x1000000;
constexpr std::uint64_t kMaxBinarySize = 0x10000000;

// In the order of the IDs.
constexpr KindRow kKinds[] = {
    {0x80, kMaster},       {0x83, kUnsigned},     {0x85, kText},         {0x86, kText},
    {0x88, kUnsigned},     {0x91, kUnsigned},     {0x92, kUnsigned},     {0x9A, kUnsigned},
    {0x9D, kUnsigned},     {0x9F, kUnsigned},     {0xAE, kMaster},       {0xB0, kUnsigned},
    {0xB3, kUnsigned},     {0xB5, kFloat},        {0xB6, kMaster},       {0xB7, kMaster},
    {0xBA, kUnsigned},     {0xBB, kMaster},       {0xD7, kUnsigned},     {0xE0, kMaster},
    {0xE1, kMaster},       {0xE2, kMaster},       {0xE3, kMaster},       {0xE4, kMaster},
    {0xE5, kUnsigned},     {0xE6, kUnsigned},     {0xF1, kUnsigned},     {0xF7, kUnsigned},
    {0x41E4, kMaster},     {0x4254, kUnsigned},   {0x4255, kBinary},     {0x4282, kText},
    {0x4285, kUnsigned},   {0x42F2, kUnsigned},   {0x42F3, kUnsigned},   {0x42F7, kUnsigned},
    {0x4461, kBinary},     {0x447A, kText},       {0x4484, kUnsigned},   {0x4487, kText},
    {0x4489, kFloat},      {0x44B4, kUnsigned},   {0x45A3, kText},       {0x45B9, kMaster},
    {0x465C, kBinary},     {0x4660, kText},       {0x466E, kText},       {0x467E, kText},
    {0x46AE, kUnsigned},   {0x47E1, kUnsigned},   {0x47E2, kBinary},     {0x4D80, kText},
    {0x4DBB, kMaster},     {0x5032, kUnsigned},   {0x5033, kUnsigned},   {0x5034, kMaster},
    {0x5035, kMaster},     {0x536E, kText},       {0x53AB, kUnsigned},   {0x53AC, kUnsigned},
    {0x53B8, kUnsigned},   {0x53C0, kUnsigned},   {0x54B0, kUnsigned},   {0x54B2, kUnsigned},
    {0x54BA, kUnsigned},   {0x55AA, kUnsigned},   {0x55AB, kUnsigned},   {0x55AC, kUnsigned},
    {0x55AD, kUnsigned},   {0x55AE, kUnsigned},   {0x55AF, kUnsigned},   {0x55B0, kMaster},
    {0x55B1, kUnsigned},   {0x55B2, kUnsigned},   {0x55B3, kUnsigned},   {0x55B4, kUnsigned},
    {0x55B5, kUnsigned},   {0x55B6, kUnsigned},   {0x55B7, kUnsigned},   {0x55B8, kUnsigned},
    {0x55B9, kUnsigned},   {0x55BA, kUnsigned},   {0x55BB, kUnsigned},   {0x55BC, kUnsigned},
    {0x55BD, kUnsigned},   {0x55D0, kMaster},     {0x55D1, kFloat},      {0x55D2, kFloat},
    {0x55D3, kFloat},      {0x55D4, kFloat},      {0x55D5, kFloat},      {0x55D6, kFloat},
    {0x55D7, kFloat},      {0x55D8, kFloat},      {0x55D9, kFloat},      {0x55DA, kFloat},
    {0x55EE, kUnsigned},   {0x56AA, kUnsigned},   {0x56BB, kUnsigned},   {0x61A7, kMaster},
    {0x6240, kMaster},     {0x6264, kUnsigned},   {0x63A2, kBinary},     {0x63C0, kMaster},
    {0x63C4, kUnsigned},   {0x63C5, kUnsigned},   {0x63C6, kUnsigned},   {0x63CA, kText},
    {0x67C8, kMaster},     {0x68CA, kUnsigned},   {0x6D80, kMaster},     {0x7373, kMaster},
    {0x73C4, kUnsigned},   {0x73C5, kUnsigned},   {0x7670, kMaster},     {0x7671, kUnsigned},
    {0x7672, kBinary},     {0x7673, kFloat},      {0x7674, kFloat},      {0x7675, kFloat},
    {0x78B5, kFloat},      {0x7BA9, kText},       {0x22B59C, kText},     {0x23314F, kFloat},
    {0x2383E3, kFloat},    {0x23E383, kUnsigned}, {0x2AD7B1, kUnsigned}, {0x2EB524, kBinary},
    {0x1043A770, kMaster}, {0x114D9B74, kMaster}, {0x1254C367, kMaster}, {0x1549A966, kMaster},
    {0x1654AE6B, kMaster}, {0x1941A469, kMaster}, {0x1A45DFA3, kMaster}, {0x1C53BB6B, kMaster},
};

}  // namespace

// Binary search over the table, so a new row must go in by the number of its ID; one out of place
// could hide itself or its neighbours. Segment and Cluster have no row and give none, like an
// unknown element, so callers that must refuse them inside a parent compare the type themselves.
std::optional<ElementKind> KindOf(std::uint32_t id) {
  const auto* row = std::ranges::lower_bound(kKinds, id, {}, &KindRow::id);
  // lower_bound gives the first row whose ID is not less than id, which need not be a match: 0x84
  // lands on the row of 0x85 and gives none. An ID above the last row, such as Cluster's
  // 0x1F43B675, lands on the end, so that test must come before row is read.
  if (row == std::end(kKinds) || row->id != id) return std::nullopt;
  return row->kind;
}

bool SizeFits(ElementKind kind, std::uint64_t size) {
  switch (kind) {
    case kUnsigned:
      return size <= kMaxUnsignedSize;
    case kFloat:
      // These are the same three sizes that FloatValue decodes, where 0 stands for the element's
      // default.
      return size == 0 || size == 4 || size == 8;
    case kText:
      return size <= kMaxTextSize;
    case kBinary:
      return size <= kMaxBinarySize;
    case kMaster:
      // A parent has no limit of its own here; the walk over its children checks each of them and
      // that the last ends where the parent does.
      return true;
  }
  // Each enumerator returns above, so only a value outside the enumeration gets here, and it is
  // refused.
  return false;
}

}  // namespace mediaplatform::mkv
