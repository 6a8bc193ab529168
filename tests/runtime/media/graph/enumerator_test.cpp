// The snapshot enumerators: Next with and without a count, Skip past the end, Reset, Clone,
// and media type records in task memory, each checked against the live counters.
#include <gtest/gtest.h>

#include <array>

#include "runtime/media/graph/filter.h"
#include "runtime/media/graph/media_type.h"
#include "tests/runtime/media/platform_test.h"

namespace tarvelo::test {
namespace {

namespace mp = mediaplatform;

// Drives the pin enumerator that a filter hands out and the media type enumerator that a pin hands
// out. The helpers adopt each raw enumerator into a Ref, so its reference goes back when the Ref
// ends, while items that Next writes belong to the test and are given back by hand. Pins go back
// through Release, media type records through TakeBack. The position inside an enumerator is the
// state under test, so the calls in a test depend on their order.
class Enumerator : public PlatformTest {
 protected:
  // Returns a filter with three output pins, each offering one type.
  static Ref<mp::Filter> ThreePinFilter() {
    // Adopt takes over the reference a new filter starts with and adds none; an extra one would
    // keep the filter alive and show in the live counts.
    auto filter = Ref<mp::Filter>::Adopt(new mp::Filter(u"Test Splitter"));
    for (int i = 0; i < 3; ++i) filter->AddPin(PINDIR_OUTPUT, {});
    return filter;
  }

  // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns a
  // value.
  static Ref<IEnumPins> PinsEnum(mp::Filter& filter) {
    IEnumPins* raw = nullptr;
    EXPECT_EQ(filter.EnumPins(&raw), S_OK);
    return Ref<IEnumPins>::Adopt(raw);
  }

