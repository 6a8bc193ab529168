// COM start-up per thread, creating the graph manager, task memory and automation strings,
// each checked against the live counters.
#include <gtest/gtest.h>

#include <thread>

#include "platform/media_api.h"
#include "tests/support/scripted_platform/live_counts.h"

namespace tarvelo::test {
namespace {

// Returns the status of creating a graph manager on the calling thread, releasing it.
HRESULT CreateGraphStatus() {
  void* object = nullptr;
  const HRESULT hr =
      CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                       IID_IGraphBuilder, &object);
  // Released at once, so a successful call leaves no object in the live counts. The pointer starts
  // as null, so there is nothing to release if a failed call leaves it alone.
  if (object) static_cast<IUnknown*>(object)->Release();
  return hr;
}

// Runs body on a thread of its own, where COM starts uninitialised.
template <class Body>
void OnFreshThread(Body body) {
  // Joins before returning, so the body's checks are finished and the caller may look at the live
  // counts.
  std::thread(body).join();
}

// The thread's count goes 0, 1, 2, 1, 0, 1, 0, and a graph can be created only while it is above
// 0. The thread started in the middle sees its own count of 0 although the outer one stands at 2.
TEST(CoInitialize, CountsPerThreadUntilBalanced) {
  OnFreshThread([] {
    // Clears the call totals, so that the three of each kind expected at the end belong to this
    // test alone.
    ResetComCalls();
    EXPECT_EQ(CreateGraphStatus(), CO_E_NOTINITIALIZED);
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    // S_FALSE means already initialised, but it is a success and needs its own CoUninitialize.
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    OnFreshThread([] { EXPECT_EQ(CreateGraphStatus(), CO_E_NOTINITIALIZED); });
    CoUninitialize();
    EXPECT_EQ(CreateGraphStatus(), S_OK);  // one initialisation is still unbalanced
    CoUninitialize();
    EXPECT_EQ(CreateGraphStatus(), CO_E_NOTINITIALIZED);
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
    const ComCallCounts calls = ComCalls();
    EXPECT_EQ(calls.coInitialize, 3);
    EXPECT_EQ(calls.coUninitialize, 3);
  });
  EXPECT_EQ(Live(), LiveCounts{});
}

// A failed CoInitialize must not be balanced, so the single CoUninitialize here belongs to the
// later call that succeeds.
TEST(CoInitialize, AForcedFailureLeavesTheThreadUninitialised) {
  OnFreshThread([] {
    SetCoInitializeFailure(RPC_E_CHANGED_MODE);
    EXPECT_EQ(CoInitialize(nullptr), RPC_E_CHANGED_MODE);
    EXPECT_EQ(CreateGraphStatus(), CO_E_NOTINITIALIZED);
    // Lifts the forced status; the next call then gives S_OK, which also shows that the failed one
    // was not counted.
    SetCoInitializeFailure(std::nullopt);
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
  });
}

// The forced S_FALSE comes on a thread without an earlier initialisation, where S_OK would be
// usual. It still counts as one, so one CoUninitialize brings the thread back to uninitialised.
TEST(CoInitialize, AForcedSuccessStillInitialises) {
  OnFreshThread([] {
    SetCoInitializeFailure(S_FALSE);
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    SetCoInitializeFailure(std::nullopt);
    EXPECT_EQ(CreateGraphStatus(), S_OK);
    CoUninitialize();
    EXPECT_EQ(CreateGraphStatus(), CO_E_NOTINITIALIZED);
  });
  EXPECT_EQ(Live(), LiveCounts{});
}

// One request to CoCreateInstance. The status is the expected result and also decides whether the
// test looks for an object or for null.
struct CreateCase {
  const char* label;
  CLSID classId;
  bool aggregate;
  DWORD context;
  IID interfaceId;
  HRESULT status;
};

class CoCreateInstanceCase : public ::testing::TestWithParam<CreateCase> {
 protected:
  // S_OK rather than S_FALSE is required, so this also fails if an earlier test left the main
  // thread initialised. GoogleTest then skips the test body.
  void SetUp() override { ASSERT_EQ(CoInitialize(nullptr), S_OK); }
  void TearDown() override { CoUninitialize(); }
};

TEST_P(CoCreateInstanceCase, GivesTheGraphManagerOrNullsTheOutPointer) {
  const CreateCase& c = GetParam();
  IUnknown* outer = nullptr;
  void* outerHolder = nullptr;
  // Aggregation needs a controlling object, so a second graph manager is created to serve as the
  // outer one.
  if (c.aggregate) {
    ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               &outerHolder),
              S_OK);
    outer = static_cast<IUnknown*>(outerHolder);
  }
  int sentinel = 0;
  // Points at something real beforehand, so that null after a failure proves the call cleared it.
  void* object = &sentinel;
  EXPECT_EQ(CoCreateInstance(c.classId, outer, c.context, c.interfaceId, &object), c.status);
  if (SUCCEEDED(c.status)) {
    ASSERT_NE(object, nullptr);
    static_cast<IUnknown*>(object)->Release();
  } else {
    EXPECT_EQ(object, nullptr);
  }
  // The outer object must go before the live counts are compared, or it would be counted as a
  // leak.
  if (outer) outer->Release();
  EXPECT_EQ(Live(), LiveCounts{});
}

