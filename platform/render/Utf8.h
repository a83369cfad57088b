#pragma once
// UTF-8 to code points. Broken sequences become U+FFFD one byte at a time, so a damaged
// string still shows everything that is readable.

#include <cstdint>
#include <string_view>
#include <vector>

namespace rq::gfx {

std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace rq::gfx
