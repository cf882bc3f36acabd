/*
 * Converts between text and UTC instants of whole seconds, using a small fixed table of cultures.
 * TryParse accepts an ISO date first and otherwise the culture's own field order and separator;
 * both routes move a TextScanner from left to right, share MakeDay, ReadClock and At, and give
 * nullopt on a bad field or leftover text. FormatGeneral writes the culture's form without a zone,
 * and TryParse reads that form back as UTC.
 */
#include "engine/platform/DateTimeCulture.h"

#include "engine/platform/TextScanner.h"

#include <fmt/format.h>
#include <iterator>

using namespace std::chrono;

namespace {

struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

std::optional<sys_days> MakeDay(int yearValue, int monthValue, int dayValue) {
    if (yearValue < 1 || yearValue > 9999) {
        return std::nullopt;
    }
    const year_month_day date{year{yearValue}, month{static_cast<unsigned>(monthValue)},
                              day{static_cast<unsigned>(dayValue)}};
    // The parts are combined unchecked, and ok() then rejects days the calendar lacks, such as 31
    // April or 29 February 2023.
    if (!date.ok()) {
        return std::nullopt;
    }
    return sys_days{date};
}

// "H:mm" or "H:mm:ss". The hour is left to the caller: its range depends on AM/PM.
std::optional<ClockTime> ReadClock(TextScanner& scanner) {
    ClockTime time;
    const auto hour = scanner.ReadNumber(1, 2);
    if (!hour || !scanner.Consume(':')) {
        return std::nullopt;
    }
    const auto minute = scanner.ReadNumber(1, 2);
    // The limit of 59 applies to the seconds below too, so a leap second written 23:59:60 fails to
    // parse.
    if (!minute || *minute > 59) {
        return std::nullopt;
    }
    time.hour = *hour;
    time.minute = *minute;
    if (scanner.Consume(':')) {
        const auto second = scanner.ReadNumber(1, 2);
        if (!second || *second > 59) {
            return std::nullopt;
        }
        time.second = *second;
    }
    return time;
}

sys_seconds At(sys_days date, const ClockTime& time) {
    return date + hours{time.hour} + minutes{time.minute} + seconds{time.second};
}

// "Z", "+hh:mm", "-hhmm" or nothing (UTC); returns the offset east of UTC.
std::optional<seconds> ReadZone(TextScanner& scanner) {
    if (scanner.Consume('Z') || scanner.Consume('z') || scanner.AtEnd()) {
        return seconds{0};
    }
    int sign = 0;
    if (scanner.Consume('+')) {
        sign = 1;
    } else if (scanner.Consume('-')) {
        sign = -1;
    } else {
        return std::nullopt;
    }
    const auto zoneHours = scanner.ReadDigits(2);
    // The result is ignored because the colon is optional: +05:30 and +0530 both give 19800
    // seconds.
    scanner.Consume(':');
    const auto zoneMinutes = scanner.ReadDigits(2);
    if (!zoneHours || !zoneMinutes || *zoneHours > 23 || *zoneMinutes > 59) {
        return std::nullopt;
    }
    // The sign covers hours and minutes together, so -03:30 is -12600 seconds, not -3 hours plus
    // 30 minutes.
    return sign * (hours{*zoneHours} + minutes{*zoneMinutes});
}

// "yyyy-MM-dd", optionally followed by 'T' or spaces, a 24-hour time and a zone.
std::optional<sys_seconds> ParseIso(std::string_view text) {
    TextScanner scanner(text);
    const auto yearValue = scanner.ReadNumber(4, 4);
    if (!yearValue || !scanner.Consume('-')) {
        return std::nullopt;
    }
    const auto monthValue = scanner.ReadNumber(1, 2);
    if (!monthValue || !scanner.Consume('-')) {
        return std::nullopt;
    }
    const auto dayValue = scanner.ReadNumber(1, 2);
    if (!dayValue) {
        return std::nullopt;
    }
    const auto date = MakeDay(*yearValue, *monthValue, *dayValue);
    if (!date) {
        return std::nullopt;
    }
    if (scanner.AtEnd()) {
        return sys_seconds{*date};
    }
    // Spaces are skipped only when there is no T, and at least one is needed, so a time that
    // directly follows the day is refused.
    if (!scanner.Consume('T') && !scanner.Consume('t') && scanner.SkipSpaces() == 0) {
        return std::nullopt;
    }
    const auto time = ReadClock(scanner);
    if (!time || time->hour > 23) {
        return std::nullopt;
    }
    const auto zone = ReadZone(scanner);
    if (!zone || !scanner.AtEnd()) {
        return std::nullopt;
    }
    // The offset counts east of UTC, so it is subtracted: 2024-03-05T01:00+02:00 becomes 23:00 on
    // 4 March. The result may therefore fall on another day than the one written.
    return At(*date, *time) - *zone;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && TextScanner::IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && TextScanner::IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::span<const DateTimeCulture> DateTimeCulture::All() {
    // Static storage keeps the span, and the references and pointers that Invariant and Find
    // return, valid for the whole run. The invariant row has to stay first because Invariant takes
    // the front.
    static constexpr DateTimeCulture kCultures[] = {
        {"invariant", DateOrder::MonthDayYear, '/', true, true, "", ""},
        {"en-US", DateOrder::MonthDayYear, '/', false, false, "AM", "PM"},
        {"en-GB", DateOrder::DayMonthYear, '/', true, true, "", ""},
        {"de-DE", DateOrder::DayMonthYear, '.', true, true, "", ""},
    };
    return kCultures;
}

const DateTimeCulture& DateTimeCulture::Invariant() {
    return All().front();
}

const DateTimeCulture* DateTimeCulture::Find(std::string_view name) {
    // An empty name selects the invariant culture, while an unknown one gives nullptr, which
    // callers must check for.
    if (name.empty()) {
        return &Invariant();
    }
    for (const DateTimeCulture& culture : All()) {
        if (TextScanner::EqualsIgnoringCase(culture.name_, name)) {
            return &culture;
        }
    }
    return nullptr;
}

std::string DateTimeCulture::FormatGeneral(sys_seconds instant) const {
    // floor rounds towards the earlier day even before 1970, so the time of day is never negative:
    // one second before the epoch gives 31 December 1969, 23:59:59.
    const sys_days date = floor<days>(instant);
    const year_month_day calendar{date};
    const hh_mm_ss clock{instant - date};
    const int yearValue = static_cast<int>(calendar.year());
    const unsigned monthValue = static_cast<unsigned>(calendar.month());
    const unsigned dayValue = static_cast<unsigned>(calendar.day());
    const unsigned first = order_ == DateOrder::MonthDayYear ? monthValue : dayValue;
    const unsigned second = order_ == DateOrder::MonthDayYear ? dayValue : monthValue;

    int hour = static_cast<int>(clock.hours().count());
    std::string_view designator;
    if (UsesTwelveHourClock()) {
        // The designator is chosen before the hour is reduced, since afterwards morning and
        // afternoon look alike. Hour 0 becomes 12 AM, 12 stays 12 PM and 13 becomes 1 PM.
        designator = hour < 12 ? am_ : pm_;
        hour = hour % 12 == 0 ? 12 : hour % 12;
    }
    const auto minute = clock.minutes().count();
    const auto secondOfMinute = clock.seconds().count();

    std::string text;
    auto out = std::back_inserter(text);
    if (padDate_) {
        fmt::format_to(out, "{:02}{}{:02}{}{:04} ", first, dateSeparator_, second, dateSeparator_, yearValue);
    } else {
        fmt::format_to(out, "{}{}{}{}{:04} ", first, dateSeparator_, second, dateSeparator_, yearValue);
    }
    if (padHour_) {
        fmt::format_to(out, "{:02}:{:02}:{:02}", hour, minute, secondOfMinute);
    } else {
        fmt::format_to(out, "{}:{:02}:{:02}", hour, minute, secondOfMinute);
    }
    if (!designator.empty()) {
        fmt::format_to(out, " {}", designator);
    }
    return text;
}

std::optional<sys_seconds> DateTimeCulture::TryParse(std::string_view text) const {
    text = Trim(text);
    // ParseIso scans with a scanner of its own, so a failed attempt uses up nothing and the
    // culture's form starts again from the first character.
    if (auto iso = ParseIso(text)) {
        return iso;
    }

    TextScanner scanner(text);
    const auto first = scanner.ReadNumber(1, 2);
    if (!first || !scanner.Consume(dateSeparator_)) {
        return std::nullopt;
    }
    const auto second = scanner.ReadNumber(1, 2);
    if (!second || !scanner.Consume(dateSeparator_)) {
        return std::nullopt;
    }
    const auto yearValue = scanner.ReadNumber(4, 4);
    if (!yearValue) {
        return std::nullopt;
    }
    const bool monthFirst = order_ == DateOrder::MonthDayYear;
    // The same digits name different days by culture: 03/04/2024 is 4 March for en-US and 3 April
    // for en-GB.
    const auto date = MakeDay(*yearValue, monthFirst ? *first : *second, monthFirst ? *second : *first);
    if (!date) {
        return std::nullopt;
    }
    if (scanner.AtEnd()) {
        return sys_seconds{*date};
    }
    if (scanner.SkipSpaces() == 0) {
        return std::nullopt;
    }

    auto time = ReadClock(scanner);
    if (!time) {
        return std::nullopt;
    }
    if (UsesTwelveHourClock()) {
        // The designator is optional even in a twelve-hour culture. Without one the hour is taken
        // as 24-hour time, so 14:30 is accepted, but 14:30 PM is not.
        scanner.SkipSpaces();
        const bool isAm = scanner.ConsumeIgnoringCase(am_);
        const bool isPm = !isAm && scanner.ConsumeIgnoringCase(pm_);
        if (isAm || isPm) {
            if (time->hour < 1 || time->hour > 12) {
                return std::nullopt;
            }
            // The remainder turns 12 into 0 before the afternoon's 12 hours are added: 12 AM gives
            // 0, 12 PM gives 12 and 1 PM gives 13.
            time->hour = time->hour % 12 + (isPm ? 12 : 0);
        }
    }
    // ReadClock leaves the hour unchecked, so this is the range check for times without a
    // designator. Unrecognised text after the time also ends up here, as the scanner is then not
    // at its end.
    if (time->hour > 23 || !scanner.AtEnd()) {
        return std::nullopt;
    }
    return At(*date, *time);
}
