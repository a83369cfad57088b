/*
 * Parses XML with pugixml and finds elements by slash-separated paths. Parse checks size, form and
 * document type, and fills the caller's document only when all of that has passed. Select and
 * SelectAll split the path and let Collect walk the tree, one name per level, starting with the
 * name of the root element. The elements they return wrap pugixml nodes, which are valid only
 * while the parsed tree lives.
 */
#include "platform/net/XmlDocument.h"

#include <algorithm>

namespace rq {

namespace {
// 4,194,304 bytes, well above the 262,144 that NetLimits allows a downloaded document by default.
constexpr size_t kMaxDocumentText = 4u << 20;

// Empty names are dropped, so "/a//b/" gives "a" and "b". The results are views into `path`, which
// must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> names;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        if (!name.empty()) names.push_back(name);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return names;
}

bool NameIs(pugi::xml_node n, std::string_view name) {
    return n.type() == pugi::node_element && std::string_view(n.name()) == name;
}

// Goes depth first, so matches come out in document order. `names` must not be empty, because
// names[depth] is read without a check; both callers see to that.
void Collect(pugi::xml_node parent, const std::vector<std::string_view>& names, size_t depth,
             std::vector<XmlElement>& out, bool firstOnly) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (!NameIs(child, names[depth])) continue;
        if (depth + 1 == names.size()) {
            out.emplace_back(child);
        } else {
            Collect(child, names, depth + 1, out, firstOnly);
        }
        // Stops all levels as soon as something is found. If the first "a" has no "b", `out` is
        // still empty and the search for "a/b" goes on with the next "a".
        if (firstOnly && !out.empty()) return;
    }
}

void LineAndColumn(std::string_view text, ptrdiff_t offset, int& line, int& column) {
    line = 1;
    column = 1;
    size_t end = std::min(text.size(), static_cast<size_t>(std::max<ptrdiff_t>(offset, 0)));
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}
}  // namespace

bool XmlElement::HasAttribute(std::string_view name) const {
    // pugixml needs a null-terminated name, which a string_view does not promise, hence the copy.
    return node_ && static_cast<bool>(node_.attribute(std::string(name).c_str()));
}

std::string XmlElement::Attribute(std::string_view name, const std::string& fallback) const {
    if (!node_) return fallback;
    pugi::xml_attribute a = node_.attribute(std::string(name).c_str());
    // An attribute that is present but empty gives "", not the fallback.
    return a ? std::string(a.value()) : fallback;
}

bool XmlDocument::Parse(std::string_view text, XmlDocument& out, std::string& error) {
    if (text.size() > kMaxDocumentText) {
        error = "the document is " + std::to_string(text.size()) + " bytes, more than a document may be";
        return false;
    }
    auto doc = std::make_shared<pugi::xml_document>();
    // parse_doctype keeps a declaration as a node, so it can be seen and refused below.
    unsigned options = pugi::parse_default | pugi::parse_doctype;
    // load_buffer works on its own copy, so `text` may go away after Parse.
    pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result) {
        int line = 0, column = 0;
        LineAndColumn(text, result.offset, line, column);
        error = "the document is not well-formed XML: " + std::string(result.description()) + " at line " +
                std::to_string(line) + ", column " + std::to_string(column);
        return false;
    }
    for (pugi::xml_node n = doc->first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_doctype) {
            error = "the document has a document type declaration, which is not accepted";
            return false;
        }
    }
    if (!doc->document_element()) {
        error = "the document has no root element";
        return false;
    }
    // Reached only when every check has passed; on failure `out` keeps the document it had before.
    out.doc_ = std::move(doc);
    return true;
}

XmlElement XmlDocument::Root() const { return doc_ ? XmlElement(doc_->document_element()) : XmlElement(); }

XmlElement XmlDocument::Select(std::string_view path) const {
    if (!doc_) return {};
    std::vector<std::string_view> names = SplitPath(path);
    // A path without names, such as "" or "/", selects nothing rather than the root.
    if (names.empty()) return {};
    std::vector<XmlElement> found;
    Collect(*doc_, names, 0, found, true);
    return found.empty() ? XmlElement() : found.front();
}

std::vector<XmlElement> XmlDocument::SelectAll(std::string_view path) const {
    std::vector<XmlElement> found;
    if (!doc_) return found;
    std::vector<std::string_view> names = SplitPath(path);
    if (!names.empty()) Collect(*doc_, names, 0, found, false);
    return found;
}

}  // namespace rq
