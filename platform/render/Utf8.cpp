/*
 * Turns UTF-8 bytes into code points by reading the length from the lead byte, folding in the
 * continuation bytes and then checking the range of the result.
 */
#include "platform/render/Utf8.h"

namespace rq::gfx {

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            length = 1;
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            cp = c & 0x07;
        }
        // A stray continuation byte or a lead byte of 0xF8 and above matches no case and leaves
        // the length at 0.
        bool ok = length > 0 && i + length <= text.size();
        // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 130, then 8364,
        // which is U+20AC.
        for (int k = 1; ok && k < length; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
            } else {
                cp = (cp << 6) | (cc & 0x3F);
            }
        }
        // Overlong forms and surrogates are as broken as a cut-off sequence.
        static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        // The minimum is looked up by length: C0 80 decodes to 0 with length 2, below 0x80, so it
        // is refused.
        if (ok && (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (ok) {
            out.push_back(cp);
            i += length;
        } else {
            out.push_back(0xFFFD);
            ++i;
        }
    }
    return out;
}

}  // namespace rq::gfx
