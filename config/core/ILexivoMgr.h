// The string runtime's manager interface as the launcher calls it. The slot order of the virtual
// table is a binary contract with runtimes built elsewhere; the launcher calls slots 0, 1, 4 and 6.
// There is deliberately no virtual destructor: the manager belongs to the runtime.
#pragma once

#include <cstdint>

class IDataStream;

class ILexivoMgr {
 public:
  // Reads the whole database from stream during the call; null on failure. The stream belongs to
  // the caller, is destroyed right after the call and must not be released or kept.
  virtual void* OpenDatabase(IDataStream* stream) = 0;
  virtual void CloseDatabase(void* handle) = 0;
  virtual void Reserved2() = 0;
  virtual void Reserved3() = 0;
  virtual uint32_t GetStringID(void* handle, const char* key) = 0;
  virtual void Reserved5() = 0;
  // A NUL-terminated UTF-16 text, valid at least until the caller has copied it.
  virtual const wchar_t* GetString(void* handle, uint32_t id) = 0;
};

// The runtime's one export (cdecl, undecorated name).
extern "C" typedef ILexivoMgr* (*GetILexivoMgrFunction)(void);
