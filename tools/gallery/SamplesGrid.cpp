// Gallery samples of the grid core: nested categories, Text, Integer and Float properties in
// three value columns, check boxes in several states, disabled and unbound cells.
#include "GallerySamples.h"

namespace {

// Builds the Grid sample, registered with order 0 so it runs before the other samples. It adds
// Camera and Rendering under the root, Shadows and Advanced under Rendering, and Cascades under
// Shadows. Values live in one function-local static CameraValues. BindAll binds consecutive array
// elements to consecutive columns by stepping a byte pointer. Beyond plain bindings, it sets
// check-box states and tooltips, disables one cell and binds fewer than three columns for some
// rows, leaving the rest unbound. It also calls ToggleExpand on Advanced.
struct CameraValues {
  CString name[3] = {L"Main camera", L"Cutscene camera", L"Editor camera"};
  int fieldOfView[3] = {75, 60, 90};
  float nearPlane[3] = {0.1f, 0.25f, 0.05f};
  float farPlane[3] = {1000.0f, 250.0f, 5000.0f};
  int shadowMapSize[3] = {2048, 1024, 4096};
  float shadowBias[3] = {0.0005f, 0.001f, 0.0002f};
  // Only two entries: the Cascades count binds columns 0 and 1 and leaves column 2 without a
  // value.
  int cascades[2] = {4, 2};
  CString quality[3] = {L"High", L"Medium", L"Ultra"};
  float fogDensity[3] = {0.02f, 0.05f, 0.0f};
};

CameraValues& Values() {
  static CameraValues values;
  return values;
}

// stride must equal the element size and columns must not exceed the array's length. For
// fieldOfView with stride sizeof(int), column 1 gets the address 4 bytes past the start, which is
// fieldOfView[1] = 60.
void BindAll(CTXPropertyGrid& grid, CTXPropertyGridCategory* category, ITXPropertyGridProperty* property,
             void* first, size_t stride, int columns) {
  for (int c = 0; c < columns; ++c)
    grid.SetPropertyValue(category, property, c, static_cast<char*>(first) + stride * c);
}

void AddCoreSamples(GallerySampleContext& ctx) {
  CTXPropertyGrid& grid = *ctx.grid;
  CameraValues& v = Values();

  CTXPropertyGridCategory* camera =
      grid.AddCategory(ctx.root, L"Camera", L"How the scene is viewed.\r\nEach column is one camera preset.");
  // Ids stay unique across all samples: 1 to 40 here, 700s for colours, 2001 to 2006 for editors.
  // The window's FindProperty returns the first match only.
  ITXPropertyGridProperty* name = grid.AddProperty(camera, L"Name", L"Shown in the camera list.", 1,
                                                   eTXPropertyGridType_Text, nullptr);
  BindAll(grid, camera, name, v.name, sizeof(CString), 3);
  ITXPropertyGridProperty* fov = grid.AddProperty(camera, L"Field of view", L"Vertical angle in degrees.", 2,
                                                  eTXPropertyGridType_Integer, nullptr);
  BindAll(grid, camera, fov, v.fieldOfView, sizeof(int), 3);
  // Field of view gets check boxes in columns 1 and 2, with a tooltip each; column 0 has none.
  grid.SetPropertyCheckBoxState(camera, fov, 1, TXPG_CHECK_CHECKED);
  grid.SetPropertyCheckBoxTooltip(camera, fov, 1, L"Override the default");
  grid.SetPropertyCheckBoxState(camera, fov, 2, TXPG_CHECK_UNCHECKED);
  grid.SetPropertyCheckBoxTooltip(camera, fov, 2, L"Override locally");
  ITXPropertyGridProperty* nearPlane = grid.AddProperty(camera, L"Near plane", L"Closest visible distance.", 3,
                                                        eTXPropertyGridType_Float, nullptr);
  BindAll(grid, camera, nearPlane, v.nearPlane, sizeof(float), 3);
  grid.SetPropertyCheckBoxState(camera, nearPlane, 1, TXPG_CHECK_MIXED);
  ITXPropertyGridProperty* farPlane = grid.AddProperty(camera, L"Far plane", L"Farthest visible distance.", 4,
                                                       eTXPropertyGridType_Float, nullptr);
  BindAll(grid, camera, farPlane, v.farPlane, sizeof(float), 3);
  // Column 1 of Far plane is disabled and shows a checked but disabled box.
  grid.EnableProperty(camera, farPlane, 1, false);
  grid.SetPropertyCheckBoxState(camera, farPlane, 1, TXPG_CHECK_CHECKEDDISABLED);

  CTXPropertyGridCategory* rendering = grid.AddCategory(ctx.root, L"Rendering", L"Image quality settings.");
  ITXPropertyGridProperty* quality = grid.AddProperty(rendering, L"Quality preset", L"A named preset.", 10,
                                                      eTXPropertyGridType_Text, nullptr);
  BindAll(grid, rendering, quality, v.quality, sizeof(CString), 3);
  ITXPropertyGridProperty* fog = grid.AddProperty(rendering, L"Fog density", L"0 turns fog off.", 11,
                                                  eTXPropertyGridType_Float, nullptr);
  // fogDensity has three entries, but only the first two are bound.
  BindAll(grid, rendering, fog, v.fogDensity, sizeof(float), 2);  // "Local" is left unbound

  CTXPropertyGridCategory* shadows = grid.AddCategory(rendering, L"Shadows", L"Shadow maps of the sun.");
  ITXPropertyGridProperty* size = grid.AddProperty(shadows, L"Map size", L"Texels per side.", 20,
                                                   eTXPropertyGridType_Integer, nullptr);
  BindAll(grid, shadows, size, v.shadowMapSize, sizeof(int), 3);
  ITXPropertyGridProperty* bias = grid.AddProperty(shadows, L"Depth bias", L"Against shadow acne.", 21,
                                                   eTXPropertyGridType_Float, nullptr);
  BindAll(grid, shadows, bias, v.shadowBias, sizeof(float), 3);
  grid.SetPropertyCheckBoxState(shadows, bias, 0, TXPG_CHECK_CHECKED);

  CTXPropertyGridCategory* cascades = grid.AddCategory(shadows, L"Cascades", L"Split of the view distance.");
  ITXPropertyGridProperty* count = grid.AddProperty(cascades, L"Count", L"", 30, eTXPropertyGridType_Integer, nullptr);
  BindAll(grid, cascades, count, v.cascades, sizeof(int), 2);
  // Column 2 has no bound value, yet it still gets an unchecked, disabled check box.
  grid.SetPropertyCheckBoxState(cascades, count, 2, TXPG_CHECK_UNCHECKEDDISABLED);

  CTXPropertyGridCategory* advanced = grid.AddCategory(rendering, L"Advanced", L"Collapsed at start.");
  ITXPropertyGridProperty* note = grid.AddProperty(advanced, L"Note", L"", 40, eTXPropertyGridType_Text, nullptr);
  // Binds the same CString as column 0 of Quality preset, so both rows show one storage slot.
  BindAll(grid, advanced, note, v.quality, sizeof(CString), 1);
  grid.ToggleExpand(advanced);
}

GallerySampleRegistration s_samples(L"Grid", 0, AddCoreSamples);

}  // namespace
