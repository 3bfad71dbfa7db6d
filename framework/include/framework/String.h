// CString: a UTF-16 string value. Narrow text converts through the system ANSI code page.
#pragma once

#include "framework/Export.h"

#include <cstdarg>
#include <string>

class FW_API CString {
public:
    CString() = default;
    CString(const wchar_t* text);                 // null gives an empty string
    CString(const wchar_t* text, int length);     // the first `length` characters
    CString(wchar_t ch, int repeat = 1);
    explicit CString(const char* ansiText);       // converted from the ANSI code page
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const wchar_t* text);
    ~CString() = default;

    // Conversion to and from 8-bit text in the system ANSI code page. Unrepresentable
    // characters become the code page's default character.
    static CString FromAnsi(const char* text, int length = -1);
    std::string ToAnsi() const;

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    const wchar_t* GetString() const { return m_text.c_str(); }
    operator const wchar_t*() const { return m_text.c_str(); }
    const std::wstring& Str() const { return m_text; }

    // Out-of-range indexes read as 0 and are ignored on write.
    wchar_t GetAt(int index) const;
    wchar_t operator[](int index) const { return GetAt(index); }
    void SetAt(int index, wchar_t ch);

    // printf-style formatting with the platform's wide conventions: %s and %c take wide
    // arguments, %hs and %hc narrow ones. Returns false (string emptied) on a bad format.
    bool Format(const wchar_t* format, ...);
    bool FormatV(const wchar_t* format, va_list args);
    bool AppendFormat(const wchar_t* format, ...);

    // Replaces every non-overlapping occurrence, scanning left to right; returns the count.
    // An empty or null `from` replaces nothing.
    int Replace(const wchar_t* from, const wchar_t* to);
    int Replace(wchar_t from, wchar_t to);
    int Remove(wchar_t ch);
    int Insert(int index, const wchar_t* text);
    int Delete(int index, int count = 1);

    CString& MakeUpper();   // locale-aware (CharUpperBuffW)
    CString& MakeLower();
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();

    // Ordinal comparison of UTF-16 units; <0, 0, >0. Null compares as empty.
    int Compare(const wchar_t* other) const;
    // Case-insensitive comparison (lstrcmpiW).
    int CompareNoCase(const wchar_t* other) const;

    // Index of the first match at or after `start`, or -1.
    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* text, int start = 0) const;
    int ReverseFind(wchar_t ch) const;

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    // Direct buffer access: the buffer holds at least `minLength` characters plus a
    // terminator. ReleaseBuffer(-1) takes the length up to the first zero.
    wchar_t* GetBuffer(int minLength = 0);
    wchar_t* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    CString& operator+=(const CString& other);
    CString& operator+=(const wchar_t* text);
    CString& operator+=(wchar_t ch);

    friend FW_API CString operator+(const CString& a, const CString& b);
    friend FW_API CString operator+(const CString& a, const wchar_t* b);
    friend FW_API CString operator+(const wchar_t* a, const CString& b);
    friend FW_API CString operator+(const CString& a, wchar_t b);

    bool operator==(const CString& other) const { return m_text == other.m_text; }
    bool operator!=(const CString& other) const { return m_text != other.m_text; }
    bool operator==(const wchar_t* other) const { return Compare(other) == 0; }
    bool operator!=(const wchar_t* other) const { return Compare(other) != 0; }
    bool operator<(const CString& other) const { return m_text < other.m_text; }

private:
    std::wstring m_text;
};
