// Fuzz target: arbitrary bytes described by the platform's MP4 reader and by the libavformat
// reader. Whenever both take the input, they must give the same layout (media types byte for
// byte but for the sample-table facts, and the duration), except where the input's sample
// tables claim more than it holds, which libavformat is never given, and but for the duration of
// a fragmented movie that the reader takes from its statements; the MP4 reader must never read
// outside the input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/media/readers/avformat/avformat_layout.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/mp4/box_format.h"
#include "runtime/media/readers/mp4/mp4_layout.h"
#include "runtime/media/readers/mp4/sample_table_claims.h"
#include "tests/fuzz/difference_input.h"
#include "tests/support/readers/layout_difference.h"
#include "tests/support/readers/memory_source.h"

namespace {

constexpr char kTarget[] = "mp4 difference fuzzer";

[[noreturn]] void Fail(const std::string& what) { tarvelo::test::FailDifference(kTarget, what); }

bool Holds(std::span<const std::uint8_t> input, std::string_view bytes) {
  return !std::ranges::search(input, bytes, {}, {}, [](char c) {
            return static_cast<std::uint8_t>(c);
          }).empty();
}

// Whether a top-level box of the input is a movie fragment.
bool HoldsAFragment(mediaplatform::ByteSource& input) {
  mediaplatform::ReadBudget budget = mediaplatform::mp4::kProbeBudget;
  mediaplatform::ElementReader reader(input, budget);
  mediaplatform::mp4::BoxWalk top(reader, mediaplatform::mp4::kBoxFormat, 0, input.Size());
  mediaplatform::Element box;
  for (mediaplatform::Step step; (step = top.Next(box)) == mediaplatform::Step::kElement ||
                                 step == mediaplatform::Step::kOverrun;) {
    if (box.type == mediaplatform::Fourcc("moof")) return true;
  }
  return false;
}

// Whether the reader may time the input by a statement that libavformat does not take (README's
// documented differences): a fragmented movie (`mvex`) whose headers may mark a duration unknown
// (four bytes of all ones), that states the whole movie's duration (`mehd`), or that is an
// initialization segment (no fragment).
bool MayBeTimedByItsStatements(std::span<const std::uint8_t> data,
                               mediaplatform::ByteSource& input) {
  using namespace std::string_view_literals;
  return Holds(data, "mvex") &&
         (Holds(data, "\xFF\xFF\xFF\xFF"sv) || Holds(data, "mehd") || !HoldsAFragment(input));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarvelo::test::MemorySource bytes(std::vector<BYTE>(data, data + size));
  mediaplatform::ContainerLayout own{};
  const HRESULT ownStatus = mediaplatform::ReadMp4Layout(bytes, own);
  mediaplatform::ReadBudget budget = mediaplatform::mp4::kProbeBudget;
  mediaplatform::ElementReader census(bytes, budget);
  const bool tablesFit = mediaplatform::mp4::SampleTablesFitTheFile(census, size);
  if (!bytes.ReadsStayedInside()) Fail("a read left the input");
  if (ownStatus == VFW_E_INVALID_FILE_FORMAT && tablesFit)
    Fail("a refusal of tables that fit the input");
  if (ownStatus != S_OK) {
    if (ownStatus != VFW_E_UNKNOWN_FILE_TYPE && ownStatus != VFW_E_INVALID_FILE_FORMAT &&
        ownStatus != E_OUTOFMEMORY)
      Fail("an unexpected status " + std::to_string(ownStatus));
    return 0;
  }
  // libavformat would index every sample that such tables claim, which the MP4 reader never
  // leaves it to do; the reader's answer from the sample entries stands alone.
  if (!tablesFit) return 0;
  mediaplatform::ContainerLayout reference{};
  if (MediaplatformReadAvformatLayout(tarvelo::test::WriteDifferenceInput(data, size),
                                      &reference) != S_OK)
    return 0;
  if (MayBeTimedByItsStatements(std::span(data, size), bytes)) reference.duration = own.duration;
  const std::string difference =
      tarvelo::test::LayoutDifference(own, tarvelo::test::WithoutSampleTableFacts(reference));
  if (!difference.empty()) Fail("the readers differ: " + difference);
  return 0;
}
