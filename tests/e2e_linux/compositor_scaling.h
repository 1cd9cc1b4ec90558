#pragma once

// What a compositor shows of a full-screen window whose display mode is smaller than its output:
// the window's picture scaled to the output by pixman, with which Weston draws. Weston 10 samples
// the nearest pixel; Weston 14 filters bilinearly wherever the scale is not one.
#include <cstdint>
#include <vector>

enum class ScaleFilter { Nearest, Bilinear };

// RGB bytes, rows from the top, scaled from width x height to toWidth x toHeight.
std::vector<uint8_t> ScaledPicture(const std::vector<uint8_t>& rgb, int width, int height,
                                   int toWidth, int toHeight, ScaleFilter filter);
