// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/text_codec.h"

#include <gtest/gtest.h>

namespace quendrel::files {
namespace {

// Checks how bytes become text and back. Input that is valid UTF-8 is decoded as such, and
// otherwise the whole input is read as Windows-1252, so decoding never fails in these cases. Each
// row carries a label that is printed when it does not match.
struct Decoding {
  const char* what;
  QByteArray bytes;
  QString text;
};

TEST(TextCodec, ReadsUtf8AndFallsBackToWindows1252) {
  // Validity is strict: an overlong form, an encoded surrogate and a value above U+10FFFF each
  // send the whole input to Windows-1252. In "\xC3\xA9 and \xE9" the last byte is invalid alone,
  // so even the valid pair before it comes out as "Ã©".
  const Decoding cases[] = {
      {"plain ASCII", "lang=English", u"lang=English"_qs},
      {"UTF-8 accents", "Jeu \xC3\xA9t\xC3\xA9", u"Jeu été"_qs},
      {"UTF-8 Cyrillic", "\xD0\xA1\xD1\x87\xD1\x91\xD1\x82", u"Счёт"_qs},
      {"UTF-8 outside the BMP", "\xF0\x9F\x8E\xB2", u"\U0001F3B2"_qs},
      {"byte order mark skipped", "\xEF\xBB\xBFlang=Polski", u"lang=Polski"_qs},
      {"only the first of two marks skipped", "\xEF\xBB\xBF\xEF\xBB\xBFx", u"\uFEFFx"_qs},
      {"a mark alone", "\xEF\xBB\xBF", u""_qs},
      {"Windows-1252 accents", "Jeu \xE9t\xE9", u"Jeu été"_qs},
      {"Windows-1252 0x80-0x9F", "\x84Hallo\x93 \x85 \x96 \x80 \x8A\x9F",
       u"„Hallo“ … – € Šź"_qs.replace(u'ź', u'Ÿ')},
      {"unassigned Windows-1252 bytes keep their value", "\x81\x8D\x8F\x90\x9D",
       u"\u0081\u008D\u008F\u0090\u009D"_qs},
      {"one stray byte makes the whole file Windows-1252", "\xC3\xA9 and \xE9", u"Ã© and é"_qs},
      {"truncated sequence", "ab\xC3", u"abÃ"_qs},
      {"overlong form", "\xC0\xAF", u"À¯"_qs},
      {"encoded surrogate", "\xED\xA0\x80", u"í\u00A0\u20AC"_qs},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"ô\u0090\u20AC\u20AC"_qs},
  };
  for (const Decoding& c : cases) {
    EXPECT_EQ(DecodeText(c.bytes), c.text) << c.what;
  }
}

TEST(TextCodec, WritesUtf8ThatReadsBack) {
  const QString texts[] = {u"Łukasz€Müller"_qs, u"Дополнительно"_qs, u"„quoted“ …"_qs, u"\U0001F3B2"_qs};
  for (const QString& text : texts) {
    const QByteArray bytes = EncodeText(text);
    // Needed beside the round trip: "„quoted“ …" written as Windows-1252 would also read back
    // correctly, through the fallback.
    EXPECT_TRUE(IsUtf8(bytes)) << text.toStdString();
    EXPECT_EQ(DecodeText(bytes), text) << text.toStdString();
  }
}

}  // namespace
}  // namespace quendrel::files
