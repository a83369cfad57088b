/*
 * Checks how the data folder is chosen and that having none is reported as an error. Variables
 * reach ResolveDataFolder through a lookup function, so the tests never touch the real
 * environment.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/device/DataFolder.h"

namespace rq {
namespace {

struct FolderCase {
    std::string option;
    std::map<std::string, std::string> env;
    std::string expected;
};

TEST(DataFolder, ResolvesOptionThenXdgThenHome) {
    // A relative option is kept as given, but a relative or empty XDG_DATA_HOME is skipped in
    // favour of HOME. With nothing to go on the result is an empty path.
    const FolderCase cases[] = {
        {"/games/rq", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/home/p"}}, "/games/rq"},
        {"relative/dir", {{"HOME", "/home/p"}}, "relative/dir"},
        {"", {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}}, "/x/data/roadquesta"},
        {"", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/roadquesta"},
        {"", {{"XDG_DATA_HOME", "not/absolute"}, {"HOME", "/home/p"}}, "/home/p/.local/share/roadquesta"},
        {"", {{"HOME", "/home/p"}}, "/home/p/.local/share/roadquesta"},
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        const EnvLookup env = [&](const std::string& name) -> std::optional<std::string> {
            const auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(ResolveDataFolder(c.option, env).string(), c.expected) << "option '" << c.option << "'";
    }
}

TEST(DataFolder, NoFolderAtAllIsAClearError) {
    std::string error;
    // The empty path is what resolving yields without option or variables; the message must point
    // the player to --data.
    EXPECT_FALSE(EnsureDataFolder({}, error));
    EXPECT_NE(error.find("--data"), std::string::npos) << error;
}

}  // namespace
}  // namespace rq
