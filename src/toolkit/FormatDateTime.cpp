/*
 * Formats a date and time by a picture string, and builds the settings that picture draws its
 * names, separators and nested formats from, starting from a locale. FormatDateTime splits the
 * QDateTime into Fields, left at zero where the date or time is invalid. A Formatter then walks
 * the picture once, copying quoted text as it stands, putting the settings' separators for slash
 * and colon, and writing one field per run of the same letter. Formats held in the settings are
 * expanded inside that same pass. The output is capped at MaxFormattedLength both while appending
 * and when the result is taken.
 */
#include "toolkit/FormatDateTime.h"

#include "platform/LocaleFormats.h"

#include <QStringView>
#include <algorithm>
#include <cstdlib>

// English names stand wherever the locale gives none; FormatSettingsFromLocale starts from these.
TFormatSettings::TFormatSettings()
    : ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}
    , LongMonthNames{"January", "February", "March",     "April",   "May",      "June",
                     "July",    "August",   "September", "October", "November", "December"}
    , ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}
    , LongDayNames{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"} {
}

namespace {

// A list from the locale replaces ours only when it is complete.
void takeNames(QStringList& into, const QStringList& from, qsizetype count) {
    // Example: a locale with 11 month names, or with 12 names of which one is empty, leaves the
    // English list in place.
    if (from.size() != count)
        return;
    if (std::any_of(from.begin(), from.end(), [](const QString& s) { return s.isEmpty(); }))
        return;
    into = from;
}

void takeText(QString& into, const QString& from) {
    if (!from.isEmpty())
        into = from;
}

// Only ASCII A to Z are lowered, so a non-ASCII letter is never a field letter and is copied as it
// stands.
char16_t lowerAscii(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
}

bool startsWithNoCase(QStringView text, qsizetype at, QStringView word) {
    return text.size() - at >= word.size() &&
           text.mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// An index out of range, such as month 0 of an invalid date, gives an empty name rather than
// reading outside the list.
QString nameAt(const QStringList& names, int index) {
    return (index >= 0 && index < names.size()) ? names[index] : QString();
}

struct Fields {
    bool dateValid = false;
    int year = 0, month = 0, day = 0, dayOfWeek = 0; // dayOfWeek: 0 = Sunday
    int hour = 0, minute = 0, second = 0, msec = 0;
};

class Formatter {
public:
    Formatter(const Fields& fields, const TFormatSettings& settings)
        : m_f(fields)
        , m_s(settings) {}

    void format(QStringView picture, int level);
    // Trims to the cap and drops a high surrogate left at the end, so a character split by the cap
    // does not leave half a pair.
    QString result() {
        if (m_out.size() > MaxFormattedLength)
            m_out.truncate(MaxFormattedLength);
        if (!m_out.isEmpty() && m_out.back().isHighSurrogate())
            m_out.chop(1);
        return m_out;
    }

private:
    bool full() const { return m_out.size() >= MaxFormattedLength; }
    // Appends only as much as still fits, so the output never grows past the cap even before
    // result trims it.
    void put(QStringView text) {
        m_out.append(text.left(std::max<qsizetype>(0, MaxFormattedLength - m_out.size())));
    }
    void number(int value, int digits) { put(FormatDecimal(value, digits)); }
    // A right-to-left name goes in as an isolate, so that the numbers after it keep the
    // direction of the text around it instead of joining the name's.
    void name(const QString& text) {
        const QList<uint> points = text.toUcs4();
        const bool rightToLeft = std::any_of(points.begin(), points.end(), [](uint c) {
            return QChar::direction(c) == QChar::DirR || QChar::direction(c) == QChar::DirAL;
        });
        if (rightToLeft)
            put(u"\u2068");
        put(text);
        if (rightToLeft)
            put(u"\u2069");
    }
    void expand(const QString& picture, int level) {
        // Formats brought in by c, t and ddddd are expanded one level deep, so settings that name
        // each other cannot recurse.
        if (level < 1)
            format(picture, level + 1);
    }
    bool twelveHourAfter(QStringView picture, qsizetype from) const;

    const Fields& m_f;
    const TFormatSettings& m_s;
    QString m_out;
};

// The hour is on the 12-hour clock when an am/pm marker comes after it before the next hour. The
// look-ahead stops at the next hour letter, so the looks-ahead of all hours together read the
// picture once.
bool Formatter::twelveHourAfter(QStringView p, qsizetype i) const {
    // Quoted text is skipped whole, and an unclosed quote ends the search as 24-hour. The first a
    // decides: only a full marker makes the hour 12-hour, and an a that starts no marker ends the
    // search.
    while (i < p.size()) {
        const char16_t c = lowerAscii(p[i]);
        if (c == u'\'' || c == u'"') {
            const qsizetype close = p.indexOf(p[i], i + 1);
            if (close < 0)
                return false;
            i = close + 1;
            continue;
        }
        if (c == u'a')
            return startsWithNoCase(p, i, u"am/pm") || startsWithNoCase(p, i, u"a/p") ||
                   startsWithNoCase(p, i, u"ampm");
        if (c == u'h')
            return false;
        ++i;
    }
    return false;
}

void Formatter::format(QStringView p, int level) {
    // The last field letter seen is kept across literals, so the m of hh:mm follows the h and
    // becomes minutes.
    char16_t lastLetter = 0;
    qsizetype i = 0;
    while (i < p.size() && !full()) {
        const qsizetype start = i;
        char16_t token = lowerAscii(p[i]);
        if (token == u'\'' || token == u'"') {
            qsizetype close = p.indexOf(p[i], i + 1);
            if (close < 0)
                close = p.size();
            put(p.mid(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        if (token == u'/') {
            put(m_s.DateSeparator);
            ++i;
            continue;
        }
        if (token == u':') {
            put(m_s.TimeSeparator);
            ++i;
            continue;
        }
        // Anything outside ASCII a to z, digits and blanks included, is copied one character at a
        // time.
        if (token < u'a' || token > u'z') {
            put(p.mid(i, 1));
            ++i;
            continue;
        }
        if (token == u'm' && lastLetter == u'h')
            token = u'n';
        lastLetter = token;

        // The run of the same letter, either case, makes one field.
        const char16_t letter = lowerAscii(p[start]);
        qsizetype end = start + 1;
        const auto takeRun = [&] {
            while (end < p.size() && lowerAscii(p[end]) == letter)
                ++end;
        };
        // Runs longer than eight count as eight, which still leaves every run in the longest form
        // of its field: ten d's act as six.
        const auto count = [&] {
            return int(std::min<qsizetype>(end - start, 8));
        };

        switch (token) {
        case u'y':
            takeRun();
            // Example: year 2024 gives 24 for y or yy, and 2024 for yyy or more.
            if (count() <= 2)
                number(std::abs(m_f.year) % 100, 2);
            else
                number(m_f.year, 4);
            break;
        case u'm':
            takeRun();
            // One or two m give the month number with at least that many digits: month 3 gives 3
            // or 03.
            if (count() <= 2)
                number(m_f.month, count());
            else if (count() == 3)
                name(nameAt(m_s.ShortMonthNames, m_f.month - 1));
            else
                name(nameAt(m_s.LongMonthNames, m_f.month - 1));
            break;
        case u'n':
            takeRun();
            number(m_f.minute, std::min(count(), 2));
            break;
        case u'd':
            takeRun();
            // One to four d give the day number or a day name; five bring in ShortDateFormat and
            // six or more LongDateFormat. An invalid date gives an empty day name.
            if (count() <= 2)
                number(m_f.day, count());
            else if (count() == 3)
                name(m_f.dateValid ? nameAt(m_s.ShortDayNames, m_f.dayOfWeek) : QString());
            else if (count() == 4)
                name(m_f.dateValid ? nameAt(m_s.LongDayNames, m_f.dayOfWeek) : QString());
            else if (count() == 5)
                expand(m_s.ShortDateFormat, level);
            else
                expand(m_s.LongDateFormat, level);
            break;
        case u'h': {
            takeRun();
            int hour = m_f.hour;
            // Example: hour 0 with am/pm later in the picture gives 12 and hour 13 gives 01 for
            // hh; with no marker after it, 13 stays 13.
            if (twelveHourAfter(p, end)) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            number(hour, std::min(count(), 2));
            break;
        }
        case u's':
            takeRun();
            number(m_f.second, std::min(count(), 2));
            break;
        case u'z':
            takeRun();
            // One z gives the milliseconds unpadded, while two or more pad them to three digits: 7
            // ms gives 7 or 007.
            number(m_f.msec, count() == 1 ? 1 : 3);
            break;
        case u't':
            takeRun();
            expand(count() == 1 ? m_s.ShortTimeFormat : m_s.LongTimeFormat, level);
            break;
        case u'c':
            takeRun();
            expand(m_s.ShortDateFormat, level);
            // The time is added only at the top level and only when some part of it is not zero,
            // so midnight shows the date alone.
            if (level < 1 && (m_f.hour || m_f.minute || m_f.second || m_f.msec)) {
                put(u" ");
                expand(m_s.LongTimeFormat, level);
            }
            break;
        case u'a': {
            const bool pm = m_f.hour >= 12;
            // The marker's own letters are copied, keeping the picture's case: AM/PM at hour 14
            // copies PM, which starts three characters on. ampm takes the settings' strings
            // instead.
            if (startsWithNoCase(p, i, u"am/pm")) {
                put(p.mid(pm ? i + 3 : i, 2));
                end = i + 5;
            } else if (startsWithNoCase(p, i, u"a/p")) {
                put(p.mid(pm ? i + 2 : i, 1));
                end = i + 3;
            } else if (startsWithNoCase(p, i, u"ampm")) {
                name(pm ? m_s.TimePMString : m_s.TimeAMString);
                end = i + 4;
            } else {
                put(p.mid(i, 1));
            }
            break;
        }
        default:
            put(p.mid(i, 1));
            break;
        }
        i = end;
    }
}

} // namespace

TFormatSettings FormatSettingsFromLocale(const platform::LocaleData& locale) {
    TFormatSettings s;
    takeNames(s.ShortMonthNames, locale.shortMonthNames, 12);
    takeNames(s.LongMonthNames, locale.longMonthNames, 12);
    takeNames(s.ShortDayNames, locale.shortDayNames, 7);
    takeNames(s.LongDayNames, locale.longDayNames, 7);
    takeText(s.DateSeparator, locale.dateSeparator);
    takeText(s.TimeSeparator, locale.timeSeparator);
    takeText(s.TimeAMString, locale.amString);
    takeText(s.TimePMString, locale.pmString);
    // Only two of the formats come from the locale, and only when the locale says its formats were
    // read.
    if (locale.formatsRead) {
        takeText(s.ShortDateFormat, locale.shortDateFormat);
        takeText(s.LongTimeFormat, locale.timeFormat);
    }
    return s;
}

QString FormatDateTime(const QString& picture, const QDateTime& when,
                       const TFormatSettings& settings) {
    Fields f;
    const QDate date = when.date();
    const QTime time = when.time();
    if (date.isValid()) {
        f.dateValid = true;
        f.year = date.year();
        f.month = date.month();
        f.day = date.day();
        // Qt numbers Monday 1 to Sunday 7; the remainder makes Sunday 0 and keeps Monday 1,
        // matching the order of the day-name lists.
        f.dayOfWeek = date.dayOfWeek() % 7;
    }
    if (time.isValid()) {
        f.hour = time.hour();
        f.minute = time.minute();
        f.second = time.second();
        f.msec = time.msec();
    }
    Formatter formatter(f, settings);
    formatter.format(picture, 0);
    return formatter.result();
}

QString FormatDecimal(int value, int minDigits) {
    // A negative minimum means one digit. The value is widened before it is negated so that the
    // lowest int has a magnitude. Zero with a minimum of 0 gives an empty string, and -5 with 3
    // gives -005, the sign not counting as a digit.
    minDigits = minDigits < 0 ? 1 : std::min(minDigits, 1024);
    const long long v = value;
    const unsigned long long magnitude = v < 0 ? static_cast<unsigned long long>(-v) : v;
    QString digits = (magnitude == 0 && minDigits == 0) ? QString() : QString::number(magnitude);
    if (digits.size() < minDigits)
        digits.prepend(QString(minDigits - digits.size(), u'0'));
    if (v < 0)
        digits.prepend(u'-');
    return digits;
}

QString ClockLinePicture(const QString& dateFormat, const QString& timeFormat) {
    QString time = timeFormat;
    if (time.contains(u"tt"))
        time.remove(time.indexOf(u"tt", 0, Qt::CaseInsensitive), 2);
    // Blanks, control characters and the punctuation that joined a removed marker to the time
    // ("h:mm:ss.tt"); a quote ends quoted text and stays.
    const auto loose = [](QChar c) {
        return c.unicode() <= u' ' || c.isSpace() || (c.isPunct() && c != u'\'' && c != u'"');
    };
    qsizetype first = 0, last = time.size();
    while (first < last && loose(time[first]))
        ++first;
    while (last > first && loose(time[last - 1]))
        --last;
    // Example: d/m/yyyy with h:mm:ss tt gives d/m/yyyy h:mm:ss am/pm, and the formatter then
    // writes am or pm in lower case.
    return dateFormat + u' ' + time.mid(first, last - first) + QStringLiteral(" am/pm");
}
