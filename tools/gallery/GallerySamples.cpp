/*
 * Keeps the sample registry in a function-local static vector, so registrations from other files'
 * static objects always find it built; each registration re-sorts it stably by order, keeping
 * registration order among equal values.
 */
#include "GallerySamples.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<GallerySample>& Samples() {
  static std::vector<GallerySample> samples;
  return samples;
}

}  // namespace

void RegisterGallerySample(const wchar_t* name, int order, GallerySampleFunction add) {
  auto& samples = Samples();
  samples.push_back({name, order, add});
  std::stable_sort(samples.begin(), samples.end(),
                   [](const GallerySample& a, const GallerySample& b) { return a.order < b.order; });
}

const GallerySample* GallerySamples(int& count) {
  count = static_cast<int>(Samples().size());
  return Samples().data();
}
