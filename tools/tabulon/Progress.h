// Progress of a long walk on standard error, for a person watching a terminal: one line
// rewritten in place, shown only for large jobs.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace tabulon::tool {

class CProgress {
 public:
  static constexpr uint64_t kLargeJob = 100000;

  CProgress(std::ostream& err, bool enabled, const char* label, uint64_t total)
      : m_err(err), m_enabled(enabled && total >= kLargeJob), m_label(label), m_total(total) {}
  ~CProgress() {
    if (m_shown) m_err << "\r" << m_label << ": done" << std::string(12, ' ') << "\n";
  }

  void Step() {
    ++m_done;
    if (!m_enabled) return;
    const uint64_t percent = m_done * 100 / m_total;
    if (percent == m_lastPercent) return;
    m_lastPercent = percent;
    m_shown = true;
    m_err << "\r" << m_label << ": " << percent << "%" << std::flush;
  }

 private:
  std::ostream& m_err;
  bool m_enabled;
  const char* m_label;
  uint64_t m_total;
  uint64_t m_done = 0;
  uint64_t m_lastPercent = UINT64_MAX;
  bool m_shown = false;
};

}  // namespace tabulon::tool
