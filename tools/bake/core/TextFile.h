// Whole files and folders for the baker, where a failure ends the job: each function throws with the file's name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvane::Bake {

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

/// The files in a folder and its subfolders, sorted by path. An extension such as ".svg" keeps only that kind.
std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder, std::string_view extension = {});

}  // namespace Kelvane::Bake
