// Portable declarations of the filter graph subset that the module uses: media types and
// their format blocks, identifiers, statuses and interfaces, in the platform's method order.
#ifndef TARVELO_PLATFORM_PORTABLE_DSHOW_H_
#define TARVELO_PLATFORM_PORTABLE_DSHOW_H_

#include "platform/portable/com.h"

using REFERENCE_TIME = LONGLONG;

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

// Describes one stream format. The formattype member says which structure pbFormat points at, and
// cbFormat gives its size in bytes, so check both before casting. When a method hands out a filled
// type, the receiver owns the format block and the pUnk reference: free the block with
// CoTaskMemFree and release pUnk if it is not null.
struct AM_MEDIA_TYPE {
  GUID majortype;
  GUID subtype;
  BOOL bFixedSizeSamples;
  BOOL bTemporalCompression;
  ULONG lSampleSize;
  GUID formattype;
  IUnknown* pUnk;
  ULONG cbFormat;
  BYTE* pbFormat;
};

#pragma pack(push, 1)
// Byte packing keeps this at 18 bytes; natural alignment would pad it to 20 and misplace the extra
// bytes that follow it. The cbSize member counts those extra bytes, not the structure itself. For
// PCM, nBlockAlign is channels times bits divided by 8: 2 channels of 16 bits give 4 bytes, and at
// 48000 samples a second nAvgBytesPerSec is 192000.
struct WAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;
};
#pragma pack(pop)

// The fields add up to 40 bytes without padding. For uncompressed RGB a negative biHeight marks a
// picture stored top row first, so take the absolute value before using it as a size.
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

// AvgTimePerFrame counts units of 100 nanoseconds: 400000 means 40 ms a frame, or 25 frames a
// second. It can be zero when the rate is unknown, so test it before dividing.
struct VIDEOINFOHEADER {
  RECT rcSource;
  RECT rcTarget;
  DWORD dwBitRate;
  DWORD dwBitErrorRate;
  REFERENCE_TIME AvgTimePerFrame;
  BITMAPINFOHEADER bmiHeader;
};

// The first 48 bytes match VIDEOINFOHEADER, but the added fields move bmiHeader from offset 48 to
// offset 72. Reading one structure as the other therefore gives a wrong width and height without
// any error, and formattype has to decide which one applies.
struct VIDEOINFOHEADER2 {
  RECT rcSource;
  RECT rcTarget;
  DWORD dwBitRate;
  DWORD dwBitErrorRate;
  REFERENCE_TIME AvgTimePerFrame;
  DWORD dwInterlaceFlags;
  DWORD dwCopyProtectFlags;
  // The shape of the displayed picture, which can differ from the stored one: 720 by 576 pixels
  // with a ratio of 16 to 9 are shown 1024 wide at the same height.
  DWORD dwPictAspectRatioX;
  DWORD dwPictAspectRatioY;
  // Both names refer to the same four bytes, so the union leaves the offsets of the later fields
  // unchanged.
  union {
    DWORD dwControlFlags;
    DWORD dwReserved1;
  };
  DWORD dwReserved2;
  BITMAPINFOHEADER bmiHeader;
};

// A header of variable length: bSequenceHeader is the start of cbSequenceHeader bytes that run on
// past the declared array. The bytes start at offset 96, while sizeof is larger because of tail
// padding, so measure a block against the offset of the array plus cbSequenceHeader.
struct MPEG1VIDEOINFO {
  VIDEOINFOHEADER hdr;
  DWORD dwStartTimeCode;
  DWORD cbSequenceHeader;
  BYTE bSequenceHeader[1];
};

// Follows the same pattern on top of VIDEOINFOHEADER2. The sequence header is declared as DWORDs,
// yet cbSequenceHeader counts bytes: a value of 8 covers two elements, not eight.
struct MPEG2VIDEOINFO {
  VIDEOINFOHEADER2 hdr;
  DWORD dwStartTimeCode;
  DWORD cbSequenceHeader;
  DWORD dwProfile;
  DWORD dwLevel;
  DWORD dwFlags;
  DWORD dwSequenceHeader[1];
};

