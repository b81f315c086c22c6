// Reads and writes picture files. Every failure throws with the file's name.
#pragma once

#include <filesystem>

#include "bake/core/Image.h"

namespace Kelvane::Bake {

/// Writes straight alpha, with colour bled under the transparent pixels so that filtering leaves no dark rim.
void WritePng(const Image& image, const std::filesystem::path& file);

/// Writes the colour alone, as it would look on black.
void WriteJpeg(const Image& image, const std::filesystem::path& file, int quality = 90);

Image ReadPng(const std::filesystem::path& file);

}  // namespace Kelvane::Bake
