/*
 * Answers the platform's graph interfaces from a script: a graph manager builds filters, filters
 * own pins, and enumerators hand out snapshots of either, or of a pin's media types. RenderFile
 * decides what a manager is: with a script for the path it builds the filters, otherwise it
 * creates the platform's manager and passes later calls for interfaces, filters and rendering on
 * to it. The graph holds references to its filters, filters point back without one, and pins count
 * on their filter, so no cycle keeps them alive. Scriptable faults pass through WithFault, after
 * the call was recorded if it is a recorded one.
 */
#include "tests/support/scripted_platform/scripted_objects.h"

#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/text/utf16_text.h"
#include "tests/support/scripted_platform/scripted_count.h"
#include "tests/support/scripted_platform/scripted_graph.h"
#include "tests/support/scripted_platform/scripted_renders.h"

namespace tarvelo::test {
namespace {

// Applies the one fault rule: a failure stops the call before its work.
bool Stops(HRESULT fault) { return FAILED(fault); }

// Runs a method's work and returns the fault's success in place of its own S_OK.
template <class Work>
HRESULT WithFault(HRESULT fault, Work&& work) {
  // Work never runs on a failure, so out parameters stay as the method left them before this call;
  // a pointer that must come back null has to be cleared earlier.
  if (Stops(fault)) return fault;
  const HRESULT hr = work();
  // The fault replaces S_OK alone. With a fault of S_FALSE, work that gives S_OK returns S_FALSE,
  // but work that gives E_NOTIMPL still returns E_NOTIMPL.
  return hr == S_OK ? fault : hr;
}

// Counts its references, and itself among the scripted objects alive; the last Release deletes.
template <class... Interfaces>
class Counted : public Interfaces... {
 public:
  // A copy would carry over a reference count that belongs to another object's holders.
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  ULONG STDMETHODCALLTYPE AddRef() final { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() final {
    // The count is kept in a local because the object, with references_ in it, is gone after
    // delete this.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  Counted() { ++LiveScriptedObjects(); }
  // Virtual so that the delete in Release, made through this base, runs the derived destructor;
  // protected so that outside code cannot delete an object that still has references.
  virtual ~Counted() { --LiveScriptedObjects(); }

 private:
  // A new object already has its creator's reference, so it is wrapped with Adopt; adding another
  // there would keep it alive for good.
  std::atomic<ULONG> references_{1};
};

// Gives riid's interface when it is one of ids, with a reference added.
template <class Interface, class Object>
HRESULT Answer(Object* self, REFIID riid, std::initializer_list<IID> ids, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // An interface that is not listed gives a null pointer and no reference, so the caller has
  // nothing to release.
  if (std::ranges::none_of(ids, [&](const IID& id) { return IsEqualGUID(id, riid); }))
    return E_NOINTERFACE;
  *object = static_cast<Interface*>(self);
  // Called on the object itself, so a Pin, whose AddRef forwards, adds the reference to its
  // filter.
  self->AddRef();
  return S_OK;
}

// Stands in for a media type's pUnk: an object that only counts its references.
class CountedUnknown final : public Counted<IUnknown> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    return Answer<IUnknown>(this, riid, {IID_IUnknown}, object);
  }
};

// A scripted media type with its pUnk made.
struct HeldType {
  // Makes the pUnk object once per scripted type, not once per call, so repeated reads hand out
  // the same object with more references.
  explicit HeldType(const ScriptedMediaType& script)
      : script(script),
        unknown(script.withUnknown ? mediaplatform::Ref<IUnknown>::Adopt(new CountedUnknown)
                                   : mediaplatform::Ref<IUnknown>()) {}
  ScriptedMediaType script;
  mediaplatform::Ref<IUnknown> unknown;
};

// Fills a caller's struct as the platform does: the format block in task memory, pUnk counted.
HRESULT Fill(const HeldType& from, AM_MEDIA_TYPE& to) {
  // Cleared before anything can fail, so on E_OUTOFMEMORY the caller finds a null block and a zero
  // size.
  to = AM_MEDIA_TYPE{};
  if (!from.script.format.empty()) {
    // Task memory, because the receiver of a media type frees its format block with CoTaskMemFree.
    to.pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(from.script.format.size()));
    // Leaves before pUnk is handed out, so there is no reference to give back on this path.
    if (!to.pbFormat) return E_OUTOFMEMORY;
    std::ranges::copy(from.script.format, to.pbFormat);
    to.cbFormat = static_cast<ULONG>(from.script.format.size());
  }
  to.majortype = from.script.majortype;
  to.subtype = from.script.subtype;
  to.formattype = from.script.formattype;
  to.pUnk = from.unknown.HandOut();
  return S_OK;
}

// What Next writes for one item, and how it takes it back when a later one fails.
template <class T>
HRESULT Give(const mediaplatform::Ref<T>& item, T*& slot) {
  // The slot receives a reference of its own, which the caller of Next releases, or Retake if a
  // later item fails.
  slot = item.HandOut();
  return S_OK;
}
HRESULT Give(const std::shared_ptr<const HeldType>& item, AM_MEDIA_TYPE*& slot) {
  // A media type needs two allocations, the record here and its format block in Fill; the caller
  // of Next owns both.
  slot = static_cast<AM_MEDIA_TYPE*>(CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE)));
  if (!slot) return E_OUTOFMEMORY;
  if (const HRESULT hr = Fill(*item, *slot); FAILED(hr)) {
    // A failed Fill leaves neither a block nor a pUnk in the record, so freeing the record is
    // enough; the exchange also nulls the caller's slot.
    CoTaskMemFree(std::exchange(slot, nullptr));
    return hr;
  }
  return S_OK;
}
template <class T>
void Retake(T*& slot) {
  std::exchange(slot, nullptr)->Release();
}
void Retake(AM_MEDIA_TYPE*& slot) {
  // The block and pUnk go first, as they are reached through the record, which is freed last.
  CoTaskMemFree(slot->pbFormat);
  if (slot->pUnk) slot->pUnk->Release();
  CoTaskMemFree(std::exchange(slot, nullptr));
}

