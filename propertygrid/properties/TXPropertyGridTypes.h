// Numbers shared by the grid, its property types and its hosts: property types, mouse results,
// cell words, check-box states and the window messages. All values are part of the exported
// interface and never change.
#pragma once

#include <windows.h>

enum eTXPropertyGridType {
  eTXPropertyGridType_Text = 0,          // CString
  eTXPropertyGridType_Integer = 1,       // signed 32-bit integer
  eTXPropertyGridType_Float = 2,         // 32-bit float
  eTXPropertyGridType_File = 3,          // CString
  eTXPropertyGridType_Enum = 4,          // CString
  eTXPropertyGridType_Vector3 = 5,       // float[3]
  eTXPropertyGridType_Vector4 = 6,       // float[4]
  eTXPropertyGridType_ColorVector4 = 7,  // float[4]: red, green, blue, alpha in 0..1
};

// What a property's mouse handler asks the grid to do next.
enum eReturnEvent {
  eReturnEvent_None = 0,
  eReturnEvent_Toggle = 1,      // expand or collapse the category row (ignored for properties)
  eReturnEvent_Handled = 2,     // the property consumed the event
  eReturnEvent_Deactivate = 3,  // close the in-place editor, then let the list handle the event
};

// Cell word: bits 0-27 are flags, bits 28-31 the check-box state (0 = no check box).
constexpr unsigned TXPG_CELL_ENABLED = 0x00000001u;
constexpr unsigned TXPG_CELL_FLAGS_MASK = 0x0FFFFFFFu;
constexpr unsigned TXPG_CHECK_MASK = 0xF0000000u;
constexpr unsigned TXPG_CHECK_SHIFT = 28;

// Check-box states: the themed check-box state numbers 1-12 shifted left by 28.
constexpr unsigned TXPG_CHECK_UNCHECKED = 0x10000000u;
constexpr unsigned TXPG_CHECK_UNCHECKEDHOT = 0x20000000u;
constexpr unsigned TXPG_CHECK_UNCHECKEDPRESSED = 0x30000000u;
constexpr unsigned TXPG_CHECK_UNCHECKEDDISABLED = 0x40000000u;
constexpr unsigned TXPG_CHECK_CHECKED = 0x50000000u;
constexpr unsigned TXPG_CHECK_CHECKEDHOT = 0x60000000u;
constexpr unsigned TXPG_CHECK_CHECKEDPRESSED = 0x70000000u;
constexpr unsigned TXPG_CHECK_CHECKEDDISABLED = 0x80000000u;
constexpr unsigned TXPG_CHECK_MIXED = 0x90000000u;
constexpr unsigned TXPG_CHECK_MIXEDHOT = 0xA0000000u;
constexpr unsigned TXPG_CHECK_MIXEDPRESSED = 0xB0000000u;
constexpr unsigned TXPG_CHECK_MIXEDDISABLED = 0xC0000000u;

// Window messages. wParam of the change and check messages is (property id << 16) | column.
constexpr UINT TXPG_PROPERTYCHANGE = WM_USER + 0x190;      // 0x0590
constexpr UINT TXPG_PROPERTYCHECK = WM_USER + 0x191;       // 0x0591
constexpr UINT TXPG_PROPERTYEXECUTE = WM_USER + 0x192;     // 0x0592, File editor -> grid's parent
constexpr UINT TXPG_REQUESTREPAINT = WM_USER + 0x64;       // 0x0464, posted to itself; wParam = erase
constexpr UINT TXPG_NAVIGATETOBLANK = WM_USER + 0x65;      // 0x0465, posted to itself
constexpr UINT TXPG_PROPERTYDEACTIVATE = WM_USER + 0xC8;   // 0x04C8, value dialog -> grid

// The standard edit command ids routed to the grid.
constexpr UINT TXPG_ID_EDIT_COPY = 0xE122;
constexpr UINT TXPG_ID_EDIT_CUT = 0xE123;
constexpr UINT TXPG_ID_EDIT_PASTE = 0xE125;

// Check-box state number (0..15) of a cell word, and helpers on it.
inline unsigned TXCheckStateNumber(unsigned word) { return word >> TXPG_CHECK_SHIFT; }
inline bool TXIsCheckedState(unsigned word) {
  const unsigned n = TXCheckStateNumber(word);
  return n >= 5 && n <= 8;
}
