/*
 * Holds the one registered presenter; a later TXSetHelpPresenter call replaces an earlier one.
 */
#include "grid/TXPropertyGridHelpPresenter.h"

namespace {
const TXPropertyGridHelpPresenter*& Presenter() {
  // As a function-local static, it is null before any registration stores a presenter, whatever
  // order static objects initialise in.
  static const TXPropertyGridHelpPresenter* presenter = nullptr;
  return presenter;
}
}  // namespace

const TXPropertyGridHelpPresenter* TXGetHelpPresenter() { return Presenter(); }
void TXSetHelpPresenter(const TXPropertyGridHelpPresenter* presenter) { Presenter() = presenter; }
