/*
 * Finds LexivoRuntime.dll next to the running executable, keeps its handle in g_runtime and asks
 * its GetILexivoMgr export for the manager.
 */
#include "LexivoBinding.h"

#include <windows.h>

#include <cstdlib>

namespace {

HMODULE g_runtime = nullptr;

HMODULE LoadRuntime() {
  wchar_t module[1024] = {};
  const DWORD length = GetModuleFileNameW(nullptr, module, 1024);
  if (length == 0 || length >= 1024) return nullptr;  // a cut path would name the wrong folder
  wchar_t drive[_MAX_DRIVE], directory[_MAX_DIR], path[_MAX_PATH + 1024];
  // Only drive and folder are kept; the executable's own name is replaced by the runtime's.
  if (_wsplitpath_s(module, drive, _MAX_DRIVE, directory, _MAX_DIR, nullptr, 0, nullptr, 0) != 0) return nullptr;
  if (_wmakepath_s(path, sizeof path / sizeof path[0], drive, directory, L"LexivoRuntime.dll", nullptr) != 0)
    return nullptr;
  return LoadLibraryW(path);
}

}  // namespace

ILexivoMgr* RequestLexivoManager() {
  if (!g_runtime) g_runtime = LoadRuntime();
  if (!g_runtime) return nullptr;
  auto get = reinterpret_cast<GetILexivoMgrFunction>(reinterpret_cast<void*>(GetProcAddress(g_runtime, "GetILexivoMgr")));
  // A missing export gives null.
  return get ? get() : nullptr;
}
