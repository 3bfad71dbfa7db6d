// The gallery's help pane: a browser pane under the grid showing the selected row's name and
// help. Where the system has no HTML engine the pane stays an empty area.
#include "GallerySamples.h"

#include "grid/CTXPropertyGridHtmlCtrl.h"

namespace {

constexpr UINT kHelpPaneId = 0x4E1;

struct HelpSampleValues {
  CString plain[3] = {L"Plain", L"Plain", L"Plain"};
  CString formatted[3] = {L"Formatted", L"Formatted", L"Formatted"};
  int lines[3] = {3, 2, 1};
};

// Both live as long as the gallery's window; the gallery sizes and places the pane.
HelpSampleValues g_values;
CTXPropertyGridHtmlCtrl g_helpPane;

void BindAll(CTXPropertyGrid& grid, CTXPropertyGridCategory* category, ITXPropertyGridProperty* property,
             void* first, size_t stride) {
  for (int column = 0; column < 3; ++column)
    grid.SetPropertyValue(category, property, column, static_cast<char*>(first) + stride * column);
}

void AddHelpSamples(GallerySampleContext& context) {
  CTXPropertyGrid& grid = *context.grid;
  CTXPropertyGridCategory* category = grid.AddCategory(
      context.root, L"Help pane",
      L"Select a row to see its name and help here.\r\nHelp texts may hold <b>markup</b>,\nand line breaks.");
  ITXPropertyGridProperty* plain = grid.AddProperty(category, L"Plain help", L"One line of help without markup.",
                                                    0x4E10, eTXPropertyGridType_Text, nullptr);
  BindAll(grid, category, plain, g_values.plain, sizeof(CString));
  ITXPropertyGridProperty* formatted = grid.AddProperty(
      category, L"Formatted help",
      L"<b>Bold</b>, <i>italic</i> and a <a href=\"about:blank\">link</a> that is underlined only under the mouse.",
      0x4E11, eTXPropertyGridType_Text, nullptr);
  BindAll(grid, category, formatted, g_values.formatted, sizeof(CString));
  ITXPropertyGridProperty* lines = grid.AddProperty(category, L"Several lines", L"First line\r\nSecond line\nThird line",
                                                    0x4E12, eTXPropertyGridType_Integer, nullptr);
  BindAll(grid, category, lines, g_values.lines, sizeof(int));

  const RECT initial = {0, 0, 100, 100};
  if (!g_helpPane.GetSafeHwnd() &&
      !g_helpPane.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, initial, context.mainWindow, kHelpPaneId)) {
    return;
  }
  grid.AttachHTMLHelp(&g_helpPane);
  context.helpPane = g_helpPane.GetSafeHwnd();
}

const GallerySampleRegistration kHelpSamples(L"Help", 90, &AddHelpSamples);

}  // namespace
