#pragma once
// DateTimeCulture: how one region writes and reads a date and time. The game keeps instants in
// UTC as whole seconds and shows them as the culture's "general" text: short date, a space, long
// time (en-US "12/22/2026 9:05:03 PM", de-DE "22.12.2026 21:05:03"). Dates kept as text come
// back written by hand or by other tools, so TryParse is lenient: it reads whatever FormatGeneral
// writes, with or without leading zeros, 24-hour time in every culture, AM/PM where the culture
// uses it, a date alone (midnight), and ISO 8601 ("2026-12-22T21:05:03Z"). Text carries no zone
// unless it is ISO with an offset; it is taken as UTC. Years 0001..9999.

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class DateTimeCulture {
public:
    /// The culture named e.g. "en-US" (case-insensitive); "" and "invariant" name the invariant
    /// culture. nullptr when unknown.
    static const DateTimeCulture* Find(std::string_view name);
    static const DateTimeCulture& Invariant();
    static std::span<const DateTimeCulture> All();

    /// "en-US", "en-GB", "de-DE" or "invariant".
    std::string_view Name() const { return name_; }

    /// Short date, a space, long time.
    std::string FormatGeneral(std::chrono::sys_seconds instant) const;
    /// nullopt for anything that is not a whole, valid date (and time) in this culture or ISO 8601.
    std::optional<std::chrono::sys_seconds> TryParse(std::string_view text) const;

private:
    enum class DateOrder { MonthDayYear, DayMonthYear };

    constexpr DateTimeCulture(std::string_view name, DateOrder order, char dateSeparator, bool padDate,
                              bool padHour, std::string_view am, std::string_view pm)
        : name_(name), order_(order), dateSeparator_(dateSeparator), padDate_(padDate), padHour_(padHour),
          am_(am), pm_(pm) {}

    bool UsesTwelveHourClock() const { return !am_.empty(); }

    std::string_view name_;
    DateOrder order_;
    char dateSeparator_;
    bool padDate_;        // "05/03" rather than "5/3"
    bool padHour_;        // "09:05:03" rather than "9:05:03"
    std::string_view am_; // empty: the culture writes 24-hour time and reads no AM/PM
    std::string_view pm_;
};
