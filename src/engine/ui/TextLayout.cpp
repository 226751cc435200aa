/*
 * Turns a string into positioned runs in two passes. Tokenize cuts it into words, blanks, single
 * non-ASCII characters, sprites, newlines and style tags, as views into the input. LayoutText then
 * measures the tokens one by one, decides where lines break and lets Builder append them, merging
 * neighbouring text into one run. Line widths grow as tokens are added, and the overall size is
 * taken from the finished lines.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/FontMetrics.h"

namespace Engine {

namespace {

enum class TokenKind { Word, Space, Wide, Sprite, Newline, Style };

// The view points into the string given to Tokenize, which must outlive the tokens.
struct Token {
    TokenKind kind;
    std::string_view text;
    int sprite = -1;
};

bool IsStyleTag(std::string_view tag) {
    static constexpr std::string_view kPlain[] = {"b", "/b", "i",      "/i",
                                                  "u", "/u", "/color", "/size"};
    for (std::string_view t : kPlain)
        if (tag == t) return true;
    // Only the prefix is checked: the value after the equals sign is not parsed, and the tag is
    // dropped from the output.
    return tag.starts_with("color=") || tag.starts_with("size=");
}

// Length of the markup tag at s[i] ('<'), or 0 when it is not one we know.
std::size_t TagAt(std::string_view s, std::size_t i, Token& out) {
    std::size_t close = s.find('>', i + 1);
    // An unclosed '<' is ordinary text.
    if (close == std::string_view::npos) return 0;
    std::string_view tag = s.substr(i + 1, close - i - 1);
    if (tag.starts_with("sprite=")) {
        std::string_view digits = tag.substr(7);
        // Accepts both sprite=3 and sprite="3". The size test keeps a lone quote from counting as
        // a pair; it then fails the digit check.
        if (digits.starts_with('"') && digits.ends_with('"') && digits.size() >= 2)
            digits = digits.substr(1, digits.size() - 2);
        // Six digits at most keep the index within 999999, so the sum below cannot overflow an
        // int.
        if (digits.empty() || digits.size() > 6 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return 0;
        int n = 0;
        for (char c : digits) n = n * 10 + (c - '0');
        out = {TokenKind::Sprite, s.substr(i, close - i + 1), n};
        return close - i + 1;
    }
    if (IsStyleTag(tag)) {
        out = {TokenKind::Style, s.substr(i, close - i + 1)};
        return close - i + 1;
    }
    return 0;
}

// Reads the length from the lead byte alone. A stray continuation byte (0x80 to 0xBF) counts as 1,
// so the scan still advances.
std::size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\n') {
            tokens.push_back({TokenKind::Newline, s.substr(i, 1)});
            ++i;
        } else if (Token tag{TokenKind::Word, {}}; c == '<' && TagAt(s, i, tag) > 0) {
            // The token's text spans the whole tag with its brackets, so its size is the distance
            // to skip.
            i += tag.text.size();
            tokens.push_back(tag);
        } else if (c == ' ' || c == '\t') {
            std::size_t j = i;
            while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) ++j;
            tokens.push_back({TokenKind::Space, s.substr(i, j - i)});
            i = j;
        } else if (c >= 0x80) {
            // A character cut off at the end of the string yields just the bytes left.
            std::size_t n = std::min(Utf8Length(c), s.size() - i);
            tokens.push_back({TokenKind::Wide, s.substr(i, n)});
            i += n;
        } else {
            // Starts past the first character, which is taken unconditionally: an unknown tag
            // arrives here with '<', and testing that would give an empty word and an endless
            // loop.
            std::size_t j = i + 1;
            while (j < s.size()) {
                unsigned char d = static_cast<unsigned char>(s[j]);
                if (d == ' ' || d == '\t' || d == '\n' || d == '<' || d >= 0x80) break;
                ++j;
            }
            tokens.push_back({TokenKind::Word, s.substr(i, j - i)});
            i = j;
        }
    }
    return tokens;
}

// Appends to the last line of a layout it does not own. There is at least one line from
// construction on. A reference from line() must not be kept across NewLine, which may reallocate
// the vector.
class Builder {
public:
    explicit Builder(TextLayout& out) : _out(out) { _out.lines.emplace_back(); }

    TextLine& line() { return _out.lines.back(); }
    void AddText(std::string_view text, float width) {
        // Text continues the last run unless that is a sprite. A new run starts at the line's
        // width so far, which is why the width is increased last.
        TextLine& l = line();
        if (l.runs.empty() || l.runs.back().spriteIndex >= 0)
            l.runs.push_back({std::string(), -1, l.width, 0});
        l.runs.back().text.append(text);
        l.runs.back().width += width;
        l.width += width;
    }
    void AddSprite(int index, float width) {
        TextLine& l = line();
        l.runs.push_back({std::string(), index, l.width, width});
        l.width += width;
    }
    void NewLine() { _out.lines.emplace_back(); }
    // Drops trailing blanks of the line before a wrap.
    void TrimTrailingSpace(const FontMetrics& m, float size) {
        TextLine& l = line();
        if (l.runs.empty() || l.runs.back().spriteIndex >= 0) return;
        TextRun& r = l.runs.back();
        // Nothing but blanks gives npos; the whole run is then the tail and is removed below,
        // leaving no empty run.
        std::size_t keep = r.text.find_last_not_of(" \t");
        std::string_view tail = keep == std::string::npos
                                    ? std::string_view(r.text)
                                    : std::string_view(r.text).substr(keep + 1);
        if (tail.empty()) return;
        // The tail is a view into r.text, so it has to be measured before the resize.
        float w = m.Width(tail, size);
        r.text.resize(r.text.size() - tail.size());
        r.width -= w;
        l.width -= w;
        if (r.text.empty()) l.runs.pop_back();
    }

private:
    TextLayout& _out;
};

}  // namespace

TextLayout LayoutText(std::string_view text, const FontMetrics& metrics,
                      const TextLayoutParams& params) {
    TextLayout out;
    const float size = params.fontSize;
    out.lineHeight = metrics.LineHeight(size);
    Builder b(out);
    bool wrapped = false;  // the current line began at a wrap: skip leading blanks
    for (const Token& t : Tokenize(text)) {
        float width = 0;
        switch (t.kind) {
            case TokenKind::Style:
                // Continues the token loop, not just the switch: nothing is placed, and the text
                // on both sides can share a run.
                continue;
            case TokenKind::Newline:
                b.NewLine();
                wrapped = false;
                continue;
            case TokenKind::Sprite:
                // At size 36 an aspect of 2 gives a width of 72; without a callback the sprite is
                // square.
                width = size * (params.spriteAspect ? params.spriteAspect(t.sprite) : 1.0f);
                break;
            default:
                width = metrics.Width(t.text, size);
                break;
        }
        if (t.kind == TokenKind::Space && wrapped && b.line().runs.empty()) continue;
        // Blanks never cause a wrap; they may overhang and are trimmed when the next token wraps.
        // With wrapWidth 100, a word of 60, a blank of 10 and a word of 40 make 110, so the first
        // line shrinks to 60 and the second starts with 40. A token too wide for an empty line
        // stays there and overflows.
        if (params.wrapWidth > 0 && t.kind != TokenKind::Space && !b.line().runs.empty() &&
            b.line().width + width > params.wrapWidth) {
            b.TrimTrailingSpace(metrics, size);
            b.NewLine();
            wrapped = true;
        }
        if (t.kind == TokenKind::Sprite)
            b.AddSprite(t.sprite, width);
        else
            b.AddText(t.text, width);
    }
    // Builder began with one line, so an empty string would otherwise be one line high. A trailing
    // newline does count: "a\n" has two lines.
    if (text.empty()) out.lines.clear();
    for (const TextLine& l : out.lines) out.width = std::max(out.width, l.width);
    out.height = out.lineHeight * static_cast<float>(out.lines.size());
    return out;
}

}  // namespace Engine
