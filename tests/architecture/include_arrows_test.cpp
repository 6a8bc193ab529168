// Every quoted include of the tree follows an arrow of the design: a room includes its own
// headers and those of the rooms below it, never one above it or beside it. The build already
// refuses most such includes (a room sees only the headers of the rooms it links); this reads
// every include, so that a relative path or a wrongly linked target cannot slip one through.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace tarvelo::test {
namespace {

// Each room by the folder that holds it; the longest folder that a path starts with decides.
const std::map<std::string, std::string> kRoomFolders = {
    {"platform/", "platform"},
    {"module/record/", "record"},
    {"module/streams/", "streams"},
    {"module/owners/", "owners"},
    {"module/probe/", "probe"},
    {"module/entry/", "entry"},
    {"runtime/text/", "text"},
    {"runtime/host/", "host"},
    {"runtime/media/com/", "com"},
    {"runtime/media/graph/", "graph"},
    {"runtime/media/readers/", "readers"},
    {"runtime/media/readers/common/", "reader_common"},
    {"runtime/media/readers/riff/", "riff"},
    {"runtime/media/readers/mp4/", "mp4"},
    {"runtime/media/readers/iff/", "iff"},
    {"runtime/media/readers/mkv/", "mkv"},
    {"runtime/media/readers/flac/", "flac"},
    {"runtime/media/readers/adts/", "adts"},
    {"runtime/media/readers/mpa/", "mpa"},
    {"runtime/media/readers/ogg/", "ogg"},
    {"runtime/media/readers/tta/", "tta"},
    {"runtime/media/readers/avformat/", "avformat"},
    {"tools/graph/", "tools"},
    {"tests/", "tests"},
    {"bench/", "tests"},
};

// The arrows of the design: each room and the rooms that it uses directly.
const std::map<std::string, std::set<std::string>> kArrows = {
    {"platform", {}},
    {"record", {"platform"}},
    {"streams", {"record", "platform"}},
    {"owners", {"platform"}},
    {"probe", {"streams", "owners", "record", "platform"}},
    {"entry", {"probe", "record", "platform"}},
    {"text", {}},
    {"host", {"text", "platform"}},
    {"com", {"text", "platform"}},
    {"graph", {"com", "platform"}},
    {"readers",
     {"riff", "mp4", "iff", "mkv", "flac", "ogg", "adts", "mpa", "tta", "avformat", "reader_common",
      "graph", "com", "text", "platform"}},
    {"reader_common", {"platform"}},
    {"riff", {"reader_common", "platform"}},
    {"mp4", {"reader_common", "platform"}},
    {"iff", {"reader_common", "platform"}},
    {"mkv", {"reader_common", "platform"}},
    {"flac", {"reader_common", "platform"}},
    {"adts", {"reader_common", "platform"}},
    {"mpa", {"reader_common", "platform"}},
    {"ogg", {"reader_common", "platform"}},
    {"tta", {"reader_common", "platform"}},
    {"avformat", {"reader_common", "platform"}},
    {"tools", {"owners", "streams", "text", "platform"}},
};

// The folders whose code is read; the build's own folders are not.
const std::vector<std::string> kReadFolders = {"platform", "module", "runtime",
                                               "tools",    "tests",  "bench"};

// Returns nothing when no folder matches. The path must be relative to the tree's root and use
// forward slashes, as the keys of kRoomFolders do. Those keys end in a slash, so
// "runtime/textual/a.h" is not taken for a file of "runtime/text/".
std::optional<std::string> RoomOf(const std::string& path) {
  std::optional<std::string> room;
  std::size_t longest = 0;
  for (const auto& [folder, name] : kRoomFolders) {
    // A file in runtime/media/readers/riff/ matches that folder (27 characters) and
    // runtime/media/readers/ (22), and the longer one makes it riff. A file directly in
    // runtime/media/readers/ matches only the shorter and belongs to readers. Since length
    // decides, the order of the map does not matter.
    if (path.starts_with(folder) && folder.size() > longest) {
      room = name;
      longest = folder.size();
    }
  }
  return room;
}

// Whether `from` may include `to`: the same room, or one reached along the arrows. Tests and
// benchmarks may include every room; no room includes them.
bool RoomReaches(const std::string& from, const std::string& to) {
  // These two answers cannot come from the walk below: kArrows has no entry for tests, and a room
  // does not list itself. No set in kArrows names tests either, which is what keeps the other
  // rooms from reaching it.
  if (from == to || from == "tests") return true;
  // Rooms already queued. Without this set, rooms reached by several arrows, such as platform,
  // would be walked again and again, and a cycle in kArrows would never end.
  std::set<std::string> seen;
  std::vector<std::string> open{from};
  while (!open.empty()) {
    const std::string room = open.back();
    open.pop_back();
    const auto arrows = kArrows.find(room);
    // A room without an entry in kArrows leads nowhere, so it does not extend the walk.
    if (arrows == kArrows.end()) continue;
    for (const std::string& next : arrows->second) {
      // Indirect use counts: entry does not list streams, but it lists probe, and probe lists
      // streams, so entry may include a header of streams.
      if (next == to) return true;
      if (seen.insert(next).second) open.push_back(next);
    }
  }
  return false;
}

// Returns why the include breaks the design, or nothing when it follows an arrow.
std::optional<std::string> Violation(const std::string& file, const std::string& included) {
  // A source file outside every known folder is itself a violation, so a new folder fails the test
  // until kRoomFolders names it.
  const std::optional<std::string> from = RoomOf(file);
  if (!from) return file + " belongs to no room";
  // The include is judged as written, as a path from the tree's root. One relative to the
  // including file, such as "filter_walk.h" or "../owners/com_ref.h", starts with no room's folder
  // and is refused, even when the header it means would be allowed.
  const std::optional<std::string> to = RoomOf(included);
  if (!to) return file + " includes \"" + included + "\", which is in no room";
  if (!RoomReaches(*from, *to))
    return file + " (" + *from + ") includes \"" + included + "\" (" + *to +
           "): no arrow leads there";
  return std::nullopt;
}

// One quoted include: the including file relative to the tree's root, and the text between the
// quotes just as it stands.
struct Include {
  std::string file;
  std::string included;
};

// Reads sources as plain lines and does not preprocess them, so includes inside an #ifdef for
// another platform are collected too. A header included twice gives two entries.
std::vector<Include> IncludesOfTree(const std::filesystem::path& root) {
  // Takes only the quoted form, so system headers in angle brackets are left out. Spaces may stand
  // around the #, but anything else before it, such as //, prevents a match. The path is group 1.
  // Being static, the pattern is compiled only once.
  static const std::regex kQuotedInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Include> includes;
  for (const std::string& top : kReadFolders) {
    // The directory iterator throws for a folder that does not exist, so a missing one is skipped
    // here. A wrong root then gives an empty list, which the test's count check catches.
    if (!std::filesystem::exists(root / top)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      // generic_string writes forward slashes on every platform; with Windows backslashes no path
      // would match a room's folder.
      const std::string file = entry.path().lexically_relative(root).generic_string();
      // Sources kept under tests/data/ are passed over, so their includes need not follow the
      // arrows.
      if (file.starts_with("tests/data/")) continue;
      std::ifstream in(entry.path());
      std::smatch match;
      for (std::string line; std::getline(in, line);) {
        // match refers into line, which the next getline overwrites; storing group 1 as a string
        // copies it in time.
        if (std::regex_search(line, match, kQuotedInclude)) includes.push_back({file, match[1]});
      }
    }
  }
  return includes;
}

// Reads the source tree when the test runs, so TARVELO_SOURCE_DIR must still exist on that
// machine.
TEST(IncludeArrows, EveryIncludeOfTheTreeFollowsAnArrow) {
  const std::vector<Include> includes = IncludesOfTree(TARVELO_SOURCE_DIR);
  // With few or no includes found, the loop below would pass without having checked much. ASSERT
  // ends the test here instead.
  ASSERT_GT(includes.size(), 100u) << "the tree's sources were not found";
  for (const Include& include : includes) {
    const std::optional<std::string> violation = Violation(include.file, include.included);
    // EXPECT lets the loop go on, so one run reports every bad include. The message is evaluated
    // only on failure, when violation holds a value, so the dereference never meets an empty
    // optional.
    EXPECT_FALSE(violation.has_value()) << *violation;
  }
}

// One include to judge and the expected answer. Violation looks only at the text of the two paths,
// so neither file has to exist.
struct ArrowCase {
  const char* file;
  const char* included;
  bool allowed;
};

class IncludeArrowsRule : public ::testing::TestWithParam<ArrowCase> {};

// Tests the rule itself on fixed pairs. The test of the tree alone would also pass if RoomReaches
// allowed everything.
TEST_P(IncludeArrowsRule, AllowsExactlyTheDesignsArrows) {
  const ArrowCase& c = GetParam();
  // An include counts as allowed when Violation returns nothing; a missing arrow and a path in no
  // room are both refusals here.
  EXPECT_EQ(!Violation(c.file, c.included).has_value(), c.allowed)
      << c.file << " -> " << c.included;
}

// The refused pairs cover different reasons. streams may not include probe, because arrows lead
// one way only. riff may not include mp4 although readers uses both, since neither lists the
// other. The last case fails because a bare file name lies in no room. A new arrow in kArrows can
// turn a false case true, so change the two together.
INSTANTIATE_TEST_SUITE_P(
    Cases, IncludeArrowsRule,
    ::testing::Values(
        ArrowCase{"module/entry/entry.cpp", "module/probe/probe_driver.h", true},
        ArrowCase{"module/entry/entry.cpp", "module/streams/audio_stream.h", true},
        ArrowCase{"module/probe/filter_walk.cpp", "module/owners/com_ref.h", true},
        ArrowCase{"module/streams/audio_stream.cpp", "module/record/probe_record.h", true},
        ArrowCase{"module/streams/audio_stream.cpp", "platform/media_api.h", true},
        ArrowCase{"runtime/media/readers/render_file.cpp", "runtime/media/com/com_ref.h", true},
        ArrowCase{"tools/graph/graph_report.cpp", "module/owners/wide_path.h", true},
        ArrowCase{"tools/graph/code_names.cpp", "module/streams/wave_format_tags.h", true},
        ArrowCase{"tests/module/probe/walk_test.cpp", "runtime/media/graph/pin.h", true},
        ArrowCase{"module/streams/audio_stream.cpp", "module/probe/failures.h", false},
        ArrowCase{"module/streams/audio_stream.cpp", "runtime/media/graph/filter.h", false},
        ArrowCase{"module/entry/entry.cpp", "runtime/host/host_error.h", false},
        ArrowCase{"module/owners/wide_path.cpp", "runtime/text/utf8.h", false},
        ArrowCase{"module/record/probe_record.h", "module/streams/audio_stream.h", false},
        ArrowCase{"runtime/media/com/bstr.cpp", "module/record/probe_record.h", false},
        ArrowCase{"runtime/media/com/bstr.cpp", "runtime/media/graph/pin.h", false},
        ArrowCase{"runtime/media/graph/filter_graph.cpp", "runtime/media/readers/render_file.h",
                  false},
        ArrowCase{"runtime/media/readers/render_file.cpp", "runtime/media/readers/mp4/mp4_layout.h",
                  true},
        ArrowCase{"runtime/media/readers/riff/wave_layout.cpp",
                  "runtime/media/readers/common/container_layout.h", true},
        ArrowCase{"runtime/media/readers/riff/wave_layout.cpp",
                  "runtime/media/readers/mp4/box_format.h", false},
        ArrowCase{"runtime/media/readers/mp4/movie_box.cpp",
                  "runtime/media/readers/avformat/codec_tags.h", false},
        ArrowCase{"runtime/media/readers/avformat/input_file.cpp",
                  "runtime/media/readers/riff/chunk_format.h", false},
        ArrowCase{"runtime/media/readers/mp4/movie_box.cpp", "runtime/media/graph/pin.h", false},
        ArrowCase{"runtime/media/readers/common/format_block.cpp",
                  "runtime/media/readers/render_file.h", false},
        ArrowCase{"runtime/host/module_loader.cpp", "module/entry/raise.h", false},
        ArrowCase{"runtime/host/module_loader.cpp", "runtime/media/com/com_init.h", false},
        ArrowCase{"tools/graph/graph_report.cpp", "module/probe/filter_walk.h", false},
        ArrowCase{"module/probe/filter_walk.cpp", "tests/support/scripted_platform/media_blocks.h",
                  false},
        ArrowCase{"module/probe/filter_walk.cpp", "filter_walk.h", false}));

}  // namespace
}  // namespace tarvelo::test