// Once it handed out `after` items, Next shows status by the fault rule.
struct NextFault {
  // Compared with the enumerator's position, not with a count of calls: Skip moves towards the
  // limit and Reset moves back before it.
  std::size_t after = 0;
  HRESULT status = S_OK;
};

// An enumerator over a copy of its items, as IEnumPins, IEnumFilters or IEnumMediaTypes.
template <class Interface, class Item, class Slot>
class Enumerator final : public Counted<Interface> {
 public:
  Enumerator(const IID& id, std::vector<Item> items, std::optional<NextFault> fault,
             std::size_t position = 0)
      : id_(id), items_(std::move(items)), fault_(fault), position_(position) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    return Answer<Interface>(this, riid, {IID_IUnknown, id_}, object);
  }

  HRESULT STDMETHODCALLTYPE Next(ULONG count, Slot* out, ULONG* fetched) override {
    // Without fetched the caller could not tell how many slots were filled, so leaving it out is
    // allowed for a single item only, where the status says enough.
    if (!out || (!fetched && count != 1)) return E_POINTER;
    // Done before the fault is decided, so a failing Next leaves null slots and a count of zero,
    // not old pointers.
    std::fill(out, out + count, nullptr);
    if (fetched) *fetched = 0;
    // Ends at the last item: with 2 items, position 0 and a count of 3, end is 2.
    std::size_t end = std::min(items_.size(), position_ + count);
    HRESULT fault = S_OK;
    if (fault_) {
      // A call that starts before the limit is cut short at it, and the next one shows the fault.
      // With a limit of 1 and two items, Next(2) gives one item and S_FALSE, then the following
      // Next returns the status. A limit of 0 affects the first call.
      if (position_ >= fault_->after)
        fault = fault_->status;
      else
        end = std::min(end, fault_->after);
    }
    return WithFault(fault, [&] {
      ULONG handed = 0;
      for (; position_ + handed < end; ++handed) {
        // All or nothing: if one item cannot be given, those already in the caller's slots are
        // taken back, and position_ has not moved, so the same items can be asked for again.
        if (const HRESULT hr = Give(items_[position_ + handed], out[handed]); FAILED(hr)) {
          while (handed > 0) Retake(out[--handed]);
          return hr;
        }
      }
      position_ += handed;
      if (fetched) *fetched = handed;
      // A count of zero matches zero items handed out and gives S_OK, even at the end.
      return handed == count ? S_OK : S_FALSE;
    });
  }

  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    // Cannot wrap around, since no method moves position_ past the number of items.
    const std::size_t left = items_.size() - position_;
    // Skipping more than is left stops at the end: with 2 left, Skip(3) moves by 2 and returns
    // S_FALSE. The scripted fault plays no part here.
    position_ += std::min<std::size_t>(count, left);
    return count <= left ? S_OK : S_FALSE;
  }

  HRESULT STDMETHODCALLTYPE Reset() override {
    position_ = 0;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Clone(Interface** copy) override {
    // The copy below gets its own items, the same position and the same fault, so from here both
    // go on alike but independently.
    if (!copy) return E_POINTER;
    *copy = new (std::nothrow) Enumerator(id_, items_, fault_, position_);
    return *copy ? S_OK : E_OUTOFMEMORY;
  }

 private:
  // Held by reference, so the id must outlive the enumerator and its clones; the code below passes
  // the platform's IID constants.
  const IID& id_;
  std::vector<Item> items_;
  std::optional<NextFault> fault_;
  std::size_t position_;
};

