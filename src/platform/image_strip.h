// The tool bar's image strip: pictures drawn as SVG, numbered from 0.
#pragma once

#include <QIcon>

#include <vector>

namespace lorvex {

inline constexpr int kImageStripSize = 9;

// The pictures of the strip in order; a picture that cannot be read is an
// empty icon.
std::vector<QIcon> loadImageStrip();

}  // namespace lorvex
