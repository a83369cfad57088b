#pragma once
// Pictures that come from outside (downloads, the plate folder): PNG and JPEG only. The whole
// picture is checked before a pixel buffer is made: a size beyond the limit, a damaged or cut-off
// file is refused with a reason, and nothing half-decoded is ever handed out.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows from the top
};

// Decodes `bytes`; false with a reason. Width and height may each be at most `maxSide` pixels.
bool DecodePicture(std::string_view bytes, int maxSide, DecodedPicture& out, std::string& error);

}  // namespace rq
