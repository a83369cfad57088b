/*
 * Gives a test its own empty directory and helpers that build paths and move raw bytes in and out
 * of it. SetUp must run before any helper, since it sets the path they join onto.
 */
#pragma once
// A scratch folder per test, removed afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace rq {

class AudioTempDir : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs apart, and the suite and test names separate tests
        // within one process.
        dir = std::filesystem::temp_directory_path() /
              ("rq_audio_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed delete without throwing out of TearDown.
        std::filesystem::remove_all(dir, ec);
    }
    std::string PathOf(const std::string& file) const { return (dir / file).string(); }
    std::string WriteBytes(const std::string& file, const std::string& bytes) const {
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the path is returned.
        std::ofstream(dir / file, std::ios::binary) << bytes;
        return PathOf(file);
    }
    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir;
};

}  // namespace rq
