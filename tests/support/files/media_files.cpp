// Reads the fixture manifest.
#include "tests/support/files/media_files.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace tarvelo::test {
namespace {

constexpr const char* kManifestName = "fixtures.json";

// Returns the manifest's text; throws when the file cannot be read.
std::string ManifestText(const std::filesystem::path& manifest) {
  // Binary mode hands the parser the file's bytes unchanged.
  std::ifstream file(manifest, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The iterators read the buffer directly, so reaching the end leaves the stream good, while a
  // failed open has set its fail bit. An empty file passes here and is rejected by the parser.
  if (!file) throw std::runtime_error(manifest.string() + ": cannot be read");
  return text;
}

// Returns the manifest entry that one fixture's JSON object describes.
ManifestEntry EntryOf(const std::filesystem::path& folder, const nlohmann::ordered_json& fixture) {
  const std::string file = fixture.at("file").get<std::string>();
  // Only "absent" may be left out, and then counts as false; a missing "file" or "answer" throws
  // from at().
  return {folder / file, file, fixture.value("absent", false), fixture.at("answer").dump()};
}

}  // namespace

std::vector<ManifestEntry> ReadFixtureManifest(const std::filesystem::path& folder) {
  const std::filesystem::path manifest = folder / kManifestName;
  try {
    // The ordered type keeps object keys as the manifest writes them, so dump() in EntryOf gives
    // each answer's members in that order.
    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(ManifestText(manifest));
    std::vector<ManifestEntry> entries;
    for (const auto& fixture : parsed.at("fixtures")) entries.push_back(EntryOf(folder, fixture));
    return entries;
  } catch (const nlohmann::json::exception& error) {
    // Parse errors don't name the file, so it is added here. ManifestText's own error is no JSON
    // exception and passes through unchanged.
    throw std::runtime_error(manifest.string() + ": " + error.what());
  }
}

std::vector<MediaFile> FixtureFiles(const std::filesystem::path& folder) {
  std::vector<MediaFile> files;
  for (const ManifestEntry& entry : ReadFixtureManifest(folder))
    if (!entry.absent) files.push_back({entry.path, entry.label});
  // Labels compare by character code: "B.avi" comes before "a.avi".
  std::ranges::sort(files, {}, &MediaFile::label);
  return files;
}

std::vector<MediaFile> GivenFiles(std::span<char* const> paths) {
  std::vector<MediaFile> files;
  for (const char* path : paths) files.push_back({path, path});
  return files;
}

void PrintTo(const MediaFile& file, std::ostream* out) { *out << file.label; }

void PrintTo(const ManifestEntry& entry, std::ostream* out) { *out << entry.label; }

}  // namespace tarvelo::test
