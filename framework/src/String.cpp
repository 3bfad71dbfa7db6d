/*
 * Implements CString on a std::wstring member. Null pointers passed in count as empty text, and
 * indexes and counts are clamped into the string rather than rejected, so out-of-range calls give
 * empty or shortened results. ANSI text converts through the active code page, formatting uses the
 * CRT's wide printf family, and GetBuffer/ReleaseBuffer let Win32 calls write straight into the
 * storage.
 */
#include "framework/String.h"

#include <windows.h>

#include <cwchar>
#include <vector>

CString::CString(const wchar_t* text) {
    if (text) m_text = text;
}

CString::CString(const wchar_t* text, int length) {
    if (text && length > 0) m_text.assign(text, static_cast<size_t>(length));
}

CString::CString(wchar_t ch, int repeat) {
    // A repeat count of zero or less gives an empty string.
    if (repeat > 0) m_text.assign(static_cast<size_t>(repeat), ch);
}

CString::CString(const char* ansiText) : CString(FromAnsi(ansiText)) {}

CString& CString::operator=(const wchar_t* text) {
    if (text) {
        m_text = text;
    } else {
        m_text.clear();
    }
    return *this;
}

CString CString::FromAnsi(const char* text, int length) {
    CString result;
    if (!text) return result;
    // A negative length means zero-terminated text, measured with strlen.
    if (length < 0) length = static_cast<int>(strlen(text));
    if (length == 0) return result;
    // Two passes: the first asks for the wide length, the second converts into a string of exactly
    // that size. For example, "abc" needs 3 wide characters.
    int wide = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    if (wide <= 0) return result;
    result.m_text.resize(static_cast<size_t>(wide));
    MultiByteToWideChar(CP_ACP, 0, text, length, &result.m_text[0], wide);
    return result;
}

