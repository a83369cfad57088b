#pragma once
// One line of text being edited: the text, a caret between characters, a selection from an anchor
// to the caret, and a cap in characters.
// Works on UTF-8 and never leaves the caret inside a character, so whatever is typed, deleted or
// stepped over, the text stays valid UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace rq {

// Characters (code points) of valid UTF-8.
size_t Utf8Length(std::string_view s);
// The byte length of the first `chars` characters (the whole text when it has fewer).
size_t Utf8Prefix(std::string_view s, size_t chars);
// What a single line may take from typed or pasted text: well-formed UTF-8 without control
// characters. Broken sequences, overlong forms, surrogates and controls (tab, line breaks,
// escape, delete) are dropped.
std::string CleanTypedText(std::string_view typed);

class LineEdit {
public:
    explicit LineEdit(std::string text = "", size_t limit = 0);

    const std::string& text() const { return text_; }
    size_t caret() const { return caret_; }    // in bytes, always at a character boundary
    size_t anchor() const { return anchor_; }  // the other end of the selection; the caret when none
    bool hasSelection() const { return anchor_ != caret_; }
    size_t limit() const { return limit_; }  // characters; 0: no limit

    // Replaces the text (cut to the limit) and puts the caret at its end.
    void SetText(std::string_view text);
    void SetLimit(size_t limit);
    // Replaces the selection, or inserts at the caret, with what fits under the limit; returns
    // whether the text changed.
    bool Insert(std::string_view typed);
    bool Backspace();  // the selection, else the character before the caret
    bool Delete();     // the selection, else the character after the caret
    // Caret moves; `extend` keeps the anchor (Shift held), else the selection goes. Without
    // `extend`, Left and Right from a selection land on its start and its end.
    void Left(bool extend = false);
    void Right(bool extend = false);
    void Home(bool extend = false);
    void End(bool extend = false);
    void SelectAll();
    // The caret after `chars` characters (the end when there are fewer), with the anchor after
    // `anchorChars` (by default the caret's place: nothing selected).
    void SetCaretCharacters(size_t chars);
    void SetSelectionCharacters(size_t anchorChars, size_t caretChars);

private:
    size_t Previous(size_t at) const;
    size_t Next(size_t at) const;
    bool EraseSelection();
    void MoveTo(size_t at, bool extend);
    std::string text_;
    size_t caret_ = 0;
    size_t anchor_ = 0;
    size_t limit_ = 0;
};

}  // namespace rq
