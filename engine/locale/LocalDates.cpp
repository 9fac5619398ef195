/*
 * Wraps ICU behind plain millisecond values. The formatter and the calendar are built on first use
 * from the chosen locale and zone, cached, and dropped when either setting changes. The single
 * cached calendar is scratch space: each call that computes a date loads its own time or fields
 * first. When ICU fails, the functions return zero, an empty value or a fixed default instead of
 * throwing.
 */
#include "engine/locale/LocalDates.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <chrono>
#include <memory>

#include "engine/core/Log.h"

namespace rw::LocalDates {
namespace {

struct State {
  std::function<Millis()> Clock;
  std::string LocaleName;  // empty: ICU's default (the environment)
  std::string ZoneId;      // empty: the system zone
  std::unique_ptr<icu::DateFormat> General;
  std::unique_ptr<icu::Calendar> Calendar;
};

State& S() {
  static State s;
  return s;
}

icu::Locale TheLocale() {
  const State& s = S();
  if (s.LocaleName.empty()) return icu::Locale::getDefault();
  return icu::Locale::createCanonical(s.LocaleName.c_str());
}

// The caller owns the result; each use here hands it straight to an ICU object that adopts it. ICU
// answers an unknown id with a zone that behaves as GMT, not with null.
icu::TimeZone* NewZone() {
  const State& s = S();
  if (s.ZoneId.empty()) return icu::TimeZone::createDefault();
  return icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(s.ZoneId));
}

icu::DateFormat* General() {
  State& s = S();
  if (!s.General) {
    s.General.reset(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium, TheLocale()));
    if (s.General) s.General->adoptTimeZone(NewZone());
  }
  return s.General.get();
}

icu::Calendar* Cal() {
  State& s = S();
  if (!s.Calendar) {
    UErrorCode st = U_ZERO_ERROR;
    s.Calendar.reset(icu::Calendar::createInstance(NewZone(), TheLocale(), st));
    // A failed calendar is not kept, so each later call tries again and logs again.
    if (U_FAILURE(st)) {
      Log::Error("dates: no calendar for locale '{}' ({}); dates cannot be read", TheLocale().getName(),
                 u_errorName(st));
      s.Calendar.reset();
    }
  }
  return s.Calendar.get();
}

// Must follow every change of locale or zone, or the cached objects would go on using the old
// setting.
void Drop() {
  S().General.reset();
  S().Calendar.reset();
}

// Moves the shared calendar to `t`, then reads one field. ICU's own numbering comes through
// unchanged, such as months from 0.
int Field(Millis t, UCalendarDateFields f) {
  icu::Calendar* c = Cal();
  if (!c) return 0;
  UErrorCode st = U_ZERO_ERROR;
  c->setTime(t, st);
  const int v = c->get(f, st);
  return U_FAILURE(st) ? 0 : v;
}

}  // namespace

void SetClock(std::function<Millis()> clock) { S().Clock = std::move(clock); }

Millis Now() {
  if (S().Clock) return S().Clock();
  using namespace std::chrono;
  return static_cast<Millis>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

void SetLocale(const std::string& name) {
  S().LocaleName = name;
  Drop();
}

void SetTimeZone(const std::string& id) {
  S().ZoneId = id;
  Drop();
}

std::string LocaleName() { return TheLocale().getName(); }

std::string FormatGeneral(Millis t) {
  icu::DateFormat* f = General();
  if (!f) return {};
  icu::UnicodeString out;
  f->format(t, out);
  std::string s;
  out.toUTF8String(s);
  return s;
}

std::optional<Millis> ParseGeneral(const std::string& text) {
  icu::DateFormat* f = General();
  if (!f || text.empty()) return std::nullopt;
  const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
  icu::ParsePosition pp(0);
  const UDate d = f->parse(u, pp);
  // Lenient parsing stops quietly before trailing text: only a text read to its end counts.
  if (pp.getErrorIndex() >= 0 || pp.getIndex() != u.length()) return std::nullopt;
  return d;
}

Day LocalDay(Millis t) { return {Field(t, UCAL_YEAR), Field(t, UCAL_MONTH) + 1, Field(t, UCAL_DATE)}; }

// The year must be the week's own. Under a Monday-first, four-day rule, 31 December 2024 is week 1
// of 2025; paired with the calendar year it would sort as the first week of 2024.
Week WeekOfYear(Millis t) { return {Field(t, UCAL_YEAR_WOY), Field(t, UCAL_WEEK_OF_YEAR)}; }

int FirstDayOfWeek() {
  icu::Calendar* c = Cal();
  UErrorCode st = U_ZERO_ERROR;
  // ICU counts weekdays from Sunday as 1, which is also the answer when there is no calendar.
  return c ? static_cast<int>(c->getFirstDayOfWeek(st)) : 1;
}

int MinimalDaysInFirstWeek() {
  icu::Calendar* c = Cal();
  return c ? c->getMinimalDaysInFirstWeek() : 1;
}

Millis FromLocal(int year, int month, int day, int hour, int minute, int second) {
  icu::Calendar* c = Cal();
  if (!c) return 0;
  // Setting the six fields leaves the milliseconds alone, so without the clear those of an earlier
  // time would leak into the result.
  c->clear();
  // A new ICU calendar is lenient, so fields out of range roll over: month 13 of 2027 becomes
  // January 2028.
  c->set(year, month - 1, day, hour, minute, second);
  UErrorCode st = U_ZERO_ERROR;
  const UDate d = c->getTime(st);
  return U_FAILURE(st) ? 0 : d;
}

std::optional<Millis> ParseIsoLocal(const std::string& text) {
  UErrorCode st = U_ZERO_ERROR;
  // The root locale keeps the device's language and calendar out of this fixed form; only the zone
  // follows the settings.
  icu::SimpleDateFormat iso(u"yyyy-MM-dd'T'HH:mm:ss", icu::Locale::getRoot(), st);
  if (U_FAILURE(st)) return std::nullopt;
  iso.adoptTimeZone(NewZone());
  // Makes impossible dates fail: 2027-02-30 is refused where lenient parsing would give 2 March.
  iso.setLenient(false);
  const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
  icu::ParsePosition pp(0);
  const UDate d = iso.parse(u, pp);
  if (pp.getErrorIndex() >= 0 || pp.getIndex() != u.length()) return std::nullopt;
  return d;
}

}  // namespace rw::LocalDates
