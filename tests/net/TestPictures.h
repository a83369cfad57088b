#pragma once
// Small pictures made in memory for tests: real PNG and JPEG files, and damaged ones.

#include <string>

namespace rq::test {

std::string MakePng(int width, int height);
std::string MakeJpeg(int width, int height);
// A well-formed PNG whose header claims the given size (its data is a few bytes).
std::string MakePngClaiming(unsigned width, unsigned height);
// A real PNG with an empty picture data chunk right after its header.
std::string MakePngWithEmptyDataChunk();
// A small JPEG whose frame header is rewritten to claim the given size.
std::string MakeJpegClaiming(unsigned width, unsigned height);

}  // namespace rq::test
