// The gallery's sample registry: each part of the grid library adds a Samples<Area>.cpp that
// registers a function adding its properties to the gallery's grid:
//
//   static GallerySampleRegistration s_samples(L"Editors", 20, [](GallerySampleContext& ctx) {
//     auto* cat = ctx.grid->AddCategory(ctx.root, L"Vectors", L"Vector properties");
//     ...
//   });
//
// Samples run in the order of their `order` value (then registration order).
#pragma once

#include "grid/CTXPropertyGrid.h"

// What a sample gets: the gallery's grid (three value columns already added), its root
// category, the main window (parent of the grid) and room for the help pane below the grid.
struct GallerySampleContext {
  CTXPropertyGrid* grid = nullptr;
  CTXPropertyGridCategory* root = nullptr;
  HWND mainWindow = nullptr;
  // Set by a sample that shows the help pane; the gallery lays it out under the grid.
  HWND helpPane = nullptr;
};

using GallerySampleFunction = void (*)(GallerySampleContext& context);

struct GallerySample {
  const wchar_t* name;
  int order;
  GallerySampleFunction add;
};

// All registered samples, sorted by order.
const GallerySample* GallerySamples(int& count);
void RegisterGallerySample(const wchar_t* name, int order, GallerySampleFunction add);

struct GallerySampleRegistration {
  GallerySampleRegistration(const wchar_t* name, int order, GallerySampleFunction add) {
    RegisterGallerySample(name, order, add);
  }
};
