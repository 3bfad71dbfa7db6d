// An off-screen device-independent bitmap section selected into a memory device context.
// The grid paints every row into one the size of its client area and copies it to the window
// in one block; the colour palette uses one for its swatches.
#pragma once

#include "grid/TXPropertyGridApi.h"

#include <windows.h>

class TXPG_API CTXOffscreenSurface {
public:
  CTXOffscreenSurface() = default;
  ~CTXOffscreenSurface();
  CTXOffscreenSurface(const CTXOffscreenSurface&) = delete;
  CTXOffscreenSurface& operator=(const CTXOffscreenSurface&) = delete;

  // Destroys any previous surface, then creates a bottom-up bitmap of width x height at 16, 24
  // or 32 bits per pixel (other depths: false). A half-made surface is destroyed on failure.
  bool Create(int width, int height, int bitsPerPixel);
  // Restores the context's previous bitmap, deletes context and bitmap. False when there was
  // no bitmap.
  bool Destroy();

  HDC GetDC() const { return m_memoryDC; }
  HBITMAP GetBitmap() const { return m_bitmap; }
  void* GetBits() const { return m_bits; }
  int GetWidth() const { return m_bitmap ? m_description.bmWidth : 0; }
  int GetHeight() const { return m_bitmap ? m_description.bmHeight : 0; }
  int GetBytesPerRow() const { return m_bytesPerRow; }
  // Colour of one pixel as COLORREF (32-bit surfaces only; rows are stored bottom-up).
  COLORREF GetPixel(int x, int y) const;
  // Fills the whole surface with a colour.
  void Fill(COLORREF colour);

private:
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_previousBitmap = nullptr;
  void* m_bits = nullptr;
  BITMAP m_description = {};
  BITMAPINFOHEADER m_header = {};
  HDC m_memoryDC = nullptr;
  int m_bytesPerRow = 0;
};
