/*
 * Builds the text of a settings file and stores it. ComposeSettingsText joins the two blocks and
 * the carried-over token pairs. WriteSettingsFile converts line feeds to CR LF, writes the bytes
 * to path plus ".new", and only then moves that file over path.
 */
#include "SettingsText.h"

#include <cstdio>

#include "OutputFileStream.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

std::string QuotedPair(const std::string& key, const std::string& value) {
  return "\"" + key + "\" \"" + value + "\"\n";
}

bool ReplaceFile(const std::string& from, const std::string& to) {
#ifdef _WIN32
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
#else
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

void RemoveFile(const std::string& path) {
#ifdef _WIN32
  DeleteFileA(path.c_str());
#else
  std::remove(path.c_str());
#endif
}

}  // namespace

std::string ComposeSettingsText(const std::string& optionsBlock, const std::string& displayBlock,
                                const SettingsTokenList& carriedOver) {
  std::string text = optionsBlock + displayBlock;
  // An odd count leaves the last token unpaired: with five tokens i takes 0 and 2, writing four,
  // and the fifth fails i + 1 < size.
  for (size_t i = 0; i + 1 < carriedOver.size(); i += 2) text += QuotedPair(carriedOver[i], carriedOver[i + 1]);
  return text;
}

std::string ToDiskLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    // The CR goes before each LF, and a CR already in the text is copied as it is, so "\r\n"
    // becomes "\r\r\n".
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

eSettingsWriteResult WriteSettingsFile(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".new";
  const std::string bytes = ToDiskLineEnds(text);
  OutputFileStream file;
  if (!file.Open(temporary.c_str(), false)) return eSettingsWrite_OpenFailed;
  bool written = bytes.empty() || file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  // Close runs even after a failed write, so the handle is released before the temporary file is
  // moved or removed.
  written = file.Close() && written;
  if (!written || !ReplaceFile(temporary, path)) {
    RemoveFile(temporary);
    return eSettingsWrite_WriteFailed;
  }
  return eSettingsWrite_Ok;
}
