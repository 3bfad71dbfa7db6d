/*
 * Loads a database through the library's manager, from a packed file or from a text and schema
 * pair, and keeps the handle until the object is destroyed. Each load reads whole files into
 * memory and hands them to the library through MemoryInStream. On failure it fills a one-line
 * reason: DiagnosePackedFile explains packed files and DiagnoseUnpacked explains unpacked pairs.
 */
#include "DatabaseFile.h"

#include <cstring>

#include "FileStreams.h"
#include "PackedFileCheck.h"

namespace tabulon::tool {
namespace {

constexpr size_t kLongestLine = 1023;

// Why an unpacked pair that does not load was rejected.
std::string DiagnoseUnpacked(const std::string& text, const std::string& schema) {
  // Schema records are walked first. Each is a 4-byte length, that many bytes, then 13 more, so a
  // length of 5 at byte 0 moves on to byte 22, and a record that runs past the end is reported.
  size_t position = 0;
  while (position < schema.size()) {
    uint32_t length = 0;
    if (schema.size() - position < 4) return "the schema ends inside a record at byte " + std::to_string(position);
    std::memcpy(&length, schema.data() + position, 4);
    // The comparison is done in 64 bits so that a length near UINT32_MAX plus 13 cannot wrap.
    if (schema.size() - position - 4 < static_cast<uint64_t>(length) + 13) {
      return "the schema ends inside a record at byte " + std::to_string(position);
    }
    position += 4 + static_cast<size_t>(length) + 13;
  }
  size_t line = 1, start = 0;
  // The loop runs up to i == size so the last line is checked even without a trailing newline, and
  // a NUL ends a line just as '\n' does.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\n' && text[i] != '\0') continue;
    size_t end = i;
    if (end > start && text[end - 1] == '\r') --end;
    // A trailing '\r' and any leading ';' characters are not counted, so ";;abc\r" measures 3.
    size_t first = start;
    while (first < end && text[first] == ';') ++first;
    if (end - first > kLongestLine) {
      return "line " + std::to_string(line) + " of the text is longer than " + std::to_string(kLongestLine) +
             " characters";
    }
    ++line;
    start = i + 1;
  }
  // Neither check found anything, so the failure is put down to the library.
  return "the library could not load it (out of memory?)";
}

std::string UniqueName(const std::string& path) {
  // The counter gives each load a distinct name even for the same path: the first load of a.tab is
  // "tabulon 1 a.tab" and the second is "tabulon 2 a.tab".
  static unsigned loads = 0;
  return "tabulon " + std::to_string(++loads) + " " + path;
}

}  // namespace

CDatabaseFile::~CDatabaseFile() {
  // Only a successful load leaves a handle to unload.
  if (m_database != nullptr) m_mgr->UnloadDatabase(m_database);
}

bool CDatabaseFile::LoadPacked(const std::string& path, std::string& reason) {
  if (m_mgr == nullptr) {
    reason = "the database library is not available";
    return false;
  }
  // The bytes are kept in m_bytes rather than a local, so Bytes() still shows them after the call,
  // including when loading failed.
  if (!ReadFileBytes(path, m_bytes)) {
    reason = "cannot read " + path;
    m_readFailed = true;
    return false;
  }
  MemoryInStream stream(m_bytes);
  m_database = m_mgr->LoadDatabase(UniqueName(path).c_str(), &stream);
  if (m_database == nullptr) {
    reason = DiagnosePackedFile(m_bytes);
    // DiagnosePackedFile returns "" when its structure checks pass, so a reason is still supplied.
    if (reason.empty()) reason = "the library could not load it (out of memory?)";
    return false;
  }
  return true;
}

bool CDatabaseFile::LoadUnpacked(const std::string& textPath, const std::string& schemaPath, std::string& reason) {
  if (m_mgr == nullptr) {
    reason = "the database library is not available";
    return false;
  }
  std::string text, schema;
  // Each pair binds a path to the string it fills, and the first unreadable file stops the load
  // and sets m_readFailed.
  for (const auto& [path, bytes] : {std::pair<const std::string&, std::string&>{textPath, text}, {schemaPath, schema}}) {
    if (!ReadFileBytes(path, bytes)) {
      reason = "cannot read " + path;
      m_readFailed = true;
      return false;
    }
  }
  MemoryInStream textStream(text), schemaStream(schema);
  m_database = m_mgr->LoadUnpackedDatabase(&textStream, &schemaStream);
  if (m_database == nullptr) {
    reason = DiagnoseUnpacked(text, schema);
    return false;
  }
  return true;
}

}  // namespace tabulon::tool
