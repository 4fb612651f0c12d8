// The program started where no display can be opened: one line on stderr, exit status 1, and
// no abort from Qt.
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The result of one run; its defaults (status -1, a crash exit, no lines) are what a run that does
// not finish in time reports, so such a run fails every expectation of the test.
struct Outcome {
    int status = -1;
    QProcess::ExitStatus how = QProcess::CrashExit;
    QStringList errorLines;
};

// Starts the program from the test's build tree with the given environment and no arguments, and
// waits up to twenty seconds; on a timeout the process is killed and waited for again before the
// default outcome is returned.
Outcome runWith(const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TAVORINE_BINARY_DIR "/src/app/tavorine"), {});
    Outcome o;
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return o;
    }
    o.status = p.exitCode();
    o.how = p.exitStatus();
    // Empty pieces are dropped, so the newline that ends the one message does not count as a
    // second line.
    o.errorLines = QString::fromUtf8(p.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    return o;
}

} // namespace

TEST(NoDisplay, OneLineAndStatusOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* display;
        const char* wayland;
        const char* qpa;
    };
    // Each case sets some of the three variables and leaves the rest unset; the first sets none,
    // so the program finds no platform named anywhere.
    const Case cases[] = {
        {nullptr, nullptr, nullptr},
        // A host that cannot exist, and a Wayland socket that is not there.
        {"host.invalid:0", nullptr, nullptr},
        {"host.invalid:0", "no-such-wayland", "wayland"},
        {nullptr, "no-such-wayland", nullptr},
        {nullptr, nullptr, "xcb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "DISPLAY=" << (c.display ? c.display : "(unset)")
                     << " WAYLAND_DISPLAY=" << (c.wayland ? c.wayland : "(unset)")
                     << " QT_QPA_PLATFORM=" << (c.qpa ? c.qpa : "(unset)"));
        // The three variables are first removed, so that the test machine's own display cannot
        // reach the run; XDG_RUNTIME_DIR points at the empty temporary directory, where no Wayland
        // socket can be found.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        if (c.display)
            env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
        if (c.wayland)
            env.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(c.wayland));
        if (c.qpa)
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.qpa));
        const Outcome o = runWith(env);
        const QString what = QStringLiteral("DISPLAY=%1 WAYLAND_DISPLAY=%2 QT_QPA_PLATFORM=%3")
                                 .arg(c.display, c.wayland, c.qpa);
        EXPECT_EQ(o.how, QProcess::NormalExit) << what.toStdString();
        EXPECT_EQ(o.status, 1) << what.toStdString();
        // An assertion, so that the line is read only when there is exactly one; otherwise every
        // line printed is shown, joined by '|'.
        ASSERT_EQ(o.errorLines.size(), 1)
            << what.toStdString() << ": " << o.errorLines.join('|').toStdString();
        EXPECT_TRUE(o.errorLines[0].contains(QStringLiteral("no display could be opened")))
            << o.errorLines[0].toStdString();
    }
}
