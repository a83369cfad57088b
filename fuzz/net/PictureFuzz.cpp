// Fuzzing the picture decoder: any bytes either decode into a picture of the size reported and
// within the limit, or give an error; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/net/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    rq::DecodedPicture picture;
    std::string error;
    constexpr int kSide = 1024;  // keeps each run's memory small; the checks are the same at 4096
    if (rq::DecodePicture(bytes, kSide, picture, error)) {
        if (picture.width <= 0 || picture.height <= 0 || picture.width > kSide || picture.height > kSide)
            __builtin_trap();
        if (picture.rgba.size() != size_t(picture.width) * size_t(picture.height) * 4) __builtin_trap();
    } else if (error.empty() || !picture.rgba.empty()) {
        __builtin_trap();
    }
    return 0;
}
