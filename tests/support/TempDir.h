// A fresh folder for one test's files, removed with everything in it when the object goes.
#pragma once

#include <string>

namespace vorn::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return m_path; }
  // path + separator + name
  std::string File(const std::string& name) const;

 private:
  std::string m_path;
};

// Whole-file helpers on narrow paths, independent of the code under test.
bool WriteWholeFile(const std::string& path, const std::string& bytes);
bool ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace vorn::test
