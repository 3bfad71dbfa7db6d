/*
 * Turns database values into the text the tool prints, and splits attribute paths. FormatValue
 * asks the manager for an attribute's type and then reads the indexed value with that type's
 * getter. Each getter is given a fallback: false, 0, an empty string, zero vectors or null. The
 * helpers in the anonymous namespace format floats, escape quoted strings and convert UTF-16 wide
 * strings to UTF-8. RecordPath names a record as its owning category plus its own name, and link
 * values use it.
 */
#include "ValueFormat.h"

#include <cstdio>

namespace tabulon::tool {
namespace {

std::string Number(float value) {
  char text[48];
  // Nine significant digits are enough to round-trip any float, so 0.1f prints as 0.100000001.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

std::string Quoted(const char* text) {
  std::string out = "\"";
  // The bytes are walked as unsigned so that bytes of 0x80 and above, such as UTF-8 sequences,
  // pass through unchanged.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    switch (*p) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Other control bytes and DEL become two-digit hex escapes; for example, byte 0x01 becomes
        // \x01.
        if (*p < 0x20 || *p == 0x7F) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\x%02X", *p);
          out += escape;
        } else {
          out += static_cast<char>(*p);
        }
    }
  }
  return out + "\"";
}

// Chooses 1 to 4 bytes by code point range; for example, U+00E9 gives 0xC3 0xA9.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Utf8(const char16_t* text) {
  std::string out;
  for (const char16_t* p = text; *p; ++p) {
    char32_t c = *p;
    // A high surrogate followed by a low one is combined; for example, D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600. If p[1] is the terminator, it fails the low-surrogate test.
    if (c >= 0xD800 && c < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
      ++p;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;  // a lone surrogate
    }
    AppendUtf8(c, out);
  }
  return out;
}

}  // namespace

std::string TypeName(uint32_t type) {
  static const char* const names[] = {"Bool",    "Float",   "Int32",   "String",     "WideString",
                                      "Vector2", "Vector3", "Vector4", "RecordLink", "Empty"};
  // Codes 1 to 10 index names[type - 1]; 0 or 11 give "Type0" or "Type11".
  if (type >= 1 && type <= 10) return names[type - 1];
  return "Type" + std::to_string(type);
}

std::string RecordPath(IDatabaseMgr* mgr, RecordNode* record) {
  return std::string(mgr->CategoryName(mgr->RecordOwner(record))) + "/" + mgr->RecordName(record);
}

std::string FormatValue(IDatabaseMgr* mgr, AttributeNode* attribute, uint32_t index, bool quoteStrings) {
  switch (mgr->AttributeType(attribute)) {
    case eDatabaseValueType_Bool: return mgr->ValueBool(attribute, index, false) ? "true" : "false";
    case eDatabaseValueType_Float: return Number(mgr->ValueFloat(attribute, index, 0));
    case eDatabaseValueType_Int32: return std::to_string(mgr->ValueInt32(attribute, index, 0));
    case eDatabaseValueType_String: {
      const char* text = mgr->ValueString(attribute, index, "");
      return quoteStrings ? Quoted(text) : text;
    }
    case eDatabaseValueType_WideString: {
      const std::string text = Utf8(mgr->ValueWideString(attribute, index, u""));
      return quoteStrings ? Quoted(text.c_str()) : text;
    }
    case eDatabaseValueType_Vector2: {
      const Vector2 v = mgr->ValueVector2(attribute, index, Vector2{0, 0});
      return Number(v.x) + ", " + Number(v.y);
    }
    case eDatabaseValueType_Vector3: {
      const Vector3 v = mgr->ValueVector3(attribute, index, Vector3{0, 0, 0});
      return Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z);
    }
    case eDatabaseValueType_Vector4: {
      const Vector4 v = mgr->ValueVector4(attribute, index, Vector4{0, 0, 0, 0});
      return Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + ", " + Number(v.w);
    }
    case eDatabaseValueType_RecordLink: {
      RecordNode* target = mgr->ValueRecord(attribute, index, nullptr);
      return target ? RecordPath(mgr, target) : "null";
    }
    // Covers Empty and any type code not listed above.
    default: return "(empty)";
  }
}

bool SplitAttributePath(const std::string& path, std::string& category, std::string& record, std::string& attribute) {
  const size_t last = path.rfind('/');
  // A leading-only "/" is rejected here because last - 1 would wrap around.
  if (last == std::string::npos || last == 0) return false;
  const size_t middle = path.rfind('/', last - 1);
  if (middle == std::string::npos) return false;
  // For "a/b/c/d" this gives category "a/b", record "c" and attribute "d". The fields may come out
  // empty: "a//" gives record "" and attribute "".
  category = path.substr(0, middle);
  record = path.substr(middle + 1, last - middle - 1);
  attribute = path.substr(last + 1);
  return true;
}

}  // namespace tabulon::tool
