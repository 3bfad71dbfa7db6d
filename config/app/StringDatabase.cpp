/*
 * Wraps the outside string runtime: one database handle opened from a file and looked up by key,
 * plus a holder that copies each looked-up text so it outlives later runtime calls. Every method
 * asks RequestLexivoManager for the manager again.
 */
#include "StringDatabase.h"

#include <cwchar>
#include <new>

#include "CFileInStream.h"
#include "LexivoBinding.h"

CStringDatabase::CStringDatabase(const char* fileName) {
  ILexivoMgr* manager = RequestLexivoManager();
  if (!manager) return;
  // The stream lives only for the call: the runtime reads everything it needs while opening.
  CFileInStream stream;
  // A stream that fails to open leaves m_handle null, so later lookups give the fallback text.
  if (stream.Open(fileName)) m_handle = manager->OpenDatabase(&stream);
}

CStringDatabase::~CStringDatabase() {
  ILexivoMgr* manager = RequestLexivoManager();
  if (manager && m_handle) manager->CloseDatabase(m_handle);
}

const wchar_t* CStringDatabase::LookupText(const char* key) const {
  ILexivoMgr* manager = RequestLexivoManager();
  if (!manager) return L"[Manager Invalid]";
  if (!m_handle) return L"[Database Invalid]";
  return manager->GetString(m_handle, manager->GetStringID(m_handle, key));
}

CTextHolder::CTextHolder(const wchar_t* text) { Assign(text); }

CTextHolder::CTextHolder(const CStringDatabase* database, const char* key) {
  Assign(database ? database->LookupText(key) : L"[Database Invalid]");
}

void CTextHolder::Assign(const wchar_t* text) {
  if (!text) return;
  const size_t length = std::wcslen(text);
  wchar_t* target = m_inline;
  // The inline buffer holds up to 127 characters plus the terminator, so a text of 128 characters
  // goes to the heap.
  if (length >= kInlineLength) {
    m_heap = new (std::nothrow) wchar_t[length + 1];
    // A failed allocation leaves m_text null, the same as a null text.
    if (!m_heap) return;
    target = m_heap;
  }
  std::wmemcpy(target, text, length + 1);
  m_text = target;
}

void CTextHolder::Release() {
  delete[] m_heap;
  m_heap = nullptr;
  m_text = nullptr;
}