std::string CString::ToAnsi() const {
    std::string result;
    if (m_text.empty()) return result;
    int length = static_cast<int>(m_text.size());
    // The explicit length keeps the terminator out of the count, so the result holds no trailing
    // zero.
    int bytes = WideCharToMultiByte(CP_ACP, 0, m_text.data(), length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return result;
    result.resize(static_cast<size_t>(bytes));
    WideCharToMultiByte(CP_ACP, 0, m_text.data(), length, &result[0], bytes, nullptr, nullptr);
    return result;
}

wchar_t CString::GetAt(int index) const {
    // Out-of-range reads return 0; SetAt ignores out-of-range writes.
    if (index < 0 || index >= GetLength()) return 0;
    return m_text[static_cast<size_t>(index)];
}

void CString::SetAt(int index, wchar_t ch) {
    if (index < 0 || index >= GetLength()) return;
    m_text[static_cast<size_t>(index)] = ch;
}

bool CString::FormatV(const wchar_t* format, va_list args) {
    // Cleared first, so every failure leaves the string empty.
    m_text.clear();
    if (!format) return false;
    va_list counting;
    // The counting pass consumes its argument list, so it runs on a copy and the original stays
    // intact for the write.
    va_copy(counting, args);
    int length = _vscwprintf(format, counting);
    va_end(counting);
    if (length < 0) return false;
    // One extra slot for the terminator that _vsnwprintf writes.
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
    int written = _vsnwprintf(buffer.data(), buffer.size(), format, args);
    if (written < 0) return false;
    m_text.assign(buffer.data(), static_cast<size_t>(written));
    return true;
}

bool CString::Format(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    bool ok = FormatV(format, args);
    va_end(args);
    return ok;
}

bool CString::AppendFormat(const wchar_t* format, ...) {
    CString tail;
    va_list args;
    va_start(args, format);
    // Formatting into a separate string leaves this one unchanged on failure.
    bool ok = tail.FormatV(format, args);
    va_end(args);
    if (ok) m_text += tail.m_text;
    return ok;
}

int CString::Replace(const wchar_t* from, const wchar_t* to) {
    // An empty pattern would match at every position, so nothing is replaced.
    if (!from || !*from) return 0;
    const std::wstring needle(from);
    const std::wstring replacement(to ? to : L"");
    int count = 0;
    std::wstring result;
    size_t start = 0;
    // Scans left to right without overlap, resuming after each match. Example: in "aaa", replacing
    // "aa" with "b" gives "ba" and a count of 1.
    for (size_t found = m_text.find(needle); found != std::wstring::npos; found = m_text.find(needle, start)) {
        result.append(m_text, start, found - start);
        result += replacement;
        start = found + needle.size();
        ++count;
    }
    // Nothing found: the text stays untouched.
    if (count == 0) return 0;
    result.append(m_text, start, std::wstring::npos);
    m_text.swap(result);
    return count;
}

int CString::Replace(wchar_t from, wchar_t to) {
    int count = 0;
    for (wchar_t& ch : m_text) {
        if (ch == from) {
            ch = to;
            ++count;
        }
    }
    return count;
}

int CString::Remove(wchar_t ch) {
    size_t before = m_text.size();
    std::wstring kept;
    for (wchar_t c : m_text) {
        if (c != ch) kept += c;
    }
    m_text.swap(kept);
    // Returns how many were removed; for example, removing 'l' from "hello" gives "heo" and 2.
    return static_cast<int>(before - m_text.size());
}

int CString::Insert(int index, const wchar_t* text) {
    if (index < 0) index = 0;
    // The index is clamped, so -3 inserts at the front and any index past the end appends. Returns
    // the new length.
    if (index > GetLength()) index = GetLength();
    if (text) m_text.insert(static_cast<size_t>(index), text);
    return GetLength();
}

int CString::Delete(int index, int count) {
    if (index < 0) index = 0;
    // erase stops at the end of the string, so a count reaching past it deletes the rest.
    if (count > 0 && index < GetLength()) m_text.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

CString& CString::MakeUpper() {
    // Maps the exact stored length, embedded zeros included.
    if (!m_text.empty()) CharUpperBuffW(&m_text[0], static_cast<DWORD>(m_text.size()));
    return *this;
}

CString& CString::MakeLower() {
    if (!m_text.empty()) CharLowerBuffW(&m_text[0], static_cast<DWORD>(m_text.size()));
    return *this;
}

// Space, plus the control characters from tab to carriage return: tab, line feed, vertical tab,
// form feed and carriage return.
static bool IsSpace(wchar_t ch) { return ch == L' ' || (ch >= L'\t' && ch <= L'\r'); }

CString& CString::TrimLeft() {
    size_t first = 0;
    while (first < m_text.size() && IsSpace(m_text[first])) ++first;
    m_text.erase(0, first);
    return *this;
}

CString& CString::TrimRight() {
    size_t end = m_text.size();
    while (end > 0 && IsSpace(m_text[end - 1])) --end;
    m_text.erase(end);
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

int CString::Compare(const wchar_t* other) const {
    int r = m_text.compare(other ? other : L"");
    // Results are reduced to -1, 0 or 1; a null argument compares as empty.
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// lstrcmpiW compares by the user's locale and stops at the first zero character.
int CString::CompareNoCase(const wchar_t* other) const { return lstrcmpiW(m_text.c_str(), other ? other : L""); }

int CString::Find(wchar_t ch, int start) const {
    if (start < 0) start = 0;
    size_t found = m_text.find(ch, static_cast<size_t>(start));
    return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

int CString::Find(const wchar_t* text, int start) const {
    // A start past the end gives -1; a start equal to the length can still match an empty pattern.
    if (!text || start < 0 || start > GetLength()) return -1;
    size_t found = m_text.find(text, static_cast<size_t>(start));
    return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

int CString::ReverseFind(wchar_t ch) const {
    size_t found = m_text.rfind(ch);
    return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

CString CString::Left(int count) const {
    if (count <= 0) return CString();
    return CString(m_text.c_str(), count < GetLength() ? count : GetLength());
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
    if (first < 0) first = 0;
    if (first >= GetLength() || count <= 0) return CString();
    // Clamps the count to what is left: "hello".Mid(3, 10) gives "lo".
    if (count > GetLength() - first) count = GetLength() - first;
    return CString(m_text.c_str() + first, count);
}

CString CString::Right(int count) const {
    if (count <= 0) return CString();
    if (count > GetLength()) count = GetLength();
    return CString(m_text.c_str() + GetLength() - count, count);
}

wchar_t* CString::GetBuffer(int minLength) {
    // Grows with zeros and never shrinks. The caller may write minLength characters, plus the
    // terminator that std::wstring keeps after them.
    if (minLength > GetLength()) m_text.resize(static_cast<size_t>(minLength), L'\0');
    return &m_text[0];
}

wchar_t* CString::GetBufferSetLength(int length) {
    m_text.resize(static_cast<size_t>(length < 0 ? 0 : length), L'\0');
    return &m_text[0];
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) {
        // -1 cuts at the first zero, where the writer's text ended. A length beyond the current
        // size is ignored.
        m_text.resize(wcsnlen(m_text.c_str(), m_text.size()));
    } else if (static_cast<size_t>(newLength) <= m_text.size()) {
        m_text.resize(static_cast<size_t>(newLength));
    }
}

CString& CString::operator+=(const CString& other) {
    m_text += other.m_text;
    return *this;
}

CString& CString::operator+=(const wchar_t* text) {
    if (text) m_text += text;
    return *this;
}

CString& CString::operator+=(wchar_t ch) {
    m_text += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, const wchar_t* b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(const wchar_t* a, const CString& b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, wchar_t b) {
    CString result(a);
    result += b;
    return result;
}
