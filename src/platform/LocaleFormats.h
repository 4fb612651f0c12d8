#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// What a locale says about writing dates and times. The formats are in date-and-time picture
// letters (dd MM yyyy HH hh mm ss tt, text in quotes), translated from the locale's strftime
// formats, without the zone (the picture letters write none). Names are UTF-8 decoded; a list
// the locale does not fill is left empty.
struct LocaleData {
    bool formatsRead = false; // false: the formats below are empty and must not be used
    // From D_FMT, as a short date: one with words or a weekday in it ("%Y年%m月%d日",
    // "%a %e.%b %Y") is its day, month and year in its own order, numeric, joined by "/".
    QString shortDateFormat;
    // D_FMT's day, month and year in its own order, numeric, joined by "/": the shortest date
    // the locale allows ("dd'/'MM'/'yyyy" for "%d %B %Y").
    QString numericDateFormat;
    // From T_FMT, as hours, minutes and seconds: one with words in it ("%H時%M分%S秒") or without
    // one of the three ("kl. %H.%M") is hh:mm:ss.
    QString timeFormat;
    QStringList shortMonthNames; // ABMON_1..12
    QStringList longMonthNames;  // MON_1..12
    QStringList shortDayNames;   // ABDAY_1..7, Sunday first
    QStringList longDayNames;    // DAY_1..7
    QString amString;            // AM_STR (may be empty, as in 24-hour locales)
    QString pmString;            // PM_STR
    QString dateSeparator; // the first text between two fields of the date format, "/" if none
    QString timeSeparator; // the first text between two fields of the time format, ":" if none
};

// Reads the date and time conventions of a locale.
class LocaleFormats {
public:
    virtual ~LocaleFormats() = default;

    // formatsRead is false when the locale cannot be opened or a format holds a directive that
    // has no picture letters; the names are filled wherever the locale could be opened.
    virtual LocaleData Read() const = 0;

    // The picture letters of one strftime format, or nothing when a directive cannot be
    // translated; a zone is left out. ampmFormat stands for %r (the locale's T_FMT_AMPM) and
    // timeFormat for %X (T_FMT); either, empty, reads as %I:%M:%S %p.
    static std::optional<QString> TranslateStrftime(const QString& format,
                                                    const QString& ampmFormat,
                                                    const QString& timeFormat = {});
};

// The C library's locales. A named locale ("de_DE.UTF-8") is opened once at construction;
// without a name every Read looks at the process's current locale (the program sets it from the
// environment at start).
class LibcLocaleFormats : public LocaleFormats {
public:
    explicit LibcLocaleFormats(const QString& localeName = {});
    ~LibcLocaleFormats() override;
    LibcLocaleFormats(const LibcLocaleFormats&) = delete;
    LibcLocaleFormats& operator=(const LibcLocaleFormats&) = delete;

    LocaleData Read() const override;

private:
    void* m_locale = nullptr; // locale_t of a named locale
    bool m_named = false;
};

} // namespace platform
