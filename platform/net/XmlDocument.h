#pragma once
// The configuration documents the game downloads, read with pugixml behind the few calls the
// game needs: load from text with a clear error, select an element by a path of names, read
// attributes. Document type declarations are refused, so no entity of any kind is expanded.

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

class XmlElement {
public:
    XmlElement() = default;
    explicit XmlElement(pugi::xml_node node) : node_(node) {}
    explicit operator bool() const { return static_cast<bool>(node_); }
    std::string name() const { return node_.name(); }
    bool HasAttribute(std::string_view name) const;
    // The attribute's text, or `fallback` when the element or the attribute is missing.
    std::string Attribute(std::string_view name, const std::string& fallback = "") const;

private:
    pugi::xml_node node_;
};

class XmlDocument {
public:
    // Parses `text` whole; on failure returns false with the line, column and reason, and `out` is untouched.
    static bool Parse(std::string_view text, XmlDocument& out, std::string& error);

    bool empty() const { return !doc_; }
    void Clear() { doc_.reset(); }
    XmlElement Root() const;
    // The first element at "a/b/c" (names from the root down); null when there is none.
    XmlElement Select(std::string_view path) const;
    // Every element at the path, in document order.
    std::vector<XmlElement> SelectAll(std::string_view path) const;

private:
    std::shared_ptr<pugi::xml_document> doc_;
};

}  // namespace rq
