// The clock line and the locale's own formats, on real locales.
#include "platform/LocaleFormats.h"
#include "support/Print.h"
#include "toolkit/FormatDateTime.h"

#include <QByteArray>
#include <ctime>
#include <gtest/gtest.h>
#include <locale.h>

namespace {

// Hour 14 makes twelve-hour output show 02 with pm, so a test can tell twelve-hour from
// twenty-four-hour output at a glance.
const QDateTime kTuesdayAfternoon(QDate(2025, 12, 9), QTime(14, 52, 7));

QString clockLine(const char* localeName, const QDateTime& when) {
    // When the named locale is not installed, formatsRead comes back false; the check fails with a
    // hint and formatting still goes on with whatever was read.
    const platform::LocaleData data = platform::LibcLocaleFormats(localeName).Read();
    EXPECT_TRUE(data.formatsRead) << localeName << " generated? (scripts/install-deps.sh)";
    // The picture joins the locale's short date and time formats. The expected strings show the
    // time in twelve-hour form with am/pm even for de_DE.
    return FormatDateTime(ClockLinePicture(data.shortDateFormat, data.timeFormat), when,
                          FormatSettingsFromLocale(data));
}

TEST(LocaleClockLine, TwelveAndTwentyFourHourLocales) {
    EXPECT_EQ(clockLine("en_US.UTF-8", kTuesdayAfternoon), "12/09/2025 02:52:07 pm");
    EXPECT_EQ(clockLine("de_DE.UTF-8", kTuesdayAfternoon), "09.12.2025 02:52:07 pm");
    // Hour 0 comes out as 12 with am: 00:04:05 becomes "12:04:05 am".
    EXPECT_EQ(clockLine("de_DE.UTF-8", QDateTime(QDate(2026, 3, 1), QTime(0, 4, 5))),
              "01.03.2026 12:04:05 am");
}

// A translated picture must write what the locale's own strftime writes. (%e and %k pad with a
// blank, which pictures cannot; the days and hours here have two digits where they appear.)
TEST(LocaleClockLine, TranslatedPicturesWriteWhatStrftimeWrites) {
    // "C" is a locale that exists everywhere and serves as the baseline next to the two named
    // ones.
    const char* locales[] = {"C", "en_US.UTF-8", "de_DE.UTF-8"};
    // The list covers plain numeric fields, the composites %T, %D and %R, day and month names, the
    // unpadded flags %-m and %-H, and literal letters with an apostrophe that must come out
    // unchanged.
    const char* formats[] = {"%d.%m.%Y", "%m/%d/%y",    "%H:%M:%S",         "%T",        "%D",
                             "%R",       "%a %A %b %B", "%e-%-m-%Y %-H:%M", "%Hh%M it's"};
    // The second time has hour 0, one-digit minutes, seconds and month, and day 10. So %H must
    // give 00, %-H must give 0, %-m must give 3, and %e still has two digits.
    const QDateTime times[] = {QDateTime(QDate(2025, 12, 19), QTime(14, 52, 7)),
                               QDateTime(QDate(2026, 3, 10), QTime(0, 5, 9))};
    for (const char* name : locales) {
        // newlocale gives a locale object for strftime_l without changing the process locale; it
        // is freed once all formats are done.
        locale_t loc = newlocale(LC_ALL_MASK, name, locale_t(nullptr));
        ASSERT_NE(loc, locale_t(nullptr)) << name;
        const platform::LibcLocaleFormats reader(name);
        const TFormatSettings settings = FormatSettingsFromLocale(reader.Read());
        for (const char* format : formats) {
            // No value means the format could not be translated into a picture, and the test stops
            // for that format.
            const auto picture = platform::LocaleFormats::TranslateStrftime(format, "%I:%M:%S %p");
            ASSERT_TRUE(picture) << format;
            for (const QDateTime& when : times) {
                // The tm is filled by hand, only with the fields these formats read. tm_year
                // counts from 1900 and tm_mon from 0. QDate's dayOfWeek runs 1 (Monday) to 7
                // (Sunday), so % 7 gives Sunday 0, as tm_wday wants.
                std::tm tm{};
                tm.tm_year = when.date().year() - 1900;
                tm.tm_mon = when.date().month() - 1;
                tm.tm_mday = when.date().day();
                tm.tm_wday = when.date().dayOfWeek() % 7;
                tm.tm_hour = when.time().hour();
                tm.tm_min = when.time().minute();
                tm.tm_sec = when.time().second();
                char expected[256];
                strftime_l(expected, sizeof expected, format, &tm, loc);
                EXPECT_EQ(FormatDateTime(*picture, when, settings), QString::fromUtf8(expected))
                    << name << " " << format << " -> " << picture->toStdString();
            }
        }
        freelocale(loc);
    }
}

} // namespace
