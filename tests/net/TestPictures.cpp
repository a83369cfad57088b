/*
 * Builds the test pictures and finds a port that refuses connections. Good pictures start from one
 * computed pattern, which stb_image_write turns into a PNG and libjpeg into a JPEG. The false ones
 * are either put together chunk by chunk with correct checksums or made by changing a good file,
 * so that a decoder meets just the fault under test. Everything is returned as bytes in a string,
 * and the same arguments give the same picture.
 */
#include "tests/net/TestPictures.h"

#include <arpa/inet.h>
#include <jpeglib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "tests/net/LoopbackServer.h"

namespace rq::test {

namespace {
// Gives a gradient whose channels differ by 60, each value wrapped to a byte: x = 1, y = 2,
// channel 1 gives 4 + 4 + 60 = 68, and x = 64, y = 0, channel 0 wraps to 0.
std::vector<unsigned char> Pattern(int w, int h, int channels) {
    std::vector<unsigned char> px(size_t(w) * h * channels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c)
                px[(size_t(y) * w + x) * channels + c] = static_cast<unsigned char>((x * 4 + y * 2 + c * 60) & 0xff);
    return px;
}

// Write callback for stb_image_write, which may call it more than once; ctx is the string that
// collects the bytes.
void Append(void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size);
}

// The CRC-32 that PNG chunks carry, worked out bit by bit without a table, which is quick enough
// for small chunks.
uint32_t Crc32(const unsigned char* p, size_t n) {
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}

void PutBigEndian(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

// Writes length, type, data and checksum in the order PNG needs. The length counts the data alone,
// while the checksum covers the type and the data, hence the joined string. An empty chunk still
// takes 12 bytes.
void Chunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    std::string typed = std::string(type, 4) + data;
    out += typed;
    PutBigEndian(out, Crc32(reinterpret_cast<const unsigned char*>(typed.data()), typed.size()));
}
}  // namespace

std::string MakePng(int width, int height) {
    std::vector<unsigned char> px = Pattern(width, height, 4);
    std::string out;
    // The last argument is the row stride in bytes, four per pixel with no padding.
    stbi_write_png_to_func(Append, &out, width, height, 4, px.data(), width * 4);
    return out;
}

std::string MakeJpeg(int width, int height) {
    std::vector<unsigned char> px = Pattern(width, height, 3);
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer and hands over its ownership; address and size are only final
    // after jpeg_finish_compress.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg advances next_scanline itself with each row written, so the loop needs no
        // counter of its own.
        JSAMPROW row = px.data() + size_t(info.next_scanline) * width * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::string out(reinterpret_cast<char*>(buffer), size);
    jpeg_destroy_compress(&info);
    // jpeg_destroy_compress does not release the output buffer, so it is freed here, after the
    // copy into the string.
    free(buffer);
    return out;
}

std::string MakePngClaiming(unsigned width, unsigned height) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5);
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
    Chunk(out, "IEND", "");
    return out;
}

std::string MakePngWithEmptyDataChunk() {
    std::string png = MakePng(8, 6);
    std::string empty;
    Chunk(empty, "IDAT", "");
    // The header ends at byte 33: 8 bytes of signature, then 4 of length, 4 of type, 13 of data
    // and 4 of checksum.
    return png.substr(0, 33) + empty + png.substr(33);
}

std::string MakeJpegClaiming(unsigned width, unsigned height) {
    std::string jpeg = MakeJpeg(16, 16);
    for (size_t i = 0; i + 9 < jpeg.size(); ++i) {
        auto b = [&](size_t k) { return static_cast<unsigned char>(jpeg[k]); };
        // Looks for the frame header of a baseline or progressive JPEG. After the two marker bytes
        // come two of length and one of precision, so the height starts at i + 5 and the width at
        // i + 7, high byte first: 60000 is written as 0xEA, 0x60.
        if (b(i) == 0xFF && (b(i + 1) == 0xC0 || b(i + 1) == 0xC2)) {
            jpeg[i + 5] = static_cast<char>(height >> 8);
            jpeg[i + 6] = static_cast<char>(height);
            jpeg[i + 7] = static_cast<char>(width >> 8);
            jpeg[i + 8] = static_cast<char>(width);
            break;
        }
    }
    return jpeg;
}

int RefusingPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname then tells which one it was.
    addr.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    int port = ntohs(addr.sin_port);
    close(fd);
    return port;
}

}  // namespace rq::test
