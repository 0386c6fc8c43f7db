// Characters in the locale's set, read and written through the C library
// in locales made for the test, and as UTF-8 where the set is UTF-8 or ASCII.
#include "platform/text/locale_text.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <string>

#include "tests/support/made_terminals.h"
#include "tests/support/temp_dir.h"

namespace {

// Checks decoding and encoding of characters under several LC_CTYPE locales. The suite builds two
// 8-bit locales once in a temporary directory and points LOCPATH at it, so that setlocale can find
// them by name. Each test then switches the process-wide locale row by row, and TearDown puts back
// "C" so that the next test doesn't inherit the last row's set.
class LocaleText : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        locales = new TempDir(false);
        // The second locale is tried only if the first was made. A failure is kept in the flag,
        // and SetUp reports it in each test.
        made = make_locale(locales->path(), "ISO-8859-1") && make_locale(locales->path(), "ISO-8859-15");
        setenv("LOCPATH", locales->path().c_str(), 1);
    }
    static void TearDownTestSuite() {
        // The made locale is left before the directory that holds its files is deleted.
        setlocale(LC_CTYPE, "C");
        unsetenv("LOCPATH");
        delete locales;
    }
    void SetUp() override { ASSERT_TRUE(made) << "localedef failed (apt-get install locales)"; }
    void TearDown() override { setlocale(LC_CTYPE, "C"); }
    static TempDir* locales;
    static bool made;
};
TempDir* LocaleText::locales = nullptr;
bool LocaleText::made = false;

TEST_F(LocaleText, DecodesInTheSetOfTheLocale) {
    const struct Row {
        const char* locale;
        std::string bytes;
        int length;  // 0: no character; LOCALE_NEEDS_MORE
        char32_t character;
    } rows[] = {
        {"C", "\xc3\xa9", 2, 0xE9},  // no set of its own: UTF-8
        {"C", "\xe9!", 0, 0},        // a byte that is not UTF-8
        {"C", "\xc3", LOCALE_NEEDS_MORE, 0},
        {"C.UTF-8", "\xe2\x82\xac!", 3, 0x20AC},
        {"C.UTF-8", "\xed\xa0\x80", 0, 0},  // a surrogate, as before
        {"en_US.ISO-8859-1", "\xe9\xc3", 1, 0xE9},
        {"en_US.ISO-8859-1", "\xa4", 1, 0xA4},
        {"en_US.ISO-8859-1", "\x9b", 1, 0x9B},  // a C1 control, which the callers refuse
        {"en_US.ISO-8859-15", "\xa4", 1, 0x20AC},
        {"en_US.ISO-8859-15", "\xbd", 1, 0x0153},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.locale) + " " + row.bytes);
        ASSERT_NE(setlocale(LC_CTYPE, row.locale), nullptr);
        char32_t character = 0;
        const int length =
            locale_decode(reinterpret_cast<const uint8_t*>(row.bytes.data()), row.bytes.size(), &character);
        EXPECT_EQ(length, row.length);
        // Rows with length 0 have no character to compare, only a placeholder.
        if (length > 0) {
            EXPECT_EQ(character, row.character);
        }
    }
}

TEST_F(LocaleText, EncodesWhatTheSetHasAndNothingElse) {
    const struct Row {
        const char* locale;
        char32_t character;
        bool has;
        std::string bytes;
    } rows[] = {
        {"C", 0xE9, true, "\xc3\xa9"},
        {"C.UTF-8", 0x2302, true, "\xe2\x8c\x82"},
        {"en_US.ISO-8859-1", 0xE9, true, "\xe9"},
        {"en_US.ISO-8859-1", 0x2302, false, ""},
        {"en_US.ISO-8859-15", 0x20AC, true, "\xa4"},
        {"en_US.ISO-8859-15", 0xBD, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.locale);
        ASSERT_NE(setlocale(LC_CTYPE, row.locale), nullptr);
        // The string starts non-empty to show that encoding appends. For 0xBD in ISO-8859-15,
        // whose byte BD is U+0153 instead, the call returns false and "x" must stay alone.
        std::string out = "x";
        EXPECT_EQ(locale_encode(row.character, &out), row.has);
        EXPECT_EQ(out, "x" + row.bytes);
    }
    // The same two queries are asked under both locales, so their answers must follow the current
    // setlocale; plain "C" counts as UTF-8.
    ASSERT_NE(setlocale(LC_CTYPE, "en_US.ISO-8859-15"), nullptr);
    EXPECT_FALSE(locale_reads_utf8());
    EXPECT_EQ(locale_charset_name(), "ISO-8859-15");
    ASSERT_NE(setlocale(LC_CTYPE, "C"), nullptr);
    EXPECT_TRUE(locale_reads_utf8());
    EXPECT_EQ(locale_charset_name(), "UTF-8");
}

}  // namespace
