/*
 * Table-driven checks of how each culture turns a UTC instant in whole seconds into text and back.
 * One test pins the exact text written, the next parses again what each culture wrote, and two
 * more mark the border between loose input that is still read and text that is refused. Looking a
 * culture up by name, which the other tables depend on, has a table of its own. The tests share
 * only stateless helpers, so they can run in any order.
 */
#include "engine/platform/DateTimeCulture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace std::chrono;

namespace {

// Seconds are the finest unit added, so the sum is a sys_seconds. Time parts left out give
// midnight: Utc(2026, 1, 2) is 2026-01-02 00:00:00.
sys_seconds Utc(int y, unsigned m, unsigned d, int h = 0, int min = 0, int s = 0) {
    return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min} + seconds{s};
}

// Always returns a usable culture. An unknown name is recorded as a non-fatal failure and the
// invariant culture stands in, so the remaining rows of a table still run instead of dereferencing
// null.
const DateTimeCulture& Culture(std::string_view name) {
    const DateTimeCulture* culture = DateTimeCulture::Find(name);
    if (culture == nullptr) {
        ADD_FAILURE() << "unknown culture " << name;
        return DateTimeCulture::Invariant();
    }
    return *culture;
}

// Meant for failure messages: an optional that holds nothing prints as a word instead of being
// dereferenced.
std::string Show(const std::optional<sys_seconds>& instant) {
    return instant ? DateTimeCulture::Invariant().FormatGeneral(*instant) : "nothing";
}

