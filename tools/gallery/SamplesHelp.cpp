// The gallery's help pane: a browser pane under the grid showing the selected row's name and
// help. Where the system has no HTML engine the pane stays an empty area.
#include "GallerySamples.h"

#include "grid/CTXPropertyGridHtmlCtrl.h"

namespace {

constexpr UINT kHelpPaneId = 0x4E1;

// Lives as long as the gallery's window; the gallery sizes and places it.
CTXPropertyGridHtmlCtrl g_helpPane;

void AddHelpSamples(GallerySampleContext& context) {
  CTXPropertyGrid& grid = *context.grid;
  CTXPropertyGridCategory* category = grid.AddCategory(
      context.root, L"Help pane",
      L"Select a row to see its name and help here.\r\nHelp texts may hold <b>markup</b>,\nand line breaks.");
  grid.AddProperty(category, L"Plain help", L"One line of help without markup.", 0x4E10, eTXPropertyGridType_Text,
                   nullptr);
  grid.AddProperty(category, L"Formatted help",
                   L"<b>Bold</b>, <i>italic</i> and a <a href=\"about:blank\">link</a> that is underlined only "
                   L"under the mouse.",
                   0x4E11, eTXPropertyGridType_Text, nullptr);
  grid.AddProperty(category, L"Several lines", L"First line\r\nSecond line\nThird line", 0x4E12,
                   eTXPropertyGridType_Integer, nullptr);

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
