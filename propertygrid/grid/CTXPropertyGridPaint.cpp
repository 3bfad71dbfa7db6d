// CTXPropertyGrid: painting. Every row is drawn into the back buffer, which one block copy per
// paint puts on the window; the list's own background erase never runs.
#include "grid/CTXPropertyGrid.h"

#include "grid/TXColorHelpers.h"
#include "grid/TXThemeDrawing.h"
#include "properties/TXPropertyGridDrawContext.h"

namespace {

// Side of the square expand glyph in pixels; DrawCategoryRow centres it in the gutter.
constexpr int kGlyphSize = 9;
constexpr int kTreeViewGlyphPart = 2;  // TVP_GLYPH
constexpr int kGlyphClosed = 1;
constexpr int kGlyphOpened = 2;

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRect(dc, &rect, brush);
  ::DeleteObject(brush);
}

// LineTo leaves out the end point, so Line(dc, 2, 4, 7, 4) fills x 2 to 6.
void Line(HDC dc, int x1, int y1, int x2, int y2) {
  ::MoveToEx(dc, x1, y1, nullptr);
  ::LineTo(dc, x2, y2);
}

}  // namespace

void CTXPropertyGrid::OnSize(UINT, int cx, int cy) {
  DeactivateProperty();
  // The buffer follows the client size and is blanked to the window colour only if Create
  // succeeds.
  if (m_backBuffer.Create(cx, cy, 32)) m_backBuffer.Fill(::GetSysColor(COLOR_WINDOW));
  // A refit runs only under one of the two flags. A refit that runs already invalidates, so the
  // later Invalidate repaints only when no refit ran.
  const bool refit = (m_extendedStyle & (TXPG_EX_KEEPDRAGGEDWIDTH | TXPG_EX_FITCLIENT)) && UpdateRelativePosition();
  Default();
  if (!refit) Invalidate(true);
}

void CTXPropertyGrid::OnPaint(HDC) {
  Default();  // the list paints its rows, each through DrawItem into the back buffer
  if (!m_backBuffer.GetDC()) return;
  // Both viewports go back to 0 so that buffer pixel (0, 0) lands on client (0, 0); the whole
  // buffer is copied in one BitBlt.
  HDC dc = ::GetDC(GetSafeHwnd());
  ::SetViewportOrgEx(dc, 0, 0, nullptr);
  ::SetViewportOrgEx(m_backBuffer.GetDC(), 0, 0, nullptr);
  ::BitBlt(dc, 0, 0, m_backBuffer.GetWidth(), m_backBuffer.GetHeight(), m_backBuffer.GetDC(), 0, 0, SRCCOPY);
  ::ReleaseDC(GetSafeHwnd(), dc);
}

BOOL CTXPropertyGrid::OnEraseBkgnd(HDC) {
  // Rows drawn through DrawItem cover the top, so only the strip below the last visible row is
  // blanked, and TRUE tells the list the erase is done. Example: 5 rows from the top index at
  // height 16 fill 80 pixels, so a 200-pixel buffer is cleared from y 80 to 200.
  HDC buffer = m_backBuffer.GetDC();
  if (!buffer) return TRUE;
  const int height = m_backBuffer.GetHeight();
  const int rows = GetSafeHwnd() ? GetCount() - GetTopIndex() : 0;
  // The 64-bit product keeps a large row count from overflowing.
  const long long filled = static_cast<long long>(rows > 0 ? rows : 0) * m_rowHeight;
  if (filled >= height) return TRUE;
  const RECT rest = {0, static_cast<int>(filled), m_backBuffer.GetWidth(), height};
  FillSolid(buffer, rest, ::GetSysColor(COLOR_WINDOW));
  return TRUE;
}

LRESULT CTXPropertyGrid::OnNcCalcSize(WPARAM wParam, LPARAM lParam) {
  if ((GetStyle() & WS_BORDER) && lParam) {
    // Widen the proposed client area so that the list's own border comes out one pixel wide.
    RECT* proposed = reinterpret_cast<RECT*>(lParam);  // first rectangle in both forms
    ::InflateRect(proposed, ::GetSystemMetrics(SM_CXBORDER) - 1, ::GetSystemMetrics(SM_CYBORDER) - 1);
  }
  const LRESULT result = DefWindowProc(WM_NCCALCSIZE, wParam, lParam);
  // The window rectangle in its own coordinates, with origin 0, 0, for OnNcPaint to frame.
  RECT window = {};
  GetWindowRect(&window);
  ::OffsetRect(&window, -window.left, -window.top);
  m_nonClientRect = window;
  return result;
}