TEST(DateTimeCulture, FormatsTheGeneralDateTimeOfEachCulture) {
    struct Case {
        const char* culture;
        sys_seconds instant;
        const char* text;
    };
    // Day 22 cannot be a month, so the first four rows show the field order beyond doubt. The 5
    // March rows show padding: en-US writes 3/5 and 9:05 where the others write two digits. The
    // remaining rows cover the 12-hour turn (hour 0 is 12 AM, 12:30 is PM), an instant before
    // 1970, whose count is negative, and year 1 padded to four digits.
    const Case cases[] = {
        {"en-US", Utc(2026, 12, 22, 21, 5, 3), "12/22/2026 9:05:03 PM"},
        {"en-GB", Utc(2026, 12, 22, 21, 5, 3), "22/12/2026 21:05:03"},
        {"de-DE", Utc(2026, 12, 22, 21, 5, 3), "22.12.2026 21:05:03"},
        {"invariant", Utc(2026, 12, 22, 21, 5, 3), "12/22/2026 21:05:03"},
        {"en-US", Utc(2026, 3, 5, 9, 5, 3), "3/5/2026 9:05:03 AM"},
        {"en-GB", Utc(2026, 3, 5, 9, 5, 3), "05/03/2026 09:05:03"},
        {"de-DE", Utc(2026, 3, 5, 9, 5, 3), "05.03.2026 09:05:03"},
        {"invariant", Utc(2026, 3, 5, 9, 5, 3), "03/05/2026 09:05:03"},
        {"en-US", Utc(2026, 3, 5, 0, 0, 0), "3/5/2026 12:00:00 AM"},
        {"en-US", Utc(2026, 3, 5, 11, 59, 59), "3/5/2026 11:59:59 AM"},
        {"en-US", Utc(2026, 3, 5, 12, 30, 0), "3/5/2026 12:30:00 PM"},
        {"en-US", Utc(1969, 12, 31, 23, 59, 59), "12/31/1969 11:59:59 PM"},
        {"invariant", Utc(1, 1, 1), "01/01/0001 00:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Culture(c.culture).FormatGeneral(c.instant), c.text) << c.culture;
    }
}

TEST(DateTimeCulture, EveryCultureReadsBackWhatItWrites) {
    // Chosen where a round trip is likeliest to slip: both sides of noon, midnight, a leap day,
    // the second before 1970, days that could be read as months, and the first and last years that
    // fit four digits.
    const sys_seconds instants[] = {
        Utc(2026, 12, 22, 21, 5, 3),
        Utc(1970, 1, 1),
        Utc(1969, 12, 31, 23, 59, 59),
        Utc(2024, 2, 29, 12, 0, 0),
        Utc(2026, 1, 9, 0, 0, 1),
        Utc(2026, 7, 4, 12, 0, 0),
        Utc(2026, 7, 4, 11, 59, 59),
        Utc(2026, 10, 11, 13, 0, 0),
        Utc(1, 1, 1),
        Utc(9999, 12, 31, 23, 59, 59),
    };
    // Guards the loop below, which would pass without checking anything if the list were empty.
    // Four is the number of cultures named in the tables here.
    ASSERT_GE(DateTimeCulture::All().size(), 4u);
    for (const DateTimeCulture& culture : DateTimeCulture::All()) {
        for (const sys_seconds instant : instants) {
            const std::string text = culture.FormatGeneral(instant);
            // Comparing the optional with a plain instant also fails when nothing was parsed, so
            // no separate has_value check is needed.
            EXPECT_EQ(culture.TryParse(text), instant) << culture.Name() << " wrote \"" << text << '"';
        }
    }
}

TEST(DateTimeCulture, ReadsLenientForms) {
    struct Case {
        const char* culture;
        const char* text;
        sys_seconds expected;
    };
    const sys_seconds evening = Utc(2026, 12, 22, 21, 5, 3);
    // The same digits depend on the culture: 1/2/2026 is 1 February in en-GB but 2 January in the
    // invariant culture. ISO text is read by all four alike where tried, and its offset is taken
    // off to reach UTC, so 23:05:03+02:00 and 16:05:03-0500 both give 21:05:03. Missing seconds
    // count as zero and a missing time as midnight.
    const Case cases[] = {
        {"en-US", "12/22/2026 09:05:03 pm", evening},
        {"en-US", "  12/22/2026   9:05:03 PM\t\n", evening},
        {"en-US", "12/22/2026 9:05:03PM", evening},
        {"en-US", "12/22/2026 21:05:03", evening},
        {"en-US", "12/22/2026 9:05 PM", Utc(2026, 12, 22, 21, 5, 0)},
        {"en-US", "12/22/2026 12:00:00 am", Utc(2026, 12, 22, 0, 0, 0)},
        {"en-US", "12/22/2026 12:00:00 PM", Utc(2026, 12, 22, 12, 0, 0)},
        {"en-US", "12/22/2026", Utc(2026, 12, 22)},
        {"en-US", "01/02/2026", Utc(2026, 1, 2)},
        {"en-US", "2026-12-22T21:05:03Z", evening},
        {"en-US", "2026-12-22 21:05:03", evening},
        {"en-US", "2026-12-22", Utc(2026, 12, 22)},
        {"en-US", "2026-12-22T23:05:03+02:00", evening},
        {"en-US", "2026-12-22T16:05:03-0500", evening},
        {"en-GB", "22/12/2026 21:05:03", evening},
        {"en-GB", "1/2/2026 9:05:03", Utc(2026, 2, 1, 9, 5, 3)},
        {"en-GB", "2026-12-22T21:05:03Z", evening},
        {"de-DE", "22.12.2026 21:05:03", evening},
        {"de-DE", "1.2.2026 7:05", Utc(2026, 2, 1, 7, 5, 0)},
        {"de-DE", "29.02.2024", Utc(2024, 2, 29)},
        {"invariant", "1/2/2026 1:02:03", Utc(2026, 1, 2, 1, 2, 3)},
        {"invariant", "2026-12-22t21:05:03z", evening},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Culture(c.culture).TryParse(c.text), c.expected) << c.culture << " \"" << c.text << '"';
    }
}

