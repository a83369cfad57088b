/*
 * Turns the bytes of a PNG or JPEG file into RGBA pixels, or gives a reason why not. DecodePicture
 * looks at the first bytes and hands the data to DecodePng or DecodeJpeg, which both ask
 * SizeAllowed before any pixel buffer exists. PNGs are walked chunk by chunk and then decoded by
 * stb_image. JPEGs go through libjpeg, whose errors, warnings and scan limit all leave by a
 * longjmp back into DecodeJpeg.
 */
#include "platform/net/PictureDecoder.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

// stb_image is only trusted with PNGs whose structure has been walked first (below); its static
// copy here keeps this package apart from the renderer's.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
// Equals the upper bound that NetLimits::FromSettings puts on maxPictureSide, so stb_image does
// not refuse a size that those limits let through. Raise both together.
#define STBI_MAX_DIMENSIONS 16384
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace rq {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Progressive JPEGs with thousands of scans cost minutes of decoding; real pictures have a dozen.
constexpr int kMaxJpegScans = 256;

// PNG stores its numbers with the highest byte first: 00 00 01 00 is 256. The casts come before
// the shifts so that a first byte of 0x80 or more does not shift into the sign bit of an int.
uint32_t ReadBigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Takes 64-bit sides so that the full unsigned 32-bit range of a PNG header compares without
// wrapping. A side equal to maxSide is still accepted.
bool SizeAllowed(uint64_t w, uint64_t h, int maxSide, std::string& error) {
    if (w == 0 || h == 0) return error = "the picture has no pixels", false;
    if (w > uint64_t(maxSide) || h > uint64_t(maxSide)) {
        error = "the picture is " + std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " +
                std::to_string(maxSide) + " x " + std::to_string(maxSide);
        return false;
    }
    return true;
}

// Walks every chunk: the header comes first and is in range, no chunk runs past the end, picture
// data is there and the closing chunk ends the file.
bool CheckPng(std::string_view bytes, int maxSide, std::string& error) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t n = bytes.size();
    // Starts behind the signature. DecodePicture has already matched those 8 bytes, so n - at
    // cannot wrap below zero here.
    size_t at = 8;
    bool sawHeader = false, sawData = false;
    while (true) {
        // A chunk takes at least 12 bytes: 4 for the length, 4 for the type and 4 for the
        // checksum. A file without a closing chunk ends up here as well, once the walk runs out of
        // bytes.
        if (n - at < 12) return error = "the PNG file is cut off", false;
        uint32_t length = ReadBigEndian(p + at);
        const unsigned char* type = p + at + 4;
        // Comparing with what is left, instead of adding to `at`, avoids overflow and keeps `at`
        // within n for the next round.
        if (length > 0x7fffffffu || length > n - at - 12) return error = "the PNG file is cut off", false;
        const unsigned char* data = p + at + 8;
        if (!sawHeader) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13)
                return error = "the PNG file does not start with its header", false;
            if (!SizeAllowed(ReadBigEndian(data), ReadBigEndian(data + 4), maxSide, error)) return false;
            sawHeader = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // stb_image copies from a null buffer for an empty first data chunk; encoders never write one.
            if (length == 0) return error = "the PNG file has an empty picture data chunk", false;
            sawData = true;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            if (!sawData) return error = "the PNG file holds no picture data", false;
            return true;
        }
        // The header chunk has 13 data bytes, so the second chunk starts at 8 + 12 + 13 = 33. Each
        // step is at least 12 bytes, so the walk must end.
        at += 12 + size_t(length);
    }
}

bool DecodePng(std::string_view bytes, int maxSide, DecodedPicture& out, std::string& error) {
    if (!CheckPng(bytes, maxSide, error)) return false;
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; `channels` only reports what the file
    // had.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) return error = std::string("the PNG file is damaged (") + stbi_failure_reason() + ")", false;
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    return true;
}

// `base` has to stay the first member: libjpeg hands back a pointer to it, and the callbacks cast
// that to the whole struct.
struct JpegError {
    jpeg_error_mgr base;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

// libjpeg requires that its error exit does not return. The message is stored first, because the
// code after the jump reads it.
void JpegFail(j_common_ptr info) {
    auto* e = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, e->message);
    std::longjmp(e->jump, 1);
}

// Warnings (a cut-off file, corrupt data) are failures: such a picture would show grey blocks.
void JpegMessage(j_common_ptr info, int level) {
    // libjpeg passes -1 for a warning and 0 or more for trace output, which is dropped here.
    if (level < 0) JpegFail(info);
}

void JpegProgress(j_common_ptr info) {
    auto* d = reinterpret_cast<j_decompress_ptr>(info);
    // Scan 256 still passes and scan 257 ends the decoding.
    if (d->input_scan_number > kMaxJpegScans) {
        auto* e = reinterpret_cast<JpegError*>(info->err);
        std::snprintf(e->message, sizeof e->message, "more than %d scans", kMaxJpegScans);
        std::longjmp(e->jump, 1);
    }
}

bool DecodeJpeg(std::string_view bytes, int maxSide, DecodedPicture& out, std::string& error) {
    jpeg_decompress_struct info;
    JpegError err;
    jpeg_progress_mgr progress;
    // The error handlers go in before the decoder is created, since creating it can already report
    // an error.
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = JpegFail;
    err.base.emit_message = JpegMessage;
    // Everything setjmp may come back to lives outside this frame's locals that change after it.
    std::vector<uint8_t>* rgba = &out.rgba;
    // JpegFail and JpegProgress land here. Rows may be partly written by then, so the pixels are
    // cleared; width and height are still 0, as they are set only after the last row.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        rgba->clear();
        error = std::string("the JPEG file is damaged (") + err.message + ")";
        return false;
    }
    jpeg_create_decompress(&info);
    progress.progress_monitor = JpegProgress;
    // Has to follow jpeg_create_decompress, which clears the struct apart from a few fields such
    // as `err`; set earlier, the scan limit would be lost.
    info.progress = &progress;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Only the header has been read so far, so an oversized picture is refused before libjpeg or
    // this function allocates for its pixels.
    if (!SizeAllowed(info.image_width, info.image_height, maxSide, error)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // An extension of libjpeg-turbo: it writes four bytes per pixel with an opaque alpha, matching
    // the PNG path.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const size_t stride = size_t(info.output_width) * 4;
    rgba->resize(stride * info.output_height);
    // jpeg_read_scanlines advances output_scanline itself, which both moves the row pointer and
    // ends the loop.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgba->data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

bool DecodePicture(std::string_view bytes, int maxSide, DecodedPicture& out, std::string& error) {
    // Clears whatever the caller passed in, so a failure does not leave an earlier picture behind.
    out = DecodedPicture{};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0) {
        return DecodePng(bytes, maxSide, out, error);
    }
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF) {
        return DecodeJpeg(bytes, maxSide, out, error);
    }
    error = bytes.empty() ? "the answer is empty" : "the answer is neither a PNG nor a JPEG picture";
    return false;
}

}  // namespace rq
