// LayoutCheck.h: the script's `check layout`: walks the interface shown now and reports the
// first element that is cut off or crowded, so an end-to-end script can try many screen shapes.
//
// It finds, in this order: the current screen's background not covering the whole display; a
// visible picture or text (smaller than the display: backgrounds and dimmers are exempt) that
// reaches outside the safe area; two interactive elements (buttons, switches) that overlap,
// among the top popup's own when one is open.
#pragma once

#include <string>

namespace Wordwheel::Scenes {

// "" when the shown interface fits; otherwise what does not, naming the elements.
std::string CheckLayout();

}  // namespace Wordwheel::Scenes
