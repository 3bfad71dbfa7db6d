// The launcher's localized texts: one string database opened through the outside runtime, and
// the caller-owned copy every window makes of a looked-up text.
#pragma once

#include <cstddef>

class CStringDatabase {
 public:
  // Opens the database file (a name relative to the current directory). Failures leave the
  // database closed; lookups then return a fallback text.
  explicit CStringDatabase(const char* fileName);
  ~CStringDatabase();
  CStringDatabase(const CStringDatabase&) = delete;
  CStringDatabase& operator=(const CStringDatabase&) = delete;

  // The runtime's text for key, "[Manager Invalid]" without a runtime or "[Database Invalid]"
  // without a database. Copy it (CTextHolder) before the next call into the runtime.
  const wchar_t* LookupText(const char* key) const;
  bool IsOpen() const { return m_handle != nullptr; }

 private:
  void* m_handle = nullptr;
};

// A copy of a looked-up text: short texts inline, longer ones on the heap. Null stays null.
class CTextHolder {
 public:
  explicit CTextHolder(const wchar_t* text);
  CTextHolder(const CStringDatabase* database, const char* key);
  ~CTextHolder() { Release(); }
  CTextHolder(const CTextHolder&) = delete;
  CTextHolder& operator=(const CTextHolder&) = delete;

  const wchar_t* Text() const { return m_text; }
  void Release();

 private:
  void Assign(const wchar_t* text);

  static constexpr size_t kInlineLength = 128;
  wchar_t m_inline[kInlineLength];
  wchar_t* m_heap = nullptr;
  const wchar_t* m_text = nullptr;
};
