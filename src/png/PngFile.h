#pragma once
// PNG files of rendered screens, shared by the command-line tool and the
// module simulator.
#include <cstdint>
#include <string>
#include <vector>

#include "preview/PixelImage.h"

// The image as an 8-bit RGB PNG in memory; false with a message on failure.
bool EncodePng(const preview::CPixelImage& img, std::vector<uint8_t>& png, std::string& error);
// Writes the image as an 8-bit RGB PNG, replacing the file only once the
// whole picture is written; false with a message on failure.
bool WritePng(const preview::CPixelImage& img, const std::string& path, std::string& error);
