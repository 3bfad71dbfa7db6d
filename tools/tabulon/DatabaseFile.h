// A database the tool loaded from files, unloaded when the object goes.
#pragma once

#include <string>

#include "Tabulon.h"

namespace tabulon::tool {

class CDatabaseFile {
 public:
  CDatabaseFile() : m_mgr(GetIDatabaseMgr()) {}
  ~CDatabaseFile();
  CDatabaseFile(const CDatabaseFile&) = delete;
  CDatabaseFile& operator=(const CDatabaseFile&) = delete;

  // Loads a packed file; false with a one-line reason when it cannot be read or loaded.
  bool LoadPacked(const std::string& path, std::string& reason);
  // Loads an unpacked text + schema pair; false with a one-line reason.
  bool LoadUnpacked(const std::string& textPath, const std::string& schemaPath, std::string& reason);

  IDatabaseMgr* Mgr() const { return m_mgr; }
  DatabaseNode* Database() const { return m_database; }
  // The packed file's bytes (after LoadPacked).
  const std::string& Bytes() const { return m_bytes; }
  // True when the last load failed because a file could not be read at all.
  bool ReadFailed() const { return m_readFailed; }

 private:
  IDatabaseMgr* m_mgr;
  DatabaseNode* m_database = nullptr;
  std::string m_bytes;
  bool m_readFailed = false;
};

}  // namespace tabulon::tool