// Declared ahead because Pin and Filter refer to each other; the Pin methods that call into Filter
// are defined after it.
class Filter;

// Lives inside its filter: AddRef and Release count on the filter.
class Pin final : public IPin {
 public:
  // index is the pin's place in its filter, counted from 0, and appears in the recorded calls.
  Pin(Filter& filter, const ScriptedPin& script, std::size_t index);

  // Drops the type together with the hold on its pUnk; from then on ConnectionMediaType gives
  // VFW_E_NOT_CONNECTED, while the offered types stay.
  void Unplug() { connection_.reset(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    return Answer<IPin>(this, riid, {IID_IUnknown, IID_IPin}, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE Connect(IPin*, const AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReceiveConnection(IPin*, const AM_MEDIA_TYPE*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Disconnect() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ConnectedTo(IPin** pin) override {
    if (!pin) return E_POINTER;
    *pin = nullptr;
    return VFW_E_NOT_CONNECTED;
  }
  HRESULT STDMETHODCALLTYPE ConnectionMediaType(AM_MEDIA_TYPE* type) override {
    if (!type) return E_POINTER;
    Record("ConnectionMediaType");
    // Counted before the comparison, so the first call is number 1. If the fault starts from call
    // 2, the first call answers normally and the second and later ones show it; 0 acts like 1.
    ++connectionMediaTypeCalls_;
    const HRESULT fault = connectionMediaTypeCalls_ >= script_.connectionMediaTypeHrFromCall
                              ? script_.connectionMediaTypeHr
                              : S_OK;
    return WithFault(fault, [&] {
      // An unconnected pin clears the caller's struct, unlike a scripted failure, which leaves it
      // untouched.
      if (!connection_) {
        *type = AM_MEDIA_TYPE{};
        return VFW_E_NOT_CONNECTED;
      }
      return Fill(*connection_, *type);
    });
  }
  HRESULT STDMETHODCALLTYPE QueryPinInfo(PIN_INFO* info) override;
  HRESULT STDMETHODCALLTYPE QueryDirection(PIN_DIRECTION* direction) override {
    if (!direction) return E_POINTER;
    Record("QueryDirection");
    return WithFault(script_.queryDirectionHr, [&] {
      *direction = script_.direction;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE QueryId(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryAccept(const AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumMediaTypes(IEnumMediaTypes** types) override {
    if (!types) return E_POINTER;
    *types = nullptr;
    Record("EnumMediaTypes");
    // The enumerator copies shared pointers, not the types themselves, so its records carry the
    // same pUnk objects and it stays usable after the filter is gone.
    return WithFault(script_.enumMediaTypesHr, [&] {
      *types = new (std::nothrow)
          Enumerator<IEnumMediaTypes, std::shared_ptr<const HeldType>, AM_MEDIA_TYPE*>(
              IID_IEnumMediaTypes, offered_, std::nullopt);
      return *types ? S_OK : E_OUTOFMEMORY;
    });
  }
  HRESULT STDMETHODCALLTYPE QueryInternalConnections(IPin**, ULONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EndOfStream() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE BeginFlush() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EndFlush() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) override {
    return E_NOTIMPL;
  }

 private:
  void Record(const char* method) const;

  // A plain reference suffices because the filter owns its pins and so outlives them.
  Filter& filter_;
  ScriptedPin script_;
  std::size_t index_;
  // Made once and never changed, which lets enumerators share them.
  std::vector<std::shared_ptr<const HeldType>> offered_;
  std::optional<HeldType> connection_;
  std::size_t connectionMediaTypeCalls_ = 0;
};

class Filter final : public Counted<IBaseFilter> {
 public:
  // A name that cannot be converted to UTF-8 is recorded as "?"; the original characters stay in
  // script_ for QueryFilterInfo.
  explicit Filter(const ScriptedFilter& script)
      : script_(script), label_(tarvelo::text::Utf16ToUtf8(script.name).value_or("?")) {
    // pins_.size() is read before the new pin is added, so the first pin gets index 0. The pins
    // keep a reference to this filter but call nothing on it while it is still being built.
    for (const ScriptedPin& pin : script.pins)
      pins_.push_back(std::make_unique<Pin>(*this, pin, pins_.size()));
  }

  // Names the filter in the calls it records: its name as UTF-8.
  const std::string& Label() const { return label_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    return Answer<IBaseFilter>(
        this, riid, {IID_IUnknown, IID_IPersist, IID_IMediaFilter, IID_IBaseFilter}, object);
  }
  HRESULT STDMETHODCALLTYPE GetClassID(CLSID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Stop() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Pause() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetState(DWORD, FILTER_STATE*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSyncSource(IReferenceClock*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSyncSource(IReferenceClock**) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE EnumPins(IEnumPins** pins) override {
    if (!pins) return E_POINTER;
    *pins = nullptr;
    RecordScriptedCall(label_ + ": EnumPins");
    return WithFault(script_.enumPinsHr, [&] {
      // Each Ref in the snapshot counts on this filter, so an enumerator alone keeps the filter
      // and its pins alive.
      std::vector<mediaplatform::Ref<IPin>> snapshot;
      for (const auto& pin : pins_) snapshot.push_back(mediaplatform::Ref<IPin>::Share(pin.get()));
      *pins = new (std::nothrow) Enumerator<IEnumPins, mediaplatform::Ref<IPin>, IPin*>(
          IID_IEnumPins, std::move(snapshot), std::nullopt);
      return *pins ? S_OK : E_OUTOFMEMORY;
    });
  }
  HRESULT STDMETHODCALLTYPE FindPin(LPCWSTR, IPin**) override { return E_NOTIMPL; }
  // Copies up to MAX_FILTER_NAME characters of the name, with a terminator when there is room.
  HRESULT STDMETHODCALLTYPE QueryFilterInfo(FILTER_INFO* info) override {
    if (!info) return E_POINTER;
    RecordScriptedCall(label_ + ": QueryFilterInfo");
    // The struct is zeroed first, which supplies the terminator for shorter names: 12 characters
    // are followed by zeros, 128 fill the array, and longer names are cut there.
    return WithFault(script_.queryFilterInfoHr, [&] {
      *info = FILTER_INFO{};
      std::copy_n(script_.name.begin(), std::min<std::size_t>(script_.name.size(), MAX_FILTER_NAME),
                  std::begin(info->achName));
      info->pGraph = graph_;
      // The caller owns this reference and must release it; a filter outside a graph gives a null
      // pGraph.
      if (graph_) graph_->AddRef();
      return S_OK;
    });
  }
  // Keeps the graph without a reference (the graph holds its filters); leaving it unplugs the pins.
  HRESULT STDMETHODCALLTYPE JoinFilterGraph(IFilterGraph* graph, LPCWSTR) override {
    graph_ = graph;
    // A null graph means that the filter is leaving. Connections are made in the Pin constructor
    // alone, so joining a graph again does not bring them back.
    if (!graph)
      for (const auto& pin : pins_) pin->Unplug();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryVendorInfo(LPWSTR*) override { return E_NOTIMPL; }

 private:
  ScriptedFilter script_;
  std::string label_;
  // Held by pointer so that a pin's address, which callers keep as an IPin, does not depend on
  // where the vector stores its elements.
  std::vector<std::unique_ptr<Pin>> pins_;
  // Valid only while the graph lives; the graph's destructor sets it to null.
  IFilterGraph* graph_ = nullptr;
};

Pin::Pin(Filter& filter, const ScriptedPin& script, std::size_t index)
    : filter_(filter), script_(script), index_(index) {
  // The types are made up front, so their pUnk objects count as alive from construction, whether
  // or not the types are ever enumerated.
  for (const ScriptedMediaType& type : script.offered)
    offered_.push_back(std::make_shared<const HeldType>(type));
  if (script.connection) connection_.emplace(*script.connection);
}

void Pin::Record(const char* method) const {
  // Gives, for example, "AVI Splitter pin 0: QueryDirection".
  RecordScriptedCall(filter_.Label() + " pin " + std::to_string(index_) + ": " + method);
}

ULONG Pin::AddRef() { return filter_.AddRef(); }

// May delete the filter and this pin with it, so nothing may touch the pin after the call.
ULONG Pin::Release() { return filter_.Release(); }

HRESULT Pin::QueryPinInfo(PIN_INFO* info) {
  if (!info) return E_POINTER;
  const std::u16string_view name = script_.direction == PINDIR_INPUT ? u"Input" : u"Output";
  *info = PIN_INFO{};
  // The cleared struct already holds the terminator after the short name.
  std::ranges::copy(name, std::begin(info->achName));
  info->dir = script_.direction;
  info->pFilter = &filter_;
  // For the pFilter handed out above, which the caller releases.
  filter_.AddRef();
  return S_OK;
}

// Builds a script's graph, or lets the platform's own manager render a path without one.
class GraphManager final : public Counted<IGraphBuilder, IMediaSeeking> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    // After the fallback, interfaces come from the platform's manager and their references count
    // there, not here.
    if (platform_) return platform_->QueryInterface(riid, object);
    // Asked for separately because IMediaSeeking is the second base and needs a pointer of its
    // own.
    if (IsEqualGUID(riid, IID_IMediaSeeking)) {
      if (!script_.hasSeeking) {
        // Keeps the rule of Answer for refusals: a null out parameter is E_POINTER, otherwise the
        // pointer is cleared.
        if (object) *object = nullptr;
        return object ? E_NOINTERFACE : E_POINTER;
      }
      return Answer<IMediaSeeking>(this, riid, {IID_IMediaSeeking}, object);
    }
    // IUnknown is always answered through the IGraphBuilder base, since COM identifies an object
    // by comparing that pointer.
    return Answer<IGraphBuilder>(this, riid, {IID_IUnknown, IID_IFilterGraph, IID_IGraphBuilder},
                                 object);
  }

  HRESULT STDMETHODCALLTYPE AddFilter(IBaseFilter*, LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveFilter(IBaseFilter*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFilters(IEnumFilters** filters) override {
    if (platform_) return platform_->EnumFilters(filters);
    if (!filters) return E_POINTER;
    *filters = nullptr;
    RecordScriptedCall("graph: EnumFilters");
    return WithFault(script_.enumFiltersHr, [&] {
      std::optional<NextFault> fault;
      // The limit goes to each new enumerator, which counts from its own start, so enumerating
      // again meets the fault at the same place.
      if (script_.filterNextFailsAfter)
        fault = NextFault{.after = *script_.filterNextFailsAfter, .status = script_.filterNextHr};
      *filters = new (std::nothrow)
          Enumerator<IEnumFilters, mediaplatform::Ref<IBaseFilter>, IBaseFilter*>(IID_IEnumFilters,
                                                                                  filters_, fault);
      return *filters ? S_OK : E_OUTOFMEMORY;
    });
  }
  HRESULT STDMETHODCALLTYPE FindFilterByName(LPCWSTR, IBaseFilter**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ConnectDirect(IPin*, IPin*, const AM_MEDIA_TYPE*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Reconnect(IPin*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Disconnect(IPin*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetDefaultSyncSource() override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE Connect(IPin*, IPin*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Render(IPin*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RenderFile(LPCWSTR file, LPCWSTR playList) override {
    if (platform_) return platform_->RenderFile(file, playList);
    if (!file) return E_POINTER;
    std::optional<std::string> path = tarvelo::text::Utf16ToUtf8(file);
    // A path that cannot be converted to UTF-8 is treated like one without a script.
    std::optional<ScriptedGraph> script = path ? ScriptFor(*path) : std::nullopt;
    if (!script) {
      // Created only now, when the path is known to have no script; from here on platform_ being
      // set is what switches the manager over.
      if (const HRESULT hr = NewPlatformGraphManager(platform_); FAILED(hr)) return hr;
      return platform_->RenderFile(file, playList);
    }
    // Stored before the fault is looked at, so EnumFilters and the seeking methods follow the
    // script even after a failed render, when filters_ is empty.
    script_ = std::move(*script);
    RecordScriptedCall("graph: RenderFile");
    return WithFault(script_.renderFileHr, [&] {
      for (const ScriptedFilter& scripted : script_.filters) {
        auto filter = mediaplatform::Ref<IBaseFilter>::Adopt(new Filter(scripted));
        // Tells the filter its graph, which QueryFilterInfo later hands out; the name argument is
        // ignored.
        filter->JoinFilterGraph(this, nullptr);
        filters_.push_back(std::move(filter));
      }
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE AddSourceFilter(LPCWSTR, LPCWSTR, IBaseFilter**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetLogFile(DWORD_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Abort() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShouldOperationContinue() override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE GetCapabilities(DWORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CheckCapabilities(DWORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IsFormatSupported(const GUID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryPreferredFormat(GUID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTimeFormat(GUID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IsUsingTimeFormat(const GUID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTimeFormat(const GUID* format) override {
    if (!format) return E_POINTER;
    RecordScriptedCall("graph: SetTimeFormat");
    // Accepts the 100 ns format alone and stores nothing, so GetDuration gives the scripted value
    // whether or not this was called.
    return WithFault(script_.setTimeFormatHr, [&] {
      return IsEqualGUID(*format, TIME_FORMAT_MEDIA_TIME) ? S_OK : VFW_E_NO_TIME_FORMAT;
    });
  }
  HRESULT STDMETHODCALLTYPE GetDuration(LONGLONG* duration) override {
    if (!duration) return E_POINTER;
    RecordScriptedCall("graph: GetDuration");
    return WithFault(script_.getDurationHr, [&] {
      // Leaves the caller's variable untouched, and WithFault keeps this failure even if the
      // script asks for another success.
      if (!script_.duration) return E_NOTIMPL;
      *duration = *script_.duration;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE GetStopPosition(LONGLONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCurrentPosition(LONGLONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ConvertTimeFormat(LONGLONG*, const GUID*, LONGLONG,
                                              const GUID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetPositions(LONGLONG*, DWORD, LONGLONG*, DWORD) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetPositions(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAvailable(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetRate(double) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetRate(double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPreroll(LONGLONG*) override { return E_NOTIMPL; }

 private:
  // Takes every filter out of the graph before releasing it.
  ~GraphManager() override {
    // A caller may still hold a filter or pin when the graph goes. Leaving the graph clears the
    // filter's pointer to it, so a later QueryFilterInfo gives a null pGraph, not a dead one, and
    // the pins become unconnected.
    for (const mediaplatform::Ref<IBaseFilter>& filter : filters_)
      filter->JoinFilterGraph(nullptr, nullptr);
  }

  // Holds default values until RenderFile takes a script, so before that the manager offers
  // seeking but has no duration.
  ScriptedGraph script_;
  std::vector<mediaplatform::Ref<IBaseFilter>> filters_;  // in the script's order
  mediaplatform::Ref<IGraphBuilder> platform_;            // renders a path without a script
};

}  // namespace

HRESULT NewScriptedGraphManager(REFIID riid, void** object) {
  // Holds the first reference for the length of this function. QueryInterface adds the caller's
  // own, so on success the manager survives the return; if the interface is refused, the manager
  // is deleted here.
  auto manager = mediaplatform::Ref<GraphManager>::Adopt(new (std::nothrow) GraphManager);
  if (!manager) return E_OUTOFMEMORY;
  return manager->QueryInterface(riid, object);
}

}  // namespace tarvelo::test
