// Rewrites a dialog template in memory so that the dialog is created with another
// window class. Only the class field changes; the items are copied verbatim, each
// realigned to the four-byte boundary the format requires.
#include "Internal.h"

#include <cstring>
#include <cwchar>

namespace {

class TemplateReader {
public:
    explicit TemplateReader(const unsigned char* base) : m_base(base) {}
    size_t Offset() const { return m_offset; }
    void Skip(size_t bytes) { m_offset += bytes; }
    void AlignTo(size_t boundary) { m_offset = (m_offset + boundary - 1) / boundary * boundary; }
    WORD Word() const {
        WORD value;
        memcpy(&value, m_base + m_offset, sizeof(value));
        return value;
    }
    // A field that is empty (0), an ordinal (0xFFFF, id) or a zero-terminated string.
    void SkipNameOrOrdinal() {
        WORD first = Word();
        if (first == 0x0000) {
            Skip(2);
        } else if (first == 0xFFFF) {
            Skip(4);
        } else {
            SkipString();
        }
    }
    void SkipString() {
        while (Word() != 0) Skip(2);
        Skip(2);
    }

private:
    const unsigned char* m_base;
    size_t m_offset = 0;
};

void Append(std::vector<unsigned char>& out, const unsigned char* from, size_t bytes) {
    out.insert(out.end(), from, from + bytes);
}

void PadTo(std::vector<unsigned char>& out, size_t boundary) {
    while (out.size() % boundary) out.push_back(0);
}

}  // namespace

std::vector<unsigned char> FwReplaceDialogClass(const DLGTEMPLATE* source, const wchar_t* className) {
    std::vector<unsigned char> out;
    if (!source || !className || !*className) return out;
    const auto* base = reinterpret_cast<const unsigned char*>(source);
    TemplateReader reader(base);

    WORD version;
    WORD signature;
    memcpy(&version, base, 2);
    memcpy(&signature, base + 2, 2);
    const bool extended = version == 1 && signature == 0xFFFF;

    DWORD style;
    WORD itemCount;
    size_t headerBytes;
    if (extended) {
        // dlgVer, signature, helpID, exStyle, style, cDlgItems, x, y, cx, cy
        memcpy(&style, base + 12, 4);
        memcpy(&itemCount, base + 16, 2);
        headerBytes = 26;
    } else {
        // style, dwExtendedStyle, cdit, x, y, cx, cy
        memcpy(&style, base, 4);
        memcpy(&itemCount, base + 8, 2);
        headerBytes = 18;
    }
    reader.Skip(headerBytes);
    reader.SkipNameOrOrdinal();   // menu
    Append(out, base, reader.Offset());

    size_t classStart = reader.Offset();
    reader.SkipNameOrOrdinal();   // the class being replaced
    (void)classStart;
    const auto* name = reinterpret_cast<const unsigned char*>(className);
    Append(out, name, (wcslen(className) + 1) * sizeof(wchar_t));

    size_t restStart = reader.Offset();
    reader.SkipString();   // title
    if (style & (DS_SETFONT | DS_SHELLFONT)) {
        reader.Skip(extended ? 6 : 2);   // point size (+ weight, italic, charset)
        reader.SkipString();             // face name
    }
    Append(out, base + restStart, reader.Offset() - restStart);

    for (WORD item = 0; item < itemCount; ++item) {
        reader.AlignTo(4);
        PadTo(out, 4);
        size_t itemStart = reader.Offset();
        reader.Skip(extended ? 24 : 18);   // fixed part of the item
        reader.SkipNameOrOrdinal();        // class
        reader.SkipNameOrOrdinal();        // title
        WORD extraBytes = reader.Word();
        reader.Skip(2 + extraBytes);
        Append(out, base + itemStart, reader.Offset() - itemStart);
    }
    return out;
}
