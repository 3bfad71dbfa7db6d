#include "TXEnumChoices.h"

#include "TXOptionText.h"

TXEnumChoices TXEnumChoices::Parse(const wchar_t* optionText) {
  TXEnumChoices result;
  if (!optionText) return result;
  for (const std::wstring& line : TXSplitText(optionText, L"\n")) {
    std::vector<std::wstring> choices;
    std::uint32_t flags = 0;
    for (std::wstring& element : TXSplitText(line, L"|")) {
      if (TXEqualsIgnoreCase(element, L"$readonly$"))
        flags |= TXENUM_CHOICES_READONLY;
      else
        choices.push_back(std::move(element));
    }
    // Every line is stored, even one holding only "$readonly$", so line k stays aligned with value
    // column k.
    result.choiceLists.push_back(std::move(choices));
    result.choiceFlags.push_back(flags);
  }
  return result;
}

// A negative or too-large column, such as column 3 with two lines, yields index 0; callers must
// first rule out an empty list set.
static std::size_t ListIndexForColumn(const TXEnumChoices& c, int valueColumn) {
  if (valueColumn >= 0 && static_cast<std::size_t>(valueColumn) < c.choiceLists.size())
    return static_cast<std::size_t>(valueColumn);
  return 0;
}

const std::vector<std::wstring>* TXEnumChoices::ListForColumn(int valueColumn) const {
  if (choiceLists.empty()) return nullptr;
  return &choiceLists[ListIndexForColumn(*this, valueColumn)];
}

std::uint32_t TXEnumChoices::FlagsForColumn(int valueColumn) const {
  if (choiceFlags.empty()) return 0;
  return choiceFlags[ListIndexForColumn(*this, valueColumn)];
}
