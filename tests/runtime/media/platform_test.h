// A fixture that holds COM for a test and proves afterwards that nothing of the platform is
// alive, and small readers of graphs, filters and pins.
#ifndef TARVELO_TESTS_RUNTIME_MEDIA_PLATFORM_TEST_H_
#define TARVELO_TESTS_RUNTIME_MEDIA_PLATFORM_TEST_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/com/com_ref.h"
#include "runtime/media/graph/filter_graph.h"
#include "tests/support/scripted_platform/live_counts.h"
#include "tests/support/scripted_platform/platform_fixture.h"
#include "tests/support/scripted_platform/scripted_graph.h"

namespace tarvelo::test {

using mediaplatform::Ref;

using PlatformTest = PlatformFixture;

// Returns a new graph manager that renders files with renderer, with the one reference its
// creator holds.
inline Ref<mediaplatform::FilterGraph> NewGraph(mediaplatform::FileRenderer renderer) {
  return Ref<mediaplatform::FilterGraph>::Adopt(new mediaplatform::FilterGraph(renderer));
}

// Returns what an enumerator gives, one Next at a time, and releases the enumerator.
template <class Item, class Enumerator>
std::vector<Ref<Item>> Drain(Enumerator* enumerator) {
  EXPECT_NE(enumerator, nullptr);
  std::vector<Ref<Item>> items;
  for (Item* item = nullptr; enumerator && enumerator->Next(1, &item, nullptr) == S_OK;)
    items.push_back(Ref<Item>::Adopt(item));
  if (enumerator) enumerator->Release();
  return items;
}

// Returns the graph's filters in enumeration order.
inline std::vector<Ref<IBaseFilter>> FiltersOf(IFilterGraph& graph) {
  IEnumFilters* filters = nullptr;
  EXPECT_EQ(graph.EnumFilters(&filters), S_OK);
  return Drain<IBaseFilter>(filters);
}

// Returns the filter's pins in enumeration order.
inline std::vector<Ref<IPin>> PinsOf(IBaseFilter& filter) {
  IEnumPins* pins = nullptr;
  EXPECT_EQ(filter.EnumPins(&pins), S_OK);
  return Drain<IPin>(pins);
}

// Returns the filter's name as QueryFilterInfo gives it, and releases the graph reference.
inline std::u16string NameOf(IBaseFilter& filter) {
  FILTER_INFO info{};
  EXPECT_EQ(filter.QueryFilterInfo(&info), S_OK);
  if (info.pGraph) info.pGraph->Release();
  return std::u16string(info.achName, std::char_traits<char16_t>::length(info.achName));
}

// Returns the names of the graph's filters in enumeration order.
inline std::vector<std::u16string> FilterNamesOf(IFilterGraph& graph) {
  std::vector<std::u16string> names;
  for (const Ref<IBaseFilter>& filter : FiltersOf(graph)) names.push_back(NameOf(*filter.get()));
  return names;
}

// Returns the UTF-16 form of ASCII text.
inline std::u16string Ascii16(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_RUNTIME_MEDIA_PLATFORM_TEST_H_
