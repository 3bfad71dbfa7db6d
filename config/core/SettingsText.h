// Composing the new settings text and writing it to disk.
#pragma once

#include <string>

#include "SettingsTokens.h"

// The complete new file text: the Options block, the Display block (already 8-bit), then the
// carried-over tokens two at a time as "first" "second" lines. A single token left at the end is
// not written.
std::string ComposeSettingsText(const std::string& optionsBlock, const std::string& displayBlock,
                                const SettingsTokenList& carriedOver);

// The bytes stored on disk: every line feed becomes CR LF, as a text-mode write stores it.
std::string ToDiskLineEnds(const std::string& text);

enum eSettingsWriteResult {
  eSettingsWrite_Ok,
  eSettingsWrite_OpenFailed,   // the new file cannot be created
  eSettingsWrite_WriteFailed,  // the text cannot be written or cannot replace the old file
};

// Replaces path with text (line ends converted) atomically: the text goes to a temporary file
// in the same folder, which then replaces path. On any failure the temporary file is removed
// and the old file is left as it was, so the file is never truncated or empty.
eSettingsWriteResult WriteSettingsFile(const std::string& path, const std::string& text);
