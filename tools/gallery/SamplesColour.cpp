// Gallery samples of the colour-vector property: every combination of its two options, with
// colours that show clamping (red above 1) and alpha.
#include "GallerySamples.h"

namespace {

struct ColourSample {
  const wchar_t* name;
  const wchar_t* help;
  const wchar_t* options;
};

const ColourSample kSamples[] = {
    {L"Diffuse", L"Floats with alpha.", L""},
    {L"Ambient", L"Floats without alpha (\"noalpha\").", L"noalpha"},
    {L"Specular", L"Bytes with alpha (\"showasbyte\").", L"showasbyte"},
    {L"Emissive", L"Bytes without alpha (\"noalpha;showasbyte\").", L"noalpha;showasbyte"},
};

// One row of colours per sample, one colour per value column; the gallery owns nothing else
// for them, so they live here for the life of the program.
float g_colours[4][3][4] = {
    {{1.0f, 0.5f, 0.0f, 1.0f}, {0.2f, 0.4f, 0.8f, 0.5f}, {1.5f, 0.0f, 0.0f, 1.0f}},
    {{0.1f, 0.6f, 0.3f, 1.0f}, {0.9f, 0.9f, 0.2f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
    {{1.0f, 1.0f, 1.0f, 0.25f}, {0.5f, 0.0f, 0.5f, 1.0f}, {0.0f, 0.75f, 1.0f, 0.75f}},
    {{0.8f, 0.2f, 0.2f, 1.0f}, {0.3f, 0.3f, 0.3f, 1.0f}, {1.0f, 0.85f, 0.6f, 1.0f}},
};

void AddColourSamples(GallerySampleContext& context) {
  CTXPropertyGrid* grid = context.grid;
  CTXPropertyGridCategory* category =
      grid->AddCategory(context.root, L"Colours", L"Colour vectors: click \"...\" to pick a colour.");
  if (!category) return;
  const int columns = grid->GetColumnCount() - 1;
  for (int s = 0; s < 4; ++s) {
    ITXPropertyGridProperty* property =
        grid->AddProperty(category, kSamples[s].name, kSamples[s].help, 700 + s,
                          eTXPropertyGridType_ColorVector4, kSamples[s].options);
    if (!property) continue;
    for (int c = 0; c < columns && c < 3; ++c) {
      grid->SetPropertyValue(category, property, c, g_colours[s][c]);
    }
  }
}

GallerySampleRegistration s_colourSamples(L"Colours", 40, AddColourSamples);

}  // namespace
