// The fuzz targets. Each takes any bytes at all, and must neither crash nor hang nor break a promise that it checks.
#pragma once

#include <string_view>

namespace Kelvane::Fuzz {

void ReadJson(std::string_view input);
void FormatText(std::string_view input);
void ShowMarkup(std::string_view input);
void ReadStore(std::string_view input);
void PlayLevel(std::string_view input);
/// The input holds replies, each a line "@ OPERATION STATUS" and then its body.
void TalkToCloud(std::string_view input);

/// Aborts with the promise unless it holds.
void Require(bool holds, std::string_view promise);

}  // namespace Kelvane::Fuzz
