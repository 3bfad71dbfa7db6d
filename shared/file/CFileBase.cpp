/*
 * Holds one handle, where kInvalidFileHandle means closed. It opens files by turning an open mode
 * into an access and a disposition for the active file-system table. Close can be repeated without
 * harm.
 */
#include "CFileBase.h"

using namespace vorn;

CFileBase::~CFileBase() { Close(); }

bool CFileBase::OpenByMode(const char* name, int mode) {
  // Closing first means a second open never leaves the earlier handle held.
  Close();
  eFileAccess access;
  eFileDisposition disposition;
  switch (mode) {
    case eOpenMode_Read:
      access = eFileAccess_Read;
      disposition = eFileDisposition_OpenExisting;
      break;
    case eOpenMode_WriteTruncate:
      access = eFileAccess_Write;
      disposition = eFileDisposition_CreateAlways;
      break;
    case eOpenMode_WriteKeep:
      access = eFileAccess_Write;
      disposition = eFileDisposition_OpenAlways;
      break;
    default:
      return false;
  }
  m_handle = ActiveFileSystem().Create(name, access, disposition);
  return m_handle != kInvalidFileHandle;
}

bool CFileBase::IsOpen(bool& flag) const {
  flag = m_handle != kInvalidFileHandle;
  return true;
}

bool CFileBase::GetLength(int64_t& length) const {
  if (m_handle == kInvalidFileHandle) return false;
  return ActiveFileSystem().GetSize(m_handle, &length);
}

bool CFileBase::Close() {
  if (m_handle == kInvalidFileHandle) return true;
  bool closed = ActiveFileSystem().Close(m_handle);
  // The handle becomes invalid even when closing fails, so a later Close returns true and never
  // retries.
  m_handle = kInvalidFileHandle;
  return closed;
}
