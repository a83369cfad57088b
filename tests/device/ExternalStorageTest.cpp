/*
 * Checks that file access by relative path stays within its root folder, using real folders and
 * symbolic links on disk. The fixture builds two sibling folders, one used as the storage root and
 * one that must stay out of reach. The tests then go through resolving, listing and reading in
 * turn, and finish with packed text resources, which take plain names in place of free paths.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/device/ExternalStorage.h"
#include "platform/device/TextResources.h"

namespace rq {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder tree under the system's temporary folder and removes it
// afterwards.
class StorageFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test programs running at the same time out of each
        // other's folders.
        base = fs::temp_directory_path() / ("rq_storage_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of the same name, so it is cleared
        // first.
        fs::remove_all(base);
        fs::create_directories(base / "external");
        fs::create_directories(base / "outside");
        std::ofstream(base / "outside" / "secret.png") << "secret";
    }
    void TearDown() override { fs::remove_all(base); }
    fs::path base;
};

TEST_F(StorageFolder, PathsThatLeaveTheFolderAreRefused) {
    ExternalStorage storage(base / "external");
    fs::create_directories(base / "external" / "Motorlot");
    // The link's own path lies inside the root and only its target lies outside, so checking the
    // text for ".." is not enough: links have to be followed.
    fs::create_symlink(base / "outside", base / "external" / "escape");
    struct Case {
        const char* path;
        bool inside;
    } cases[] = {
        {"Motorlot/Plate", true},     {"Motorlot/./Plate/", true},     {"../outside", false},
        {"Motorlot/../../x", false},  {"/mnt/sdcard/Motorlot", false}, {"escape", false},
        {"escape/secret.png", false},
    };
    for (const Case& c : cases) {
        fs::path out;
        std::string error;
        EXPECT_EQ(storage.Resolve(c.path, out, error), c.inside) << c.path << ": " << error;
        if (!c.inside) {
            // A refusal must give a reason and leave `out` empty, so a caller cannot go on with a
            // half-built path.
            EXPECT_FALSE(error.empty());
            EXPECT_TRUE(out.empty());
        }
    }
    std::string bytes, error;
    // The file is only six bytes long, so the 1024 limit cannot be what refuses it.
    EXPECT_FALSE(storage.ReadFile("escape/secret.png", bytes, 1024, error));
    EXPECT_TRUE(bytes.empty());
}

TEST_F(StorageFolder, FilesAreListedByNameSkippingFoldersAndEscapingLinks) {
    ExternalStorage storage(base / "external");
    std::string error;
    ASSERT_TRUE(storage.EnsureFolder("Motorlot/Plate", error)) << error;
    fs::path plate = base / "external" / "Motorlot" / "Plate";
    // b.png is written first, so the listed order cannot simply be the order of creation. The
    // folder and the link have names that would sort ahead of both files if they were listed.
    std::ofstream(plate / "b.png") << "bb";
    std::ofstream(plate / "a.png") << "a";
    fs::create_directories(plate / "0-folder");
    fs::create_symlink(base / "outside" / "secret.png", plate / "0-link.png");
    EXPECT_EQ(storage.ListFiles("Motorlot/Plate", error), (std::vector<std::string>{"a.png", "b.png"}));
    std::string bytes;
    // The size limit is inclusive: two bytes pass with a limit of 2 and fail with a limit of 1.
    EXPECT_TRUE(storage.ReadFile("Motorlot/Plate/b.png", bytes, 2, error)) << error;
    EXPECT_EQ(bytes, "bb");
    EXPECT_FALSE(storage.ReadFile("Motorlot/Plate/b.png", bytes, 1, error));
    EXPECT_NE(error.find("larger than"), std::string::npos);
    EXPECT_TRUE(storage.ListFiles("Missing", error).empty());
}

TEST_F(StorageFolder, PackedResourcesAreReadByPlainNamesOnly) {
    fs::create_directories(base / "resources");
    std::ofstream(base / "resources" / "allcommon.xml") << "<gameconfigs/>";
    std::string text, error;
    // The caller passes the base folder and the bare name; the "resources" folder and the ".xml"
    // ending are found by the reader.
    ASSERT_TRUE(ReadTextResource(base, "allcommon", text, error)) << error;
    EXPECT_EQ(text, "<gameconfigs/>");
    for (const char* bad : {"../outside/secret.png", "/etc/passwd", "", "a//b", "res/../x", "a b"}) {
        EXPECT_FALSE(ReadTextResource(base, bad, text, error)) << bad;
        // A malformed name and a well-formed name with no file give different messages, so the two
        // cases can be told apart.
        EXPECT_NE(error.find("not a resource name"), std::string::npos) << bad << ": " << error;
    }
    EXPECT_FALSE(ReadTextResource(base, "none", text, error));
    EXPECT_NE(error.find("no resource 'none'"), std::string::npos);
    // The last argument is a size limit: the text is 14 characters long, so 4 is too small.
    EXPECT_FALSE(ReadTextResource(base, "allcommon", text, error, 4));
}

}  // namespace
}  // namespace rq