LRESULT CTXPropertyGrid::OnNcPaint(WPARAM wParam, LPARAM lParam) {
  // The default frame is drawn first; then a one-pixel highlight-coloured rectangle goes over its
  // edge, with a hollow brush so the inside is left unpainted.
  DefWindowProc(WM_NCPAINT, wParam, lParam);
  if (GetStyle() & WS_BORDER) {
    HDC dc = ::GetWindowDC(GetSafeHwnd());
    HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_HIGHLIGHT));
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(HOLLOW_BRUSH));
    ::Rectangle(dc, m_nonClientRect.left, m_nonClientRect.top, m_nonClientRect.right, m_nonClientRect.bottom);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
    ::ReleaseDC(GetSafeHwnd(), dc);
  }
  // Posted rather than sent, so the client repaint comes after this message; wParam 0 asks for no
  // erase.
  PostMessage(TXPG_REQUESTREPAINT, 0, 0);
  return 0;
}

LRESULT CTXPropertyGrid::OnRequestRepaint(WPARAM wParam, LPARAM) {
  // A nonzero wParam also requests a background erase.
  InvalidateRect(nullptr, wParam != 0);
  return 0;
}

void CTXPropertyGrid::MeasureItem(MEASUREITEMSTRUCT* measure) {
  if (!measure) return;
  // Every row gets the same height and a width at least as wide as all columns together; a
  // property row may then change both.
  measure->itemHeight = static_cast<UINT>(m_rowHeight);
  const int total = SumOfWidths(0, GetColumnCount());
  if (static_cast<int>(measure->itemWidth) < total) measure->itemWidth = static_cast<UINT>(total);
  auto* item = reinterpret_cast<CTXPropertyGridItem*>(measure->itemData);
  if (item && item->kind == CTXPropertyGridItem::Property && item->pointer)
    static_cast<ITXPropertyGridProperty*>(item->pointer)->MeasureItem(measure);
}

void CTXPropertyGrid::DrawItem(DRAWITEMSTRUCT* draw) {
  // itemID -1 arrives when the list has no rows. Nothing is drawn then, nor before initialization.
  if (!draw || !(m_flags & TXPG_FLAG_INITIALIZED) || draw->itemID == static_cast<UINT>(-1)) return;
  auto* item = reinterpret_cast<CTXPropertyGridItem*>(draw->itemData);
  if (!item || !item->pointer) return;

  POINT origin = {};
  ::GetWindowOrgEx(draw->hDC, &origin);
  // Content x of client x 0, whether the list scrolls through the origin or the item rectangle.
  m_scrollOrigin = {origin.x - draw->rcItem.left, origin.y};
  m_drawOrigin = origin;

  TXPropertyGridDrawContext ctx;
  ctx.item = *draw;
  ctx.extendedStyle = m_extendedStyle;
  ctx.normalFont = m_normalFont;
  ctx.boldFont = m_boldFont;
  ctx.columns = &m_columns;
  // Rows go to the back buffer when there is one, and otherwise straight to the list's DC.
  ctx.backBuffer = m_backBuffer.GetDC() ? &m_backBuffer : nullptr;
  ctx.dc = ctx.backBuffer ? m_backBuffer.GetDC() : draw->hDC;
  ctx.basePath = m_basePath.c_str();
  ctx.currentColumn = m_currentColumn;
  ctx.textIndent = m_textIndent;
  ctx.rowHeight = m_rowHeight;
  // The buffer takes the list DC's window origin, so each row lands where it would on the window.
  if (ctx.backBuffer) {
    ::SetWindowOrgEx(ctx.dc, origin.x, origin.y, nullptr);
    ::SetViewportOrgEx(ctx.dc, 0, 0, nullptr);
  }

  const RECT& r = draw->rcItem;
  // The gutter strip at the left of the row is filled first for every row kind.
  FillSolid(ctx.dc, RECT{r.left, r.top, r.left + m_rowHeight, r.bottom},
            LightenColor(150, ::GetSysColor(COLOR_HIGHLIGHT)));
  if (item->kind == CTXPropertyGridItem::Category) {
    // Every category row is drawn, also one that holds only child categories: leaving it out
    // would show whatever the back buffer last held there and no glyph to click.
    DrawCategoryRow(static_cast<CTXPropertyGridCategory*>(item->pointer), ctx);
  } else {
    static_cast<ITXPropertyGridProperty*>(item->pointer)->Draw(ctx);
  }
  // The origin is reset so that OnPaint and OnEraseBkgnd work in buffer coordinates starting at 0.
  if (ctx.backBuffer) ::SetWindowOrgEx(ctx.dc, 0, 0, nullptr);
}

