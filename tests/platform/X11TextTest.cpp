// SPDX-License-Identifier: GPL-3.0-or-later
// X11TextTest: reading STRING, UTF8_STRING and compound text titles, and choosing WM_NAME's type.
#include "X11Text.h"

#include <gtest/gtest.h>

namespace {

// Expected texts are read as UTF-8 whatever the encoding under test, so Text("\xef\xbf\xbdx") is
// U+FFFD, the replacement character, followed by x.
QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The national-set cases check each other: 你 is "Dc" (44 63) in GL and C4 E3 in GR, the same code
// with the high bit set.
TEST(X11TextTest, DecodesEveryTitleType) {
    const struct {
        const char* name;
        X11TextType type;
        // Some literals are split because a hex escape takes every hex digit that follows: "\xf3d"
        // would read as one escape, as would "\x8bb". In an extended segment the two bytes after
        // "\x1b%/1" give the length, 7 bits each: 80 8B is 0 * 128 + 11, which covers "big5-0",
        // the 02 and four bytes of text. A wrong count would swallow the closing x or leave bytes
        // behind.
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"STRING is Latin-1", X11TextType::String, "caf\xe9", Text("café")},
        {"UTF8_STRING", X11TextType::Utf8String, "\xe4\xbd\xa0\xe5\xa5\xbd", Text("你好")},
        {"an unknown type is read as STRING", X11TextType::Other, "caf\xe9", Text("café")},
        // As xmessage writes 你好 abc: GB 2312 and JIS X 0208 in GL, then ASCII.
        {"national sets in GL", X11TextType::CompoundText, "\x1b$(ADc\x1b$(B9%\x1b(B abc",
         Text("你好 abc")},
        {"GB 2312 in GR", X11TextType::CompoundText, "\x1b$)A\xc4\xe3\xba\xc3", Text("你好")},
        {"KS C 5601 in GL", X11TextType::CompoundText, "\x1b$(CGP13", Text("학교")},
        {"Latin-1 in GR from the start", X11TextType::CompoundText, "caf\xe9", Text("café")},
        {"Latin-2 in GR", X11TextType::CompoundText,
         "\x1b-B\xb3\xf3"
         "d\xbc",
         Text("łódź")},
        {"a UTF-8 segment", X11TextType::CompoundText, "a\x1b%G\xe4\xbd\xa0\x1b%@b", Text("a你b")},
        {"direction changes carry no text", X11TextType::CompoundText, "\x1b[1]ab\x9b]c",
         Text("abc")},
        {"an extended segment", X11TextType::CompoundText,
         "\x1b%/1\x80\x8b"
         "big5-0\x02\xa7\x41\xa6\x6e"
         "x",
         Text("你好x")},
        {"an extended segment of an unknown set is skipped whole", X11TextType::CompoundText,
         "\x1b%/1\x80\x88"
         "nope-0\x02\x41"
         "x",
         Text("\xef\xbf\xbdx")},
        {"a set not read here", X11TextType::CompoundText, "\x1b$(D!!\x1b(B!",
         Text("\xef\xbf\xbd!")},
        {"a two-byte character cut off", X11TextType::CompoundText, "a\x1b$(AD",
         Text("a\xef\xbf\xbd")},
        {"an escape cut off", X11TextType::CompoundText, "ab\x1b$", Text("ab")},
    };
    for (const auto& c : cases) {
        // Failures below carry the case's name, and as the check is an EXPECT the remaining cases
        // still run.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeX11Text(c.type, c.bytes), c.expected);
    }
}

// Tab and newline are the only control characters here that keep a title STRING; the bell turns it
// into UTF8_STRING.
TEST(X11TextTest, WmNameIsStringForLatin1TextAndUtf8Otherwise) {
    const struct {
        QString title;
        X11TextType type;
    } cases[] = {
        {Text("Grammar notes, café"), X11TextType::String},
        {Text("tab\tand\nnewline"), X11TextType::String},
        {QString(), X11TextType::String},
        {Text("你好[nǐ hǎo]hello-----notes"), X11TextType::Utf8String},
        {Text("bell\a"), X11TextType::Utf8String}, // STRING has no other control characters
        {Text("€uro"), X11TextType::Utf8String},   // not in Latin-1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const X11Text encoded = EncodeWmName(c.title);
        EXPECT_EQ(encoded.Type, c.type);
        // The round trip ties the bytes to the type: a right type with bytes in the other encoding
        // would pass the check above and fail here.
        EXPECT_EQ(DecodeX11Text(encoded.Type, encoded.Bytes), c.title);
    }
}

} // namespace
