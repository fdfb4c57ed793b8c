#pragma once
// PNG files of rendered screens, shared by the command-line tool and the
// module simulator.
#include <string>

#include "preview/PixelImage.h"

// Writes the image as an 8-bit RGB PNG; false with a message on failure.
bool WritePng(const preview::CPixelImage& img, const std::string& path, std::string& error);
