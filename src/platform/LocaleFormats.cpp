#include "platform/LocaleFormats.h"

#include <QByteArray>
#include <QStringView>
#include <algorithm>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <vector>

namespace platform {

namespace {

// One part of a strftime format: a field already in picture letters, or literal text.
enum class Kind { Text, Day, Weekday, Month, MonthName, Year, Hour, Minute, Second, Marker };

struct Piece {
    Kind kind = Kind::Text;
    QString text;
    bool field() const { return kind != Kind::Text; }
};

// What %r and %X stand for: the locale's 12-hour and time formats. Empty, each reads as
// %I:%M:%S %p, as the C library reads an empty 12-hour format.
struct Subformats {
    QString ampm;
    QString time;
};

// Splits a strftime format into fields and literal text. Returns false on a directive that has no
// picture letters, so that a format is either translated whole or not at all.
bool split(QStringView format, const Subformats& sub, int depth, std::vector<Piece>& out) {
    const auto literal = [&](QStringView text) {
        if (!out.empty() && !out.back().field())
            out.back().text += text;
        else
            out.push_back({Kind::Text, text.toString()});
    };
    const auto field = [&](Kind kind, const QString& letters) {
        out.push_back({kind, letters});
    };
    const auto lastField = [&]() -> const Piece* {
        for (auto it = out.rbegin(); it != out.rend(); ++it)
            if (it->field())
                return &*it;
        return nullptr;
    };
    // %T, %D, %R and %F stand for fixed formats of plain fields. %r and %X stand for the locale's
    // own formats, which are taken in only at the top: one that named itself again could recurse,
    // and one full of %r would multiply.
    const auto nested = [&](QStringView inner) {
        return split(inner, sub, depth + 1, out);
    };
    const auto ownFormat = [&](const QString& inner) {
        return depth == 0 && nested(inner.isEmpty() ? u"%I:%M:%S %p" : QStringView(inner));
    };

    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        if (c != u'%') {
            literal(format.mid(i, 1));
            ++i;
            continue;
        }
        if (++i >= format.size())
            return false; // a lone % at the end
        bool unpadded = false;
        if (format[i] == u'-') {
            unpadded = true;
            if (++i >= format.size())
                return false;
        }
        const char16_t d = format[i].unicode();
        ++i;
        const auto number = [&](Kind kind, const QString& padded) {
            field(kind, unpadded ? padded.left(1) : padded);
            return true;
        };
        const auto named = [&](Kind kind, const QString& letters) {
            field(kind, letters);
            return !unpadded;
        };
        bool ok = true;
        switch (d) {
        case u'd':
            ok = number(Kind::Day, QStringLiteral("dd"));
            break;
        case u'e':
            field(Kind::Day, QStringLiteral("d"));
            break;
        case u'm':
            ok = number(Kind::Month, QStringLiteral("MM"));
            break;
        case u'Y':
            ok = named(Kind::Year, QStringLiteral("yyyy"));
            break;
        case u'y':
            ok = named(Kind::Year, QStringLiteral("yy"));
            break;
        case u'H':
            ok = number(Kind::Hour, QStringLiteral("HH"));
            break;
        case u'k':
            field(Kind::Hour, QStringLiteral("H"));
            break;
        case u'I':
            ok = number(Kind::Hour, QStringLiteral("hh"));
            break;
        case u'l':
            field(Kind::Hour, QStringLiteral("h"));
            break;
        case u'M': {
            // Minutes are m only right after an hour; elsewhere n says minutes unambiguously.
            const Piece* previous = lastField();
            ok = number(Kind::Minute, previous && previous->kind == Kind::Hour
                                          ? QStringLiteral("mm")
                                          : QStringLiteral("nn"));
            break;
        }
        case u'S':
            ok = number(Kind::Second, QStringLiteral("ss"));
            break;
        case u'p':
        case u'P':
            ok = named(Kind::Marker, QStringLiteral("tt"));
            break;
        case u'b':
        case u'h':
            ok = named(Kind::MonthName, QStringLiteral("mmm"));
            break;
        case u'B':
            ok = named(Kind::MonthName, QStringLiteral("mmmm"));
            break;
        case u'a':
            ok = named(Kind::Weekday, QStringLiteral("ddd"));
            break;
        case u'A':
            ok = named(Kind::Weekday, QStringLiteral("dddd"));
            break;
        case u'r':
            ok = !unpadded && ownFormat(sub.ampm);
            break;
        case u'X':
            ok = !unpadded && ownFormat(sub.time);
            break;
        case u'T':
            ok = !unpadded && nested(u"%H:%M:%S");
            break;
        case u'R':
            ok = !unpadded && nested(u"%H:%M");
            break;
        case u'D':
            ok = !unpadded && nested(u"%m/%d/%y");
            break;
        case u'F':
            ok = !unpadded && nested(u"%Y-%m-%d");
            break;
        case u'Z':
        case u'z':
            // The picture letters write no zone: it is left out, with the blanks that part it
            // from the rest of the format.
            if (!out.empty() && !out.back().field()) {
                QString& before = out.back().text;
                while (before.endsWith(u' '))
                    before.chop(1);
                if (before.isEmpty())
                    out.pop_back();
            }
            if (out.empty())
                while (i < format.size() && format[i] == u' ')
                    ++i;
            break;
        case u'n':
            literal(u"\n");
            ok = !unpadded;
            break;
        case u't':
            literal(u"\t");
            ok = !unpadded;
            break;
        case u'%':
            literal(u"%");
            ok = !unpadded;
            break;
        default:
            ok = false; // weeks, eras, alternative digits, widths and other flags
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

// Literal text goes into the picture as it stands where the picture language leaves it alone;
// letters, separator characters and quotes are quoted.
QString render(const std::vector<Piece>& pieces) {
    QString out;
    bool open = false;
    for (const Piece& piece : pieces) {
        if (piece.field()) {
            if (open)
                out += u'\'';
            open = false;
            out += piece.text;
            continue;
        }
        for (const QChar c : piece.text) {
            const bool quote = c.isLetter() || c == u'/' || c == u':' || c == u'"';
            if (c == u'\'') {
                if (open)
                    out += u'\'';
                open = false;
                out += QStringLiteral("\"'\"");
            } else if (quote) {
                if (!open)
                    out += u'\'';
                open = true;
                out += c;
            } else {
                if (open)
                    out += u'\'';
                open = false;
                out += c;
            }
        }
    }
    if (open)
        out += u'\'';
    return out;
}

// The text between the first two fields of a format.
QString firstSeparator(const std::vector<Piece>& pieces) {
    bool afterField = false;
    for (qsizetype i = 0; i < qsizetype(pieces.size()); ++i) {
        if (pieces[i].field()) {
            if (afterField)
                return {};
            afterField = true;
        } else if (afterField && i + 1 < qsizetype(pieces.size()) && pieces[i + 1].field()) {
            return pieces[i].text;
        }
    }
    return {};
}

bool holds(const std::vector<Piece>& pieces, Kind kind) {
    return std::any_of(pieces.begin(), pieces.end(),
                       [&](const Piece& p) { return p.kind == kind; });
}

// Words in the literal text of a format: "kl.", "eko", 年, 時.
bool holdsWords(const std::vector<Piece>& pieces) {
    return std::any_of(pieces.begin(), pieces.end(), [](const Piece& p) {
        return !p.field() && std::any_of(p.text.begin(), p.text.end(),
                                         [](QChar c) { return c.isLetter() || c.isMark(); });
    });
}

// A date's day, month and year in its own order, numeric, joined by "/".
std::vector<Piece> numericDate(const std::vector<Piece>& pieces) {
    std::vector<Piece> numeric;
    for (const Piece& p : pieces) {
        if (p.kind != Kind::Day && p.kind != Kind::Month && p.kind != Kind::MonthName &&
            p.kind != Kind::Year)
            continue;
        if (!numeric.empty())
            numeric.push_back({Kind::Text, QStringLiteral("/")});
        numeric.push_back(p.kind == Kind::MonthName ? Piece{Kind::Month, QStringLiteral("MM")} : p);
    }
    return numeric;
}

// A short date is numbers and separators: a format with words or a weekday in it becomes its
// numeric date.
std::vector<Piece> shortDate(const std::vector<Piece>& pieces) {
    if (!holdsWords(pieces) && !holds(pieces, Kind::Weekday))
        return pieces;
    return numericDate(pieces);
}

// A time is hours, minutes and seconds: a format with words in it, or without one of the three,
// becomes the three joined by ":".
std::vector<Piece> plainTime(std::vector<Piece> pieces) {
    if (!holdsWords(pieces) && holds(pieces, Kind::Hour) && holds(pieces, Kind::Minute) &&
        holds(pieces, Kind::Second))
        return pieces;
    return {{Kind::Hour, QStringLiteral("hh")},
            {Kind::Text, QStringLiteral(":")},
            {Kind::Minute, QStringLiteral("mm")},
            {Kind::Text, QStringLiteral(":")},
            {Kind::Second, QStringLiteral("ss")}};
}

// Text from the locale in its own codeset, as UTF-16.
QString decode(const char* text, const char* codeset) {
    if (!text || !*text)
        return {};
    const QByteArray bytes(text);
    const QByteArray set = QByteArray(codeset ? codeset : "").toUpper();
    if (set == "UTF-8" || set == "UTF8")
        return QString::fromUtf8(bytes);
    iconv_t cd = iconv_open("UTF-8", codeset);
    if (cd == iconv_t(-1))
        return QString::fromLatin1(bytes);
    QByteArray converted(bytes.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* outPtr = converted.data();
    size_t outLeft = size_t(converted.size());
    const size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == size_t(-1))
        return QString::fromLatin1(bytes);
    converted.truncate(converted.size() - qsizetype(outLeft));
    return QString::fromUtf8(converted);
}

} // namespace

LibcLocaleFormats::LibcLocaleFormats(const QString& localeName)
    : m_named(!localeName.isEmpty()) {
    if (m_named)
        m_locale = newlocale(LC_ALL_MASK, localeName.toLocal8Bit().constData(), locale_t(nullptr));
}

LibcLocaleFormats::~LibcLocaleFormats() {
    if (m_locale)
        freelocale(locale_t(m_locale));
}

std::optional<QString> LocaleFormats::TranslateStrftime(const QString& format,
                                                        const QString& ampmFormat,
                                                        const QString& timeFormat) {
    std::vector<Piece> pieces;
    if (!split(format, {ampmFormat, timeFormat}, 0, pieces))
        return std::nullopt;
    return render(pieces);
}

LocaleData LibcLocaleFormats::Read() const {
    LocaleData data;
    locale_t loc = locale_t(m_locale);
    locale_t own = nullptr;
    if (!m_named)
        loc = own = duplocale(LC_GLOBAL_LOCALE);
    if (!loc)
        return data;

    const char* codeset = nl_langinfo_l(CODESET, loc);
    const auto text = [&](nl_item item) {
        return decode(nl_langinfo_l(item, loc), codeset);
    };
    static constexpr nl_item abmon[] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4,  ABMON_5,  ABMON_6,
                                        ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
    static constexpr nl_item mon[] = {MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                      MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
    static constexpr nl_item abday[] = {ABDAY_1, ABDAY_2, ABDAY_3, ABDAY_4,
                                        ABDAY_5, ABDAY_6, ABDAY_7};
    static constexpr nl_item day[] = {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
    for (nl_item item : abmon)
        data.shortMonthNames << text(item);
    for (nl_item item : mon)
        data.longMonthNames << text(item);
    for (nl_item item : abday)
        data.shortDayNames << text(item);
    for (nl_item item : day)
        data.longDayNames << text(item);
    data.amString = text(AM_STR);
    data.pmString = text(PM_STR);

    const Subformats sub{text(T_FMT_AMPM), text(T_FMT)};
    std::vector<Piece> date, time;
    if (split(text(D_FMT), sub, 0, date) && split(sub.time, sub, 0, time)) {
        data.formatsRead = true;
        data.numericDateFormat = render(numericDate(date));
        date = shortDate(date);
        time = plainTime(std::move(time));
        data.shortDateFormat = render(date);
        data.timeFormat = render(time);
        data.dateSeparator = firstSeparator(date);
        data.timeSeparator = firstSeparator(time);
    }
    if (data.dateSeparator.isEmpty())
        data.dateSeparator = QStringLiteral("/");
    if (data.timeSeparator.isEmpty())
        data.timeSeparator = QStringLiteral(":");

    if (own)
        freelocale(own);
    return data;
}

} // namespace platform