constexpr DWORD kContext = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;

// Each refusal has one cause. HandlerOnly differs from GraphBuilder only in its context, so the
// server flag is what the class needs. Aggregated asks for IID_IUnknown, the one interface COM
// allows there, so the outer object alone is refused.
INSTANTIATE_TEST_SUITE_P(
    Requests, CoCreateInstanceCase,
    ::testing::Values(
        CreateCase{"GraphBuilder", CLSID_FilterGraph, false, kContext, IID_IGraphBuilder, S_OK},
        CreateCase{"FilterGraph", CLSID_FilterGraph, false, kContext, IID_IFilterGraph, S_OK},
        CreateCase{"Unknown", CLSID_FilterGraph, false, kContext, IID_IUnknown, S_OK},
        CreateCase{"SeekingIsNotAskedOfTheClass", CLSID_FilterGraph, false, kContext,
                   IID_IMediaSeeking, E_NOINTERFACE},
        CreateCase{"OtherClass", CLSID_AsyncReader, false, kContext, IID_IUnknown,
                   REGDB_E_CLASSNOTREG},
        CreateCase{"HandlerOnly", CLSID_FilterGraph, false, CLSCTX_INPROC_HANDLER,
                   IID_IGraphBuilder, REGDB_E_CLASSNOTREG},
        CreateCase{"Aggregated", CLSID_FilterGraph, true, kContext, IID_IUnknown,
                   CLASS_E_NOAGGREGATION}),
    [](const ::testing::TestParamInfo<CreateCase>& info) { return info.param.label; });

TEST(CoCreateInstance, RefusesANullOutPointer) {
  OnFreshThread([] {
    // Without this the call could fail for want of initialisation and never show how it treats the
    // pointer.
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, kContext, IID_IGraphBuilder, nullptr),
              E_POINTER);
    CoUninitialize();
  });
}

// A block of size 0 is still a real block: it is not null, it counts, and it must be freed.
// Freeing null changes nothing, or the counts would not end at zero.
TEST(CoTaskMem, CountsEveryBlockUntilFreed) {
  void* empty = CoTaskMemAlloc(0);
  void* block = CoTaskMemAlloc(64);
  ASSERT_NE(empty, nullptr);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(Live().taskMemoryBlocks, 2);
  CoTaskMemFree(block);
  CoTaskMemFree(empty);
  CoTaskMemFree(nullptr);
  EXPECT_EQ(Live(), LiveCounts{});
}

TEST(CoTaskMem, AForcedShortageRefusesLaterBlocks) {
  // The number is how many more blocks succeed: with 1 the first is given and the second refused.
  SetTaskMemoryFailureAfter(1);
  void* first = CoTaskMemAlloc(8);
  void* second = CoTaskMemAlloc(8);
  // Lifted before the checks, so the shortage does not reach later tests.
  SetTaskMemoryFailureAfter(std::nullopt);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(second, nullptr);
  CoTaskMemFree(first);
  EXPECT_EQ(Live(), LiveCounts{});
}

TEST(SysAllocString, KeepsTheLengthBeforeTheText) {
  BSTR text = SysAllocString(u"C:\\media\\clip.avi");
  ASSERT_NE(text, nullptr);
  // Each doubled backslash is one character: 3 for the drive, 5 for media, 1 for the separator and
  // 8 for clip.avi make 17. The next check reads up to the first zero, so the text must be
  // terminated as well.
  EXPECT_EQ(SysStringLen(text), 17u);
  EXPECT_EQ(std::u16string(text), u"C:\\media\\clip.avi");
  EXPECT_EQ(Live().bstrs, 1);
  SysFreeString(text);
  EXPECT_EQ(Live(), LiveCounts{});
}

// Null stands for two things here, a null source and a lack of memory, and a caller can tell them
// apart only by knowing what it passed. Length and release accept null, so such a result needs no
// special case.
TEST(SysAllocString, GivesNullForNullAndForAForcedShortage) {
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  SetSysAllocStringFailure(true);
  EXPECT_EQ(SysAllocString(u"a"), nullptr);
  SetSysAllocStringFailure(false);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
  EXPECT_EQ(Live(), LiveCounts{});
}

// This is the text a failed comparison of live counts shows in the other tests.
TEST(LiveCounts, PrintReadably) {
  EXPECT_EQ(::testing::PrintToString(LiveCounts{.objects = 2, .taskMemoryBlocks = 1, .bstrs = 0}),
            "{objects 2, task memory blocks 1, BSTRs 0}");
}

}  // namespace
}  // namespace tarvelo::test