enum PIN_DIRECTION { PINDIR_INPUT = 0, PINDIR_OUTPUT = 1 };
enum FILTER_STATE { State_Stopped = 0, State_Paused = 1, State_Running = 2 };

// Counted in WCHAR units with the terminator included, so a name has at most 127 units before its
// zero.
constexpr int MAX_PIN_NAME = 128;
constexpr int MAX_FILTER_NAME = 128;

// Declared ahead because the structures and interfaces below hold pointers to them.
// IReferenceClock stays incomplete in this header, so its pointer can be passed along but not
// called through.
struct IBaseFilter;
struct IFilterGraph;
struct IReferenceClock;

// The graph pointer that QueryFilterInfo stores here carries a reference that the caller must
// release. It is null while the filter is in no graph, so test it first.
struct FILTER_INFO {
  WCHAR achName[MAX_FILTER_NAME];
  IFilterGraph* pGraph;
};

// QueryPinInfo adds a reference to pFilter, and the caller releases it once done; forgetting this
// keeps the whole filter alive.
struct PIN_INFO {
  IBaseFilter* pFilter;
  PIN_DIRECTION dir;
  WCHAR achName[MAX_PIN_NAME];
};

// Statuses of the filter graph.
constexpr HRESULT VFW_S_DUPLICATE_NAME = MakeStatus(0x0004022D);
// A success code, since its top bit is clear: SUCCEEDED accepts it, and only a direct comparison
// shows that some streams were left unrendered.
constexpr HRESULT VFW_S_PARTIAL_RENDER = MakeStatus(0x00040242);
constexpr HRESULT VFW_E_INVALIDMEDIATYPE = MakeStatus(0x80040200);
// An enumerator reports this when the collection changed after the enumerator was made. Reset
// brings it back in step, and items fetched before that should be discarded.
constexpr HRESULT VFW_E_ENUM_OUT_OF_SYNC = MakeStatus(0x80040203);
constexpr HRESULT VFW_E_ALREADY_CONNECTED = MakeStatus(0x80040204);
constexpr HRESULT VFW_E_NO_ACCEPTABLE_TYPES = MakeStatus(0x80040207);
// The ordinary answer of ConnectedTo and ConnectionMediaType on a pin without a peer, so a walk
// over a graph has to expect it.
constexpr HRESULT VFW_E_NOT_CONNECTED = MakeStatus(0x80040209);
constexpr HRESULT VFW_E_NOT_FOUND = MakeStatus(0x80040216);
constexpr HRESULT VFW_E_CANNOT_RENDER = MakeStatus(0x80040218);
constexpr HRESULT VFW_E_TYPE_NOT_ACCEPTED = MakeStatus(0x8004022A);
constexpr HRESULT VFW_E_INVALID_FILE_FORMAT = MakeStatus(0x8004022F);
constexpr HRESULT VFW_E_UNKNOWN_FILE_TYPE = MakeStatus(0x80040240);
constexpr HRESULT VFW_E_FILE_TOO_SHORT = MakeStatus(0x80040243);
constexpr HRESULT VFW_E_NO_TIME_FORMAT_SET = MakeStatus(0x80040252);
constexpr HRESULT VFW_E_NOT_IN_GRAPH = MakeStatus(0x8004025F);
constexpr HRESULT VFW_E_NO_TIME_FORMAT = MakeStatus(0x80040261);
constexpr HRESULT VFW_E_UNSUPPORTED_STREAM = MakeStatus(0x80040265);