void CTXPropertyGrid::DrawCategoryRow(CTXPropertyGridCategory* category, TXPropertyGridDrawContext& ctx) {
  HDC dc = ctx.dc;
  const RECT& item = ctx.item.rcItem;

  // Expand glyph, centred in the gutter.
  const RECT cell = {item.left + 1, item.top + 1, item.left + m_rowHeight, item.bottom};
  // Example: row height 20 at item.left 0 gives a cell from 1 to 20, 19 wide, so the glyph starts
  // at 1 + (19 - 9) / 2 = 6.
  const int left = cell.left + (cell.right - cell.left - kGlyphSize) / 2;
  const int top = cell.top + (cell.bottom - cell.top - kGlyphSize) / 2;
  // The glyph's rectangle is stored on the category each time the row is drawn.
  category->GlyphRect() = {left, top, left + kGlyphSize, top + kGlyphSize};
  const bool expanded = category->IsExpanded();
  // When themed drawing fails, a plain box is drawn by hand: a frame, a horizontal bar, and a
  // vertical bar only when the category is collapsed.
  if (!TXDrawThemedPart(GetSafeHwnd(), L"TREEVIEW", kTreeViewGlyphPart, expanded ? kGlyphOpened : kGlyphClosed,
                        dc, cell)) {
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(HOLLOW_BRUSH));
    HPEN frame = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_GRAYTEXT));
    HGDIOBJ oldPen = ::SelectObject(dc, frame);
    ::Rectangle(dc, left, top, left + kGlyphSize, top + kGlyphSize);
    HPEN bars = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_WINDOWTEXT));
    ::SelectObject(dc, bars);
    // The bar runs from left + 2 to left + 6 because LineTo leaves out its end point, which
    // centres it in the 9-pixel box.
    Line(dc, left + 2, top + 4, left + 7, top + 4);
    if (!expanded) Line(dc, left + 4, top + 2, left + 4, top + 7);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(frame);
    ::DeleteObject(bars);
  }

  // Background by depth, then the name and the column titles in bold.
  COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
  COLORREF background;
  if (ctx.IsSelected()) {
    background = ::GetSysColor(COLOR_HIGHLIGHT);
    text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else {
    // Each level of depth adds 10 to the lightening amount.
    background = LightenColor(10 * category->GetDepth(), LightenColor(150, ::GetSysColor(COLOR_HIGHLIGHT)));
  }
  FillSolid(dc, RECT{item.left + m_rowHeight, item.top, item.right, item.bottom}, background);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, text);
  HGDIOBJ oldFont = ::SelectObject(dc, m_boldFont);
  RECT rect = {};
  if (ctx.GetVisibleColumnRect(0, rect)) {
    rect.left += m_textIndent;
    ctx.DrawText(category->GetName(), rect);
  }
  const auto& titles = category->GetColumnTitles();
  for (size_t k = 0; k < titles.size(); ++k) {
    // Title k goes to column k + 1, after the name in column 0; drawing stops at the first column
    // with no visible rectangle.
    if (!ctx.GetVisibleColumnRect(static_cast<int>(k) + 1, rect)) break;
    rect.left += m_textIndent;
    ctx.DrawText(titles[k].c_str(), rect);
  }
  ::SelectObject(dc, oldFont);
  ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
}
