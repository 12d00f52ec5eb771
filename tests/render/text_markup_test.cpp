// The markup tokenizer: elements, their shortened keywords, ill-formed
// numbers with their messages, and plain text around them.
#include "render/text_markup.h"

#include <gtest/gtest.h>

#include <string>

namespace qor::render {
namespace {

// Checks the markup tokenizer by writing its token stream as one readable string and comparing
// that with an expected string. Each case goes through tokensOf, which asks nextMarkupToken for
// one token at a time and uses nameOf for the word of its kind. What the tokenizer reports on
// stderr is captured around that call and compared as well, so a case fixes both the tokens and
// the messages.
const char *nameOf(Markup m) {
    switch (m) {
        case Markup::End:
            return "end";
        case Markup::Text:
            return "text";
        case Markup::BeginSubscript:
            return "bsub";
        case Markup::EndSubscript:
            return "esub";
        case Markup::BeginSuperscript:
            return "bsup";
        case Markup::EndSuperscript:
            return "esup";
        case Markup::BeginUnderline:
            return "bund";
        case Markup::EndUnderline:
            return "eund";
        case Markup::Font:
            return "font";
        case Markup::OwnFont:
            return "ownfont";
        case Markup::Size:
            return "size";
        case Markup::OwnSize:
            return "ownsize";
        case Markup::Raise:
            return "raise";
        case Markup::Lower:
            return "lower";
        case Markup::Mark:
            return "mark";
        case Markup::Back:
            return "back";
        case Markup::Split:
            return "split";
    }
    // Reached only by a value outside the enumerators above; with no default label, compilers can
    // warn when a new kind has no case here.
    return "?";
}

// The tokens of a text, e.g. "text(a) bsup text(2) esup".
std::string tokensOf(std::string_view text) {
    std::string out;
    // The tokenizer moves this position past each token it returns; nothing else in the loop
    // changes it, and only an End token leaves the loop.
    std::size_t position = 0;
    for (;;) {
        const MarkupToken t = nextMarkupToken(text, position);
        if (t.kind == Markup::End) break;
        if (!out.empty()) out += ' ';
        out += nameOf(t.kind);
        if (t.kind == Markup::Text) out += "(" + std::string(t.text) + ")";
        // Only these kinds print a number. A bare [FONT] or [SIZE] arrives as OwnFont or OwnSize
        // and so shows as a word alone.
        if (t.kind == Markup::Font || t.kind == Markup::Size || t.kind == Markup::Raise ||
            t.kind == Markup::Lower)
            out += "=" + std::to_string(t.value);
    }
    return out;
}

TEST(TextMarkup, SplitsTextsIntoRunsAndElements) {
    // The accepted limits show in pairs of rows: font 17 passes and 18 stays text, size 1000
    // passes and 1001 stays text, raise or lower takes 999 but neither 0 nor 1000. A size too long
    // for an int is reported as 2147483647.
    const struct {
        const char *text;
        const char *tokens;
        const char *messages;
    } cases[] = {
        {"a[BSUP]2[ESUP]b", "text(a) bsup text(2) esup text(b)", ""},
        {"H[BSUB]2[ESUB]O", "text(H) bsub text(2) esub text(O)", ""},
        {"[BUND]u[EUND][MARK]m[BACK][SPLIT]", "bund text(u) eund mark text(m) back split", ""},
        {"[FONT=3]x[FONT][SIZE=40]y[SIZE]", "font=3 text(x) ownfont size=40 text(y) ownsize", ""},
        {"[FONT=0]a[FONT=17]b", "font=0 text(a) font=17 text(b)", ""},
        {"[SIZE=1000][SIZE=0]", "size=1000 size=0", ""},
        {"[RAISE=50]r[LOWER=999]l", "raise=50 text(r) lower=999 text(l)", ""},
        // Keywords compare over the length written, the first element wins.
        {"[BS]x[SP]", "bsub text(x) split", ""},
        {"[BSUX]", "text([BSUX])", ""},
        {"[B]", "text([B])", ""},
        {"[SPLITS]", "text([SPLITS])", ""},
        {"a[b", "text(a) text([b)", ""},
        {"[", "text([)", ""},
        {"[BSUB=2]", "text([BSUB=2])", ""},
        {"[RAISE]", "text([RAISE])", ""},
        // Ill-formed numbers stay text and are reported.
        {"[FONT=07]", "text([FONT=07])", "No Font end bracket str:[FONT=07]\n"},
        {"[FONT=x]", "text([FONT=x])", "fontNo Invalid\n"},
        {"[FONT=18]", "text([FONT=18])", "fontNo:18 fontNo error\n"},
        {"[FONT=-1]", "text([FONT=-1])", "fontNo:-1 fontNo error\n"},
        {"[SIZE=1001]", "text([SIZE=1001])", "size:1001 size error\n"},
        {"[SIZE=a]", "text([SIZE=a])", "Invalid size\n"},
        {"[SIZE=040]", "text([SIZE=040])", "No Size end bracket str:[SIZE=040]\n"},
        {"[RAISE=0]", "text([RAISE=0])", "Raise/Lower Number Invalid\n"},
        {"[LOWER=1000]", "text([LOWER=1000])", "Raise/Lower Number:1000 error\n"},
        {"[RAISE=0050]", "text([RAISE=0050])", "No Raise/Lower end bracket str:[RAISE=0050]\n"},
        {"[RAISE=5 ]", "raise=5", ""},
        {"[SIZE=99999999999999]", "text([SIZE=99999999999999])", "size:2147483647 size error\n"},
    };
    for (const auto &c : cases) {
        ::testing::internal::CaptureStderr();
        // The tokens must be read while the capture is open, since the messages are written during
        // tokenizing. GetCapturedStderr then closes the capture, which the next round needs before
        // it can start its own.
        const std::string tokens = tokensOf(c.text);
        const std::string messages = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(tokens, c.tokens) << c.text;
        EXPECT_EQ(messages, c.messages) << c.text;
    }
}

// Uses the same ill-formed [FONT=07] that gives a message in the test above; here one capture
// spans all three calls and must end up empty.
TEST(TextMarkup, FirstLineEndsAtTheFirstSplitWithoutReporting) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(firstMarkupLine("ab[SPLIT]cd[SPLIT]e"), "ab");
    // Without a split the whole text comes back, ill-formed element included.
    EXPECT_EQ(firstMarkupLine("[FONT=07]x"), "[FONT=07]x");
    EXPECT_EQ(firstMarkupLine(""), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace qor::render
