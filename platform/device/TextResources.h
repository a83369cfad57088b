#pragma once
// Text resources packed with the game: files under the content folder's "resources" folder,
// read by name without extension ("allcommon" is resources/allcommon.xml), like a phone build's
// packed text assets.

#include <filesystem>
#include <string>
#include <string_view>

namespace rq {

// True when `name` names a packed resource: a relative path of plain names (letters, digits,
// "_", "-", "." and "/" between names), no "..", no absolute path.
bool IsResourceName(std::string_view name);

// Reads the resource `name` (the first of name.xml, name.txt, name.json, name); false with a
// reason when the name is not allowed, there is none, or it is bigger than `maxBytes`.
bool ReadTextResource(const std::filesystem::path& contentDir, std::string_view name, std::string& text,
                      std::string& error, size_t maxBytes = 1u << 20);

}  // namespace rq