  // Releases the pins that Next wrote.
  static void Release(std::array<IPin*, 3>& pins, ULONG count) {
    for (ULONG i = 0; i < count; ++i) pins[i]->Release();
  }
};

TEST_F(Enumerator, NextGivesSOkOnlyWhenEveryItemAskedForCameBack) {
  auto filter = ThreePinFilter();
  auto pins = PinsEnum(*filter.get());
  std::array<IPin*, 3> out{};
  // A count that three pins can never give, so a Next that leaves fetched unwritten is noticed.
  ULONG fetched = 99;
  EXPECT_EQ(pins->Next(2, out.data(), &fetched), S_OK);
  EXPECT_EQ(fetched, 2u);
  EXPECT_NE(out[0], out[1]);
  Release(out, fetched);
  EXPECT_EQ(pins->Next(2, out.data(), &fetched), S_FALSE);
  EXPECT_EQ(fetched, 1u);
  // The slot still held the second pin of the first call, released since, so null here shows that
  // Next clears the slots it does not fill.
  EXPECT_EQ(out[1], nullptr);
  Release(out, fetched);
  // The count may be left out for a single item, because S_OK or S_FALSE already tells whether it
  // came.
  EXPECT_EQ(pins->Next(1, out.data(), nullptr), S_FALSE);
  EXPECT_EQ(out[0], nullptr);
}

TEST_F(Enumerator, NextNeedsACountPointerForMoreThanOneItem) {
  auto filter = ThreePinFilter();
  auto pins = PinsEnum(*filter.get());
  std::array<IPin*, 3> out{};
  // Without a count, a caller given S_FALSE could not tell whether none or one of the two slots
  // holds a pin to release.
  EXPECT_EQ(pins->Next(2, out.data(), nullptr), E_POINTER);
  EXPECT_EQ(pins->Next(1, nullptr, nullptr), E_POINTER);
  EXPECT_EQ(pins->Next(1, out.data(), nullptr), S_OK);  // nothing was used up by the refusals
  Release(out, 1);
}

TEST_F(Enumerator, SkipPastTheEndStopsThereAndResetStartsAgain) {
  auto filter = ThreePinFilter();
  auto pins = PinsEnum(*filter.get());
  EXPECT_EQ(pins->Skip(2), S_OK);
  // Only one pin is left after the first two, so the position goes from 2 to 3 and stays there.
  // Had the failed skip left it at 2, the Next below would still find a pin.
  EXPECT_EQ(pins->Skip(5), S_FALSE);
  std::array<IPin*, 3> out{};
  ULONG fetched = 99;
  EXPECT_EQ(pins->Next(1, out.data(), &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(pins->Reset(), S_OK);
  EXPECT_EQ(pins->Next(3, out.data(), &fetched), S_OK);
  Release(out, fetched);
}

TEST_F(Enumerator, CloneKeepsThePositionAndMovesOnItsOwn) {
  auto filter = ThreePinFilter();
  auto pins = PinsEnum(*filter.get());
  std::array<IPin*, 3> first{}, second{};
  ASSERT_EQ(pins->Next(1, first.data(), nullptr), S_OK);
  IEnumPins* raw = nullptr;
  ASSERT_EQ(pins->Clone(&raw), S_OK);
  auto clone = Ref<IEnumPins>::Adopt(raw);
  ULONG fetched = 0;
  // The clone starts at position 1 like its original, so two of the three pins asked for are left.
  EXPECT_EQ(clone->Next(3, second.data(), &fetched), S_FALSE);
  EXPECT_EQ(fetched, 2u);
  Release(second, fetched);
  EXPECT_EQ(pins->Next(2, second.data(), &fetched), S_OK);  // the original did not move
  Release(second, fetched);
  Release(first, 1);
  EXPECT_EQ(pins->Clone(nullptr), E_POINTER);
}

TEST_F(Enumerator, KeepsTheSnapshotItWasMadeWith) {
  auto filter = ThreePinFilter();
  auto pins = PinsEnum(*filter.get());
  // A fourth pin, added after the enumerator was made; if it were seen, the Skip(1) below would
  // return S_OK.
  filter->AddPin(PINDIR_INPUT, {});
  EXPECT_EQ(pins->Skip(3), S_OK);
  EXPECT_EQ(pins->Skip(1), S_FALSE);
}

TEST_F(Enumerator, HoldsEachPinsFilterUntilReleased) {
  auto filter = ThreePinFilter();
  auto pins = PinsEnum(*filter.get());
  filter = {};
  EXPECT_EQ(Live().objects, 2);  // the enumerator and the filter it holds through its pins
  pins = {};
  EXPECT_EQ(Live(), LiveCounts{});
}

TEST_F(Enumerator, AnswersForItsOwnInterfaceOnly) {
  auto filter = ThreePinFilter();
  auto pins = PinsEnum(*filter.get());
  // Starts as a non-null pointer so that the null check proves the refusal wrote to it.
  void* object = &object;
  EXPECT_EQ(pins->QueryInterface(IID_IEnumFilters, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  ASSERT_EQ(pins->QueryInterface(IID_IUnknown, &object), S_OK);
  // A successful QueryInterface adds a reference, which has to go back or the enumerator outlives
  // the test.
  static_cast<IUnknown*>(object)->Release();
}

class MediaTypeRecords : public PlatformTest {
 protected:
  // Returns the enumerator of a pin that offers an audio and a video type, each with a block.
  static Ref<IEnumMediaTypes> TwoTypes(Ref<mp::Filter>& filter) {
    // The filter goes out through the parameter, so the test decides how long its own reference to
    // it lasts.
    filter = Ref<mp::Filter>::Adopt(new mp::Filter(u"Test Splitter"));
    mp::Pin& pin = filter->AddPin(PINDIR_OUTPUT,
                                  {mp::MediaType{.majortype = MEDIATYPE_Audio, .format = {1, 2, 3}},
                                   mp::MediaType{.majortype = MEDIATYPE_Video, .format = {4, 5}}});
    IEnumMediaTypes* raw = nullptr;
    EXPECT_EQ(pin.EnumMediaTypes(&raw), S_OK);
    return Ref<IEnumMediaTypes>::Adopt(raw);
  }
};

TEST_F(MediaTypeRecords, ComeInTaskMemoryWithTheirFormatBlocks) {
  Ref<mp::Filter> filter;
  auto types = TwoTypes(filter);
  std::array<AM_MEDIA_TYPE*, 2> out{};
  ULONG fetched = 0;
  ASSERT_EQ(types->Next(2, out.data(), &fetched), S_OK);
  // Two records and one format block for each make four allocations.
  EXPECT_EQ(Live().taskMemoryBlocks, 4);
  EXPECT_TRUE(IsEqualGUID(out[0]->majortype, MEDIATYPE_Audio));
  ASSERT_EQ(out[1]->cbFormat, 2u);
  EXPECT_EQ(out[1]->pbFormat[1], 5);
  for (AM_MEDIA_TYPE*& record : out) mp::TakeBack(record);
  EXPECT_EQ(Live().taskMemoryBlocks, 0);
}

TEST_F(MediaTypeRecords, AShortagePartWayFreesWhatWasMade) {
  Ref<mp::Filter> filter;
  auto types = TwoTypes(filter);
  std::array<AM_MEDIA_TYPE*, 2> out{};
  ULONG fetched = 99;
  SetTaskMemoryFailureAfter(3);  // the first record and its block, then the second record
  EXPECT_EQ(types->Next(2, out.data(), &fetched), E_OUTOFMEMORY);
  // Lifts the limit, as the Next further down has to allocate again.
  SetTaskMemoryFailureAfter(std::nullopt);
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(out[0], nullptr);
  EXPECT_EQ(out[1], nullptr);
  EXPECT_EQ(Live().taskMemoryBlocks, 0);
  ASSERT_EQ(types->Next(1, out.data(), nullptr), S_OK);  // the failure used nothing up
  EXPECT_TRUE(IsEqualGUID(out[0]->majortype, MEDIATYPE_Audio));
  mp::TakeBack(out[0]);
}

}  // namespace
}  // namespace tarvelo::test
