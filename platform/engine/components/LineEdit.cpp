/*
 * Edits one line of UTF-8 text with a caret and a selection anchor, both byte offsets that must
 * sit on character boundaries. Text enters through CleanTypedText, so stepping and counting can
 * rely on well-formed sequences. Limits and the character-based setters count code points, which
 * Utf8Prefix turns into offsets. The editing calls return whether the text changed.
 */
#include "platform/engine/components/LineEdit.h"

#include <algorithm>

namespace rq {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed sequence at `at` and its code point, or 0 when it is broken.
size_t DecodeAt(std::string_view s, size_t at, char32_t& cp) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[at + i]); };
    const unsigned char lead = b(0);
    // The lead byte's high bits give the length; a stray continuation byte or anything from 0xF8
    // up gives 0.
    size_t len = lead < 0x80             ? 1
                 : (lead & 0xE0) == 0xC0 ? 2
                 : (lead & 0xF0) == 0xE0 ? 3
                 : (lead & 0xF8) == 0xF0 ? 4
                                         : 0;
    // Also refuses a sequence cut off by the end of the text, which keeps the loop below from
    // reading past it.
    if (len == 0 || at + len > s.size()) return 0;
    // Keeps the lead byte's payload bits; each further byte adds six. For C3 A9: 3, then 3 * 64 +
    // 0x29 = 0xE9.
    cp = len == 1 ? lead : len == 2 ? (lead & 0x1F) : len == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (size_t i = 1; i < len; ++i) {
        if (!IsContinuation(b(i))) return 0;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values beyond Unicode. C0 AF decodes to 0x2F, below
    // the 0x80 a two-byte sequence must reach.
    if (cp < kSmallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// Covers tabs, line breaks and the Unicode line and paragraph separators, so the text stays on one
// line.
bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029; }
}  // namespace

size_t Utf8Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += !IsContinuation(c);
    return n;
}

// Gives the byte offset where character number `chars` starts, or the size if there are fewer. In
// "aéb" (4 bytes), 2 gives 3, the offset of "b".
size_t Utf8Prefix(std::string_view s, size_t chars) {
    size_t i = 0;
    for (size_t n = 0; i < s.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(s[i])) && n++ == chars) break;
    }
    return i;
}

std::string CleanTypedText(std::string_view typed) {
    std::string out;
    out.reserve(typed.size());
    for (size_t at = 0; at < typed.size();) {
        char32_t cp = 0;
        size_t len = DecodeAt(typed, at, cp);
        if (len == 0) {
            ++at;  // a broken byte is skipped alone, so what follows it still counts
            continue;
        }
        if (!IsControl(cp)) out.append(typed.substr(at, len));
        at += len;
    }
    return out;
}

LineEdit::LineEdit(std::string text, size_t limit) : limit_(limit) { SetText(text); }

void LineEdit::SetText(std::string_view text) {
    text_ = CleanTypedText(text);
    // A limit of 0 means no limit. Cutting at a character boundary never leaves half a sequence.
    if (limit_ > 0) text_.resize(Utf8Prefix(text_, limit_));
    caret_ = anchor_ = text_.size();
}

void LineEdit::SetLimit(size_t limit) {
    limit_ = limit;
    // Text that still fits keeps its caret and selection; cutting it moves the caret to the end.
    if (limit_ > 0 && Utf8Length(text_) > limit_) SetText(std::string(text_));
}

bool LineEdit::EraseSelection() {
    if (!hasSelection()) return false;
    // The anchor may lie on either side of the caret, depending on which way the selection was
    // made.
    const size_t from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
    text_.erase(from, to - from);
    caret_ = anchor_ = from;
    return true;
}

void LineEdit::MoveTo(size_t at, bool extend) {
    caret_ = at;
    if (!extend) anchor_ = at;
}

bool LineEdit::Insert(std::string_view typed) {
    std::string clean = CleanTypedText(typed);
    if (clean.empty()) return false;
    // The selection goes before the room is measured, so its characters can be replaced. With
    // limit 5 and two of five characters selected, typing "abc" inserts "ab".
    const bool erased = EraseSelection();
    if (limit_ > 0) {
        size_t room = limit_ > Utf8Length(text_) ? limit_ - Utf8Length(text_) : 0;
        clean.resize(Utf8Prefix(clean, room));
    }
    if (clean.empty()) return erased;
    text_.insert(caret_, clean);
    caret_ += clean.size();
    anchor_ = caret_;
    return true;
}

bool LineEdit::Backspace() {
    // A selection is all that goes; the character before it stays.
    if (EraseSelection()) return true;
    if (caret_ == 0) return false;
    size_t from = Previous(caret_);
    text_.erase(from, caret_ - from);
    caret_ = anchor_ = from;
    return true;
}

bool LineEdit::Delete() {
    if (EraseSelection()) return true;
    if (caret_ >= text_.size()) return false;
    // The text after the caret moves up to it, so caret and anchor stay as they are.
    text_.erase(caret_, Next(caret_) - caret_);
    return true;
}

void LineEdit::Left(bool extend) {
    // Without extending, a selection collapses to its near edge instead of stepping: with anchor 1
    // and caret 4, Left goes to 1 and Right to 4.
    MoveTo(hasSelection() && !extend ? std::min(anchor_, caret_) : Previous(caret_), extend);
}
void LineEdit::Right(bool extend) {
    MoveTo(hasSelection() && !extend ? std::max(anchor_, caret_) : Next(caret_), extend);
}
void LineEdit::Home(bool extend) { MoveTo(0, extend); }
void LineEdit::End(bool extend) { MoveTo(text_.size(), extend); }

void LineEdit::SelectAll() {
    // The caret ends up last, so extending to the left afterwards shrinks the selection from its
    // end.
    anchor_ = 0;
    caret_ = text_.size();
}

void LineEdit::SetCaretCharacters(size_t chars) { caret_ = anchor_ = Utf8Prefix(text_, chars); }

// Counts past the end stop at the end, and the anchor may come after the caret.
void LineEdit::SetSelectionCharacters(size_t anchorChars, size_t caretChars) {
    anchor_ = Utf8Prefix(text_, anchorChars);
    caret_ = Utf8Prefix(text_, caretChars);
}

size_t LineEdit::Previous(size_t at) const {
    if (at == 0) return 0;
    // Steps back one byte, then on to the lead byte: from the end of "aé", offset 3, past 2 to 1.
    --at;
    while (at > 0 && IsContinuation(static_cast<unsigned char>(text_[at]))) --at;
    return at;
}

size_t LineEdit::Next(size_t at) const {
    if (at >= text_.size()) return text_.size();
    ++at;
    while (at < text_.size() && IsContinuation(static_cast<unsigned char>(text_[at]))) ++at;
    return at;
}

}  // namespace rq
