#pragma once
// Local dates and times in the device's locale: the clock, the locale's general
// date-and-time text and its parser, the calendar day, and the week of the year by the
// locale's week rule and first weekday. Times are milliseconds since 1970-01-01 UTC;
// calendar fields are in the local time zone.
//
// The clock is replaceable so tests and scripts can live on any date; an empty clock is
// the system's. The locale is the environment's (LC_ALL, LC_MESSAGES, LANG) unless a
// test picks another; the zone is the system's unless a test picks one.
//
// Does not: keep dates in saves by itself, or format for display beyond the one style.

#include <functional>
#include <optional>
#include <string>

namespace rw::LocalDates {

using Millis = double;

// The clock: a function answering "now" (empty: the system clock).
void SetClock(std::function<Millis()> clock);
Millis Now();

// Locale by name ("en_US", "de_DE"; empty: the environment's) and zone by id ("UTC",
// "Europe/Berlin"; empty: the system's). Formatters made before a change are dropped.
void SetLocale(const std::string& name);
void SetTimeZone(const std::string& id);
std::string LocaleName();

// The locale's general date-and-time text (short date, time with seconds).
std::string FormatGeneral(Millis t);
// Reads text written by FormatGeneral in the same locale; empty when any of it does not
// parse (another locale's text, an edited file).
std::optional<Millis> ParseGeneral(const std::string& text);

struct Day {
  int Year = 0;
  int Month = 0;  // 1 to 12
  int DayOfMonth = 0;
  bool operator<(const Day& o) const {
    if (Year != o.Year) return Year < o.Year;
    if (Month != o.Month) return Month < o.Month;
    return DayOfMonth < o.DayOfMonth;
  }
  bool operator==(const Day& o) const = default;
};
Day LocalDay(Millis t);

// The week of the year by the locale's calendar (its first weekday and its rule for the
// first week), with the year that week belongs to: the last days of December can be in
// week 1 of the next year, the first days of January in the last week of the one before.
struct Week {
  int WeekYear = 0;
  int Number = 0;
  bool operator<(const Week& o) const { return WeekYear != o.WeekYear ? WeekYear < o.WeekYear : Number < o.Number; }
};
Week WeekOfYear(Millis t);
// 1 Sunday ... 7 Saturday, and the days the first week needs, for the locale.
int FirstDayOfWeek();
int MinimalDaysInFirstWeek();

// A local time from its fields (month 1 to 12), for tests and the developer clock.
Millis FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// "2027-01-01T09:30:00" (local time) to a time; empty when it is not that form.
std::optional<Millis> ParseIsoLocal(const std::string& text);

}  // namespace rw::LocalDates
