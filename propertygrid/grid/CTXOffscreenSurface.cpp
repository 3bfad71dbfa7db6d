/*
 * Creates and frees a DIB section that is selected into a memory DC compatible with the screen.
 * Create first destroys any previous surface. Destroy puts the DC's original bitmap back before
 * deleting the DC and the bitmap. GetPixel reads the bits directly after flushing GDI, and Fill
 * paints through the DC.
 */
#include "grid/CTXOffscreenSurface.h"

CTXOffscreenSurface::~CTXOffscreenSurface() { Destroy(); }

bool CTXOffscreenSurface::Create(int width, int height, int bitsPerPixel) {
  Destroy();
  if (bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) return false;
  if (width <= 0 || height <= 0) return false;

  // DIB rows are padded to a multiple of 4 bytes: width 5 at 24 bits is 15 bytes, rounded up to
  // 16.
  m_bytesPerRow = (width * (bitsPerPixel / 8) + 3) & ~3;
  m_header = {};
  m_header.biSize = sizeof(m_header);
  m_header.biWidth = width;
  m_header.biHeight = height;  // positive: rows stored bottom-up
  m_header.biPlanes = 1;
  m_header.biBitCount = static_cast<WORD>(bitsPerPixel);
  m_header.biCompression = BI_RGB;
  m_header.biSizeImage = static_cast<DWORD>(m_bytesPerRow) * height;

  HDC screen = ::GetDC(nullptr);
  BITMAPINFO info = {};
  info.bmiHeader = m_header;
  m_bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
  if (m_bitmap) {
    ::GetObjectW(m_bitmap, sizeof(m_description), &m_description);
    m_memoryDC = ::CreateCompatibleDC(screen);
    if (m_memoryDC) m_previousBitmap = ::SelectObject(m_memoryDC, m_bitmap);
  }
  ::ReleaseDC(nullptr, screen);
  // A bitmap without a DC, or no bitmap at all, counts as failure, and whatever was made is
  // released.
  if (!m_bitmap || !m_memoryDC) {
    Destroy();
    return false;
  }
  return true;
}

bool CTXOffscreenSurface::Destroy() {
  if (m_memoryDC) {
    ::SelectObject(m_memoryDC, m_previousBitmap);
    ::DeleteDC(m_memoryDC);
    m_memoryDC = nullptr;
    m_previousBitmap = nullptr;
  }
  bool deleted = false;
  if (m_bitmap) {
    deleted = ::DeleteObject(m_bitmap) != FALSE;
    m_bitmap = nullptr;
    m_bits = nullptr;
  }
  m_description = {};
  return deleted;
}

COLORREF CTXOffscreenSurface::GetPixel(int x, int y) const {
  if (!m_bits || m_header.biBitCount != 32 || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
    return CLR_INVALID;
  ::GdiFlush();
  const auto* row = static_cast<const unsigned char*>(m_bits) +
                    static_cast<size_t>(GetHeight() - 1 - y) * m_bytesPerRow;
  const unsigned char* p = row + x * 4;  // blue, green, red, unused
  return RGB(p[2], p[1], p[0]);
}

void CTXOffscreenSurface::Fill(COLORREF colour) {
  if (!m_memoryDC) return;
  RECT all = {0, 0, GetWidth(), GetHeight()};
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRect(m_memoryDC, &all, brush);
  ::DeleteObject(brush);
}
