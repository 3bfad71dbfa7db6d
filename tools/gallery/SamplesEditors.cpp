// Gallery samples of the editor property types: Enum (one column read-only), Vector3, Vector4
// and File. The values live here for the gallery's lifetime; the grid only points at them.
#include "GallerySamples.h"

#include <array>

namespace {

// Builds the Editors sample, run at order 20: after Grid at 0 and before Colours at 40 and Help at
// 90. It adds Enum, Vector3, Vector4 and File properties under three new categories beneath the
// root. Each cell receives the address of a slot in one function-local static EditorSampleValues,
// so the storage lives for the rest of the program. BindColumns passes one address per column for
// columns 0, 1 and 2. AddEditorSamples sets the grid's base path before adding any category.
struct EditorSampleValues {
  CString shading[3] = {L"Smooth", L"Wireframe", L"Flat"};
  CString blend[3] = {L"Additive", L"Opaque", L"Modulate"};
  // data() of each std::array yields the contiguous floats that are bound as one vector cell.
  std::array<float, 3> position[3] = {{{0.0f, 1.5f, -4.0f}}, {{10.0f, 0.0f, 2.5f}}, {{0.1f, 0.2f, 0.3f}}};
  std::array<float, 4> rotation[3] = {
      {{0.0f, 0.0f, 0.0f, 1.0f}}, {{0.0f, 0.7071068f, 0.0f, 0.7071068f}}, {{1.0f, 0.0f, 0.0f, 0.0f}}};
  CString texture[3] = {L"C:\\VORN\\Data\\Textures\\rock_diffuse.dds", L"C:\\VORN\\Data\\Textures\\rock_normal.dds",
                        L"D:\\Shared\\Art\\rock_source.psd"};
  CString tool = L"C:\\VORN\\Tools\\Viewer.exe";
};

// Built on first call, so the bound addresses are fixed from then until the program ends.
EditorSampleValues& Values() {
  static EditorSampleValues values;
  return values;
}

// Assumes the grid has at least three value columns, as the gallery window creates them.
void BindColumns(CTXPropertyGrid* grid, CTXPropertyGridCategory* category, ITXPropertyGridProperty* property,
                 void* first, void* second, void* third) {
  grid->SetPropertyValue(category, property, 0, first);
  grid->SetPropertyValue(category, property, 1, second);
  grid->SetPropertyValue(category, property, 2, third);
}

void AddEditorSamples(GallerySampleContext& ctx) {
  EditorSampleValues& v = Values();
  CTXPropertyGrid* grid = ctx.grid;
  // The Files category's help text describes paths relative to this base.
  grid->SetBasePath(L"C:/VORN/Data");

  CTXPropertyGridCategory* choices = grid->AddCategory(ctx.root, L"Choices", L"Values picked from a list.");
  ITXPropertyGridProperty* shading =
      grid->AddProperty(choices, L"Shading", L"How surfaces are lit.\nThe first column only takes a choice.", 2001,
                        eTXPropertyGridType_Enum, L"Flat|Smooth|Wireframe|$readonly$\nFlat|Smooth|Wireframe|Points");
  // The starting values are names that appear in each property's option list.
  BindColumns(grid, choices, shading, &v.shading[0], &v.shading[1], &v.shading[2]);
  ITXPropertyGridProperty* blend =
      grid->AddProperty(choices, L"Blend mode", L"How the layer mixes with what is below it.", 2002,
                        eTXPropertyGridType_Enum, L"Opaque|Additive|Modulate|Alpha blended|Premultiplied alpha");
  BindColumns(grid, choices, blend, &v.blend[0], &v.blend[1], &v.blend[2]);

  CTXPropertyGridCategory* vectors = grid->AddCategory(ctx.root, L"Vectors", L"Comma-separated components.");
  ITXPropertyGridProperty* position =
      grid->AddProperty(vectors, L"Position", L"x, y, z in metres.", 2003, eTXPropertyGridType_Vector3, nullptr);
  BindColumns(grid, vectors, position, v.position[0].data(), v.position[1].data(), v.position[2].data());
  ITXPropertyGridProperty* rotation =
      grid->AddProperty(vectors, L"Rotation", L"A quaternion: x, y, z, w.", 2004, eTXPropertyGridType_Vector4, nullptr);
  BindColumns(grid, vectors, rotation, v.rotation[0].data(), v.rotation[1].data(), v.rotation[2].data());

  CTXPropertyGridCategory* files =
      grid->AddCategory(ctx.root, L"Files", L"Paths below C:/VORN/Data are shown relative to it.");
  ITXPropertyGridProperty* texture =
      grid->AddProperty(files, L"Texture", L"\"...\" browses, \"!\" opens the file.", 2005, eTXPropertyGridType_File,
                        L"Textures (*.dds;*.tga)|*.dds;*.tga|All Files (*.*)|*.*|");
  BindColumns(grid, files, texture, &v.texture[0], &v.texture[1], &v.texture[2]);
  ITXPropertyGridProperty* tool =
      grid->AddProperty(files, L"Viewer", L"Any file.", 2006, eTXPropertyGridType_File, nullptr);
  // Only column 0 is bound; columns 1 and 2 of Viewer stay without a value.
  grid->SetPropertyValue(files, tool, 0, &v.tool);
}

GallerySampleRegistration s_editorSamples(L"Editors", 20, &AddEditorSamples);

}  // namespace