// The platform's four-character-code identifiers: XXXXXXXX-0000-0010-8000-00AA00389B71.
constexpr GUID FourccGuid(std::uint32_t code) {
  // The code goes into Data1 as a number, so its characters read backwards in hexadecimal: 'vids'
  // is 0x73646976, whose lowest byte 0x76 is 'v'. On a little-endian machine the bytes in memory
  // then spell the text in order.
  return {code, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
}
// Identifiers of the form XXXXXXXX-524F-11CE-9F53-0020AF0BA770.
constexpr GUID StockGuid(std::uint32_t data1) {
  return {data1, 0x524F, 0x11CE, {0x9F, 0x53, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};
}
// Identifiers of the form XXXXXXXX-0AD4-11CE-B03A-0020AF0BA770.
constexpr GUID InterfaceGuid(std::uint32_t data1) {
  return {data1, 0x0AD4, 0x11CE, {0xB0, 0x3A, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};
}

// Identifiers of the MPEG-2 family, of the form XXXXXXXX-DB46-11CF-B4D1-00805F6CBBEA.
constexpr GUID Mpeg2Guid(std::uint32_t data1) {
  return {data1, 0xDB46, 0x11CF, {0xB4, 0xD1, 0x00, 0x80, 0x5F, 0x6C, 0xBB, 0xEA}};
}

// An inline constexpr variable is one object across all translation units, so references to these
// identifiers can be passed freely from any source file that includes the header.
inline constexpr CLSID CLSID_FilterGraph = StockGuid(0xE436EBB3);
inline constexpr CLSID CLSID_AsyncReader = StockGuid(0xE436EBB5);
inline constexpr IID IID_IPin = InterfaceGuid(0x56A86891);
inline constexpr IID IID_IEnumPins = InterfaceGuid(0x56A86892);
inline constexpr IID IID_IEnumFilters = InterfaceGuid(0x56A86893);
inline constexpr IID IID_IBaseFilter = InterfaceGuid(0x56A86895);
inline constexpr IID IID_IMediaFilter = InterfaceGuid(0x56A86899);
inline constexpr IID IID_IFilterGraph = InterfaceGuid(0x56A8689F);
inline constexpr IID IID_IGraphBuilder = InterfaceGuid(0x56A868A9);
inline constexpr IID IID_IEnumMediaTypes = {
    0x89C31040, 0x846B, 0x11CE, {0x97, 0xD3, 0x00, 0xAA, 0x00, 0x55, 0x59, 0x5A}};
inline constexpr IID IID_IMediaSeeking = {
    0x36B73880, 0xC2C8, 0x11CF, {0x8B, 0x46, 0x00, 0x80, 0x5F, 0x6C, 0xEF, 0x60}};

// The all-zero identifier, the same value as GUID_NULL, so the two compare equal.
inline constexpr GUID TIME_FORMAT_NONE = GUID_NULL;
// Under this format, positions and durations count frames.
inline constexpr GUID TIME_FORMAT_FRAME = {
    0x7B785570, 0x8C82, 0x11CF, {0xBC, 0x0C, 0x00, 0xAA, 0x00, 0xAC, 0x74, 0xF6}};
// Under this format, positions and durations count units of 100 nanoseconds: 10000000 is one
// second.
inline constexpr GUID TIME_FORMAT_MEDIA_TIME = {
    0x7B785574, 0x8C82, 0x11CF, {0xBC, 0x0C, 0x00, 0xAA, 0x00, 0xAC, 0x74, 0xF6}};

inline constexpr GUID MEDIATYPE_Video = FourccGuid(0x73646976);  // 'vids'
inline constexpr GUID MEDIATYPE_Audio = FourccGuid(0x73647561);  // 'auds'
inline constexpr GUID MEDIATYPE_Text = FourccGuid(0x73747874);   // 'txts'
inline constexpr GUID MEDIATYPE_Midi = FourccGuid(0x7364696D);   // 'mids'
// Marks a plain byte stream, as a file source delivers it to a parser. The subtype then names the
// container, such as MEDIASUBTYPE_Avi or MEDIASUBTYPE_WAVE, rather than a codec.
inline constexpr GUID MEDIATYPE_Stream = StockGuid(0xE436EB83);

inline constexpr GUID MEDIASUBTYPE_RGB1 = StockGuid(0xE436EB78);
inline constexpr GUID MEDIASUBTYPE_RGB4 = StockGuid(0xE436EB79);
inline constexpr GUID MEDIASUBTYPE_RGB8 = StockGuid(0xE436EB7A);
// RGB565 and RGB555 both use 16 bits a pixel, so biBitCount alone cannot tell them apart; the
// subtype does.
inline constexpr GUID MEDIASUBTYPE_RGB565 = StockGuid(0xE436EB7B);
inline constexpr GUID MEDIASUBTYPE_RGB555 = StockGuid(0xE436EB7C);
inline constexpr GUID MEDIASUBTYPE_RGB24 = StockGuid(0xE436EB7D);
inline constexpr GUID MEDIASUBTYPE_RGB32 = StockGuid(0xE436EB7E);
inline constexpr GUID MEDIASUBTYPE_Overlay = StockGuid(0xE436EB7F);
// Has the same 32-bit pixel size as RGB32, but its fourth byte is alpha. Its identifier lies
// outside the StockGuid family and is therefore written in full.
inline constexpr GUID MEDIASUBTYPE_ARGB32 = {
    0x773C9AC0, 0x3274, 0x11D0, {0xB7, 0x24, 0x00, 0xAA, 0x00, 0x6C, 0x1A, 0x01}};
inline constexpr GUID MEDIASUBTYPE_YUY2 = FourccGuid(0x32595559);  // 'YUY2'
// For audio, the first field of the subtype is the wFormatTag of WAVEFORMATEX, and tag 1 is PCM.
inline constexpr GUID MEDIASUBTYPE_PCM = FourccGuid(0x00000001);
inline constexpr GUID MEDIASUBTYPE_MPEG1System = StockGuid(0xE436EB84);
inline constexpr GUID MEDIASUBTYPE_MPEG1Video = StockGuid(0xE436EB86);
inline constexpr GUID MEDIASUBTYPE_MPEG1Audio = StockGuid(0xE436EB87);
inline constexpr GUID MEDIASUBTYPE_Avi = StockGuid(0xE436EB88);
inline constexpr GUID MEDIASUBTYPE_WAVE = StockGuid(0xE436EB8B);
inline constexpr GUID MEDIASUBTYPE_MPEG1Payload = StockGuid(0xE436EB81);
inline constexpr GUID MEDIASUBTYPE_MPEG2_PROGRAM = Mpeg2Guid(0xE06D8022);
inline constexpr GUID MEDIASUBTYPE_MPEG2_TRANSPORT = Mpeg2Guid(0xE06D8023);
inline constexpr GUID MEDIASUBTYPE_MPEG2_VIDEO = Mpeg2Guid(0xE06D8026);
inline constexpr GUID MEDIASUBTYPE_Asf = {
    0x3DB80F90, 0x9412, 0x11D1, {0xAD, 0xED, 0x00, 0x00, 0xF8, 0x75, 0x4B, 0x99}};

// Each identifier in this group promises one structure behind pbFormat: this one VIDEOINFOHEADER,
// and the ones after it WAVEFORMATEX, MPEG1VIDEOINFO, VIDEOINFOHEADER2 and MPEG2VIDEOINFO in that
// order.
inline constexpr GUID FORMAT_VideoInfo = {
    0x05589F80, 0xC356, 0x11CE, {0xBF, 0x01, 0x00, 0xAA, 0x00, 0x55, 0x59, 0x5A}};
inline constexpr GUID FORMAT_WaveFormatEx = {
    0x05589F81, 0xC356, 0x11CE, {0xBF, 0x01, 0x00, 0xAA, 0x00, 0x55, 0x59, 0x5A}};
inline constexpr GUID FORMAT_MPEGVideo = {
    0x05589F82, 0xC356, 0x11CE, {0xBF, 0x01, 0x00, 0xAA, 0x00, 0x55, 0x59, 0x5A}};
inline constexpr GUID FORMAT_VideoInfo2 = {
    0xF72A76A0, 0xEB0A, 0x11D0, {0xAC, 0xE4, 0x00, 0x00, 0xC0, 0xCC, 0x16, 0xBA}};
inline constexpr GUID FORMAT_MPEG2Video = {
    0xE06D80E3, 0xDB46, 0x11CF, {0xB4, 0xD1, 0x00, 0x80, 0x5F, 0x6C, 0xBB, 0xEA}};

struct IEnumFilters;
struct IEnumPins;
struct IEnumMediaTypes;
struct IPin;

// Calls go through the virtual table by position, so methods must not be reordered, inserted or
// removed here or in the interfaces below.
struct IEnumMediaTypes : IUnknown {
  // Returns S_OK only when it delivered count items and S_FALSE when it ran out earlier, so a loop
  // should test for S_OK and not use SUCCEEDED. Each returned structure is task memory: free its
  // contents first, then the structure itself.
  virtual HRESULT STDMETHODCALLTYPE Next(ULONG count, AM_MEDIA_TYPE** types, ULONG* fetched) = 0;
  virtual HRESULT STDMETHODCALLTYPE Skip(ULONG count) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
  virtual HRESULT STDMETHODCALLTYPE Clone(IEnumMediaTypes** copy) = 0;

 protected:
  // Protected and not virtual: deleting through the interface does not compile, which leaves
  // Release as the way to let go, and no destructor takes up slots in the virtual table.
  ~IEnumMediaTypes() = default;
};

struct IPin : IUnknown {
  // Called on the output pin, which negotiates a type and then calls ReceiveConnection on the
  // input pin. A null type leaves the choice to the pins.
  virtual HRESULT STDMETHODCALLTYPE Connect(IPin* receivePin, const AM_MEDIA_TYPE* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReceiveConnection(IPin* connector,
                                                      const AM_MEDIA_TYPE* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE Disconnect() = 0;
  // The peer comes back with a reference that the caller releases.
  virtual HRESULT STDMETHODCALLTYPE ConnectedTo(IPin** pin) = 0;
  virtual HRESULT STDMETHODCALLTYPE ConnectionMediaType(AM_MEDIA_TYPE* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE QueryPinInfo(PIN_INFO* info) = 0;
  virtual HRESULT STDMETHODCALLTYPE QueryDirection(PIN_DIRECTION* direction) = 0;
  // The string is task memory that the caller frees with CoTaskMemFree; FindPin on the filter
  // accepts the same text.
  virtual HRESULT STDMETHODCALLTYPE QueryId(LPWSTR* id) = 0;
  // Answers S_FALSE for a refused type, which SUCCEEDED would count as acceptance; compare with
  // S_OK.
  virtual HRESULT STDMETHODCALLTYPE QueryAccept(const AM_MEDIA_TYPE* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumMediaTypes(IEnumMediaTypes** types) = 0;
  virtual HRESULT STDMETHODCALLTYPE QueryInternalConnections(IPin** pins, ULONG* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE EndOfStream() = 0;
  virtual HRESULT STDMETHODCALLTYPE BeginFlush() = 0;
  virtual HRESULT STDMETHODCALLTYPE EndFlush() = 0;
  virtual HRESULT STDMETHODCALLTYPE NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop,
                                               double rate) = 0;

 protected:
  ~IPin() = default;
};

struct IEnumPins : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Next(ULONG count, IPin** pins, ULONG* fetched) = 0;
  virtual HRESULT STDMETHODCALLTYPE Skip(ULONG count) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
  virtual HRESULT STDMETHODCALLTYPE Clone(IEnumPins** copy) = 0;

 protected:
  ~IEnumPins() = default;
};

// Sits between IPersist and IBaseFilter, and that chain fixes the table: three slots of IUnknown,
// GetClassID as the fourth, six here, so EnumPins of IBaseFilter is the eleventh.
struct IMediaFilter : IPersist {
  virtual HRESULT STDMETHODCALLTYPE Stop() = 0;
  virtual HRESULT STDMETHODCALLTYPE Pause() = 0;
  virtual HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME start) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetState(DWORD timeoutMs, FILTER_STATE* state) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetSyncSource(IReferenceClock* clock) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSyncSource(IReferenceClock** clock) = 0;

 protected:
  ~IMediaFilter() = default;
};

struct IBaseFilter : IMediaFilter {
  virtual HRESULT STDMETHODCALLTYPE EnumPins(IEnumPins** pins) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindPin(LPCWSTR id, IPin** pin) = 0;
  virtual HRESULT STDMETHODCALLTYPE QueryFilterInfo(FILTER_INFO* info) = 0;
  // The graph calls this when a filter is added or removed, with a null graph on removal.
  // Applications use AddFilter and RemoveFilter instead, which keep both sides in agreement.
  virtual HRESULT STDMETHODCALLTYPE JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE QueryVendorInfo(LPWSTR* vendorInfo) = 0;

 protected:
  ~IBaseFilter() = default;
};

struct IEnumFilters : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Next(ULONG count, IBaseFilter** filters, ULONG* fetched) = 0;
  virtual HRESULT STDMETHODCALLTYPE Skip(ULONG count) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
  virtual HRESULT STDMETHODCALLTYPE Clone(IEnumFilters** copy) = 0;

 protected:
  ~IEnumFilters() = default;
};

struct IFilterGraph : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddFilter(IBaseFilter* filter, LPCWSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveFilter(IBaseFilter* filter) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumFilters(IEnumFilters** filters) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindFilterByName(LPCWSTR name, IBaseFilter** filter) = 0;
  // Joins the two pins without putting other filters between them, unlike IGraphBuilder::Connect,
  // which may add some.
  virtual HRESULT STDMETHODCALLTYPE ConnectDirect(IPin* out, IPin* in,
                                                  const AM_MEDIA_TYPE* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reconnect(IPin* pin) = 0;
  // Breaks only the given pin's side of a connection, so it has to be called for both pins.
  virtual HRESULT STDMETHODCALLTYPE Disconnect(IPin* pin) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDefaultSyncSource() = 0;

 protected:
  ~IFilterGraph() = default;
};

struct IGraphBuilder : IFilterGraph {
  virtual HRESULT STDMETHODCALLTYPE Connect(IPin* out, IPin* in) = 0;
  virtual HRESULT STDMETHODCALLTYPE Render(IPin* out) = 0;
  // The playList argument is reserved and must be null. Success can also be VFW_S_PARTIAL_RENDER.
  virtual HRESULT STDMETHODCALLTYPE RenderFile(LPCWSTR file, LPCWSTR playList) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddSourceFilter(LPCWSTR file, LPCWSTR filterName,
                                                    IBaseFilter** filter) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetLogFile(DWORD_PTR file) = 0;
  virtual HRESULT STDMETHODCALLTYPE Abort() = 0;
  virtual HRESULT STDMETHODCALLTYPE ShouldOperationContinue() = 0;

 protected:
  ~IGraphBuilder() = default;
};

// Positions, durations and stop times are all expressed in the current time format, so check or
// set that format before interpreting a number.
struct IMediaSeeking : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetCapabilities(DWORD* capabilities) = 0;
  virtual HRESULT STDMETHODCALLTYPE CheckCapabilities(DWORD* capabilities) = 0;
  // Says no with S_FALSE, which is a success code; compare with S_OK.
  virtual HRESULT STDMETHODCALLTYPE IsFormatSupported(const GUID* format) = 0;
  virtual HRESULT STDMETHODCALLTYPE QueryPreferredFormat(GUID* format) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTimeFormat(GUID* format) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsUsingTimeFormat(const GUID* format) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTimeFormat(const GUID* format) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDuration(LONGLONG* duration) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetStopPosition(LONGLONG* stop) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPosition(LONGLONG* current) = 0;
  // A null format pointer stands for the current time format.
  virtual HRESULT STDMETHODCALLTYPE ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat,
                                                      LONGLONG source,
                                                      const GUID* sourceFormat) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPositions(LONGLONG* current, DWORD currentFlags,
                                                 LONGLONG* stop, DWORD stopFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPositions(LONGLONG* current, LONGLONG* stop) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAvailable(LONGLONG* earliest, LONGLONG* latest) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetRate(double rate) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRate(double* rate) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPreroll(LONGLONG* preroll) = 0;

 protected:
  ~IMediaSeeking() = default;
};

// The size of the buffer that AMGetErrorTextA fills, terminator included.
constexpr DWORD MAX_ERROR_TEXT_LEN = 160;

extern "C" {
// Writes the platform's text for a status; returns its length, 0 when there is none.
MEDIAPLATFORM_API DWORD WINAPI AMGetErrorTextA(HRESULT status, LPSTR buffer, DWORD size);
}

#endif  // TARVELO_PLATFORM_PORTABLE_DSHOW_H_
