#pragma once
// The choice lists of an Enum property, parsed from its option text.
//
// Each line ("\n") of the option text is one choice list, its elements cut at "|". An element
// equal to "$readonly$" (any letter case) is removed and marks the line read-only. Line k serves
// value column k; columns beyond the last line use line 0.

#include <cstdint>
#include <string>
#include <vector>

constexpr std::uint32_t TXENUM_CHOICES_READONLY = 0x1;

struct TXEnumChoices {
  std::vector<std::vector<std::wstring>> choiceLists;
  std::vector<std::uint32_t> choiceFlags;  // parallel to choiceLists

  static TXEnumChoices Parse(const wchar_t* optionText);

  // The list serving a value column, or null when there are no lists at all.
  const std::vector<std::wstring>* ListForColumn(int valueColumn) const;
  // The flag word of that list; 0 when there are no lists.
  std::uint32_t FlagsForColumn(int valueColumn) const;
};