TEST(DateTimeCulture, RejectsTextThatIsNotAWholeValidDateTime) {
    struct Case {
        const char* culture;
        const char* text;
    };
    // A readable beginning is not enough; whatever is left over makes the whole text fail. A time
    // needs at least hours and minutes, so "9" and "9:" fail where "9:05 PM" is read. The ISO rows
    // show that the second accepted form is range-checked as strictly as the first.
    const Case cases[] = {
        {"en-US", ""},
        {"en-US", "   "},
        {"en-US", "garbage"},
        {"en-US", "13/1/2026"},                  // month 13
        {"en-US", "2/30/2026"},                  // February 30
        {"de-DE", "29.02.2025"},                 // not a leap year
        {"en-US", "0/10/2026"},                  // month 0
        {"en-US", "12/22/2026 25:00:00"},        // hour 25
        {"en-US", "12/22/2026 24:00:00"},        // hour 24
        {"en-US", "12/22/2026 21:60:00"},        // minute 60
        {"en-US", "12/22/2026 21:05:60"},        // second 60
        {"en-US", "12/22/2026 13:05:03 PM"},     // 13 PM
        {"en-US", "12/22/2026 0:05:03 AM"},      // 0 AM
        {"en-US", "12/22/2026 9:05:03 PM junk"}, // trailing junk
        {"en-US", "12/22/2026 9:05:03 PM PM"},
        {"en-US", "12/22/2026 9:05:03 P.M."},
        {"en-US", "12/22/2026x"},
        {"en-US", "12/22/2026 9"},
        {"en-US", "12/22/2026 9:"},
        {"en-US", "12/22/2026 9:05:"},
        {"en-US", "12/22/26"},    // two-digit year
        {"en-US", "12/22/20260"}, // five-digit year
        {"en-US", "12/22/0000"},  // there is no year 0
        {"en-US", "12-22-2026"},
        {"en-US", "12//2026"},
        {"en-US", "+12/22/2026"},
        {"en-US", "012/22/2026"},
        {"en-GB", "12/22/2026"},            // month 22 in day-first order
        {"en-GB", "22/12/2026 9:05:03 PM"}, // en-GB writes 24-hour time and reads no AM/PM
        {"de-DE", "22/12/2026"},            // wrong separator for the culture
        {"de-DE", "22.12.2026."},
        {"invariant", "12/22/2026 9:05:03 PM"},
        {"en-US", "2026-13-01"},
        {"en-US", "2026-12-22T"},
        {"en-US", "2026-12-22T21:05:03Zjunk"},
        {"en-US", "2026-12-22T21:05:03+25:00"},
        {"en-US", "2026-12-22T24:00:00Z"},
        {"en-US", "2026-12-22TT21:05:03"},
    };
    for (const Case& c : cases) {
        const auto parsed = Culture(c.culture).TryParse(c.text);
        // On a wrong acceptance the message shows the instant that was read, which tells which
        // field was misjudged.
        EXPECT_FALSE(parsed.has_value()) << c.culture << " \"" << c.text << "\" read as " << Show(parsed);
    }
}

TEST(DateTimeCulture, FindsCulturesByNameIgnoringCase) {
    struct Case {
        const char* name;
        const char* found; // nullptr: unknown
    };
    // Letter case is the one difference forgiven. The empty name finds the invariant culture,
    // while a trailing space, an underscore or a bare language code finds nothing.
    const Case cases[] = {
        {"en-US", "en-US"},  {"EN-us", "en-US"},         {"en-gb", "en-GB"}, {"De-De", "de-DE"},
        {"", "invariant"},   {"Invariant", "invariant"}, {"fr-FR", nullptr}, {"en", nullptr},
        {"en-US ", nullptr}, {"en_US", nullptr},
    };
    for (const Case& c : cases) {
        // Calls Find directly because null is an expected answer here, and the Culture helper
        // would report it as a failure.
        const DateTimeCulture* culture = DateTimeCulture::Find(c.name);
        if (c.found == nullptr) {
            EXPECT_EQ(culture, nullptr) << '"' << c.name << '"';
        } else {
            // Fatal on purpose: the next line dereferences the pointer.
            ASSERT_NE(culture, nullptr) << '"' << c.name << '"';
            EXPECT_EQ(culture->Name(), c.found);
        }
    }
}

} // namespace
