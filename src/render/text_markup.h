// The text markup: elements in square brackets inside chart texts (sub- and
// superscripts, underlining, font, size and baseline changes, a return point
// and line splits). The tokenizer splits a text into runs of plain text and
// elements; an ill-formed element is reported on the standard error stream
// and stays plain text.
#pragma once

#include <cstddef>
#include <string_view>

namespace qor::render {

enum class Markup {
    End,
    Text,
    BeginSubscript,
    EndSubscript,
    BeginSuperscript,
    EndSuperscript,
    BeginUnderline,
    EndUnderline,
    Font,     // value: font number 0..17
    OwnFont,  // back to the text's own font
    Size,     // value: size 0..1000
    OwnSize,  // back to the text's own size
    Raise,    // value: percent of the character height, 1..999
    Lower,
    Mark,
    Back,
    Split,
};

struct MarkupToken {
    Markup kind;
    std::string_view text;  // the characters of a Text token
    int value;
};

// The token at position in text; position moves past it. With report off an
// ill-formed element is not written to the error stream (for measuring a
// text that is reported when it is drawn).
MarkupToken nextMarkupToken(std::string_view text, std::size_t &position, bool report = true);

// The part of text before its first line split.
std::string_view firstMarkupLine(std::string_view text);

}  // namespace qor::render
