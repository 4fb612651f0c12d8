// How long a huge message holds up the window, as another process sees it: bench_ping_probe pings
// the main window every 5 ms (_NET_WM_PING, answered by the GUI thread that every window shares)
// and reports the longest wait for an answer. Each message is shown three ways:
//   expiry  the runner's ShowMsg with the message window closed (the text copied from the actions
//           dialog, set, shown and drawn), and the 300 ms after it;
//   loop    ShowMsg again with the window still open and the same text, as a looping countdown's
//           next expiry does;
//   key     a key typed into the message window, five times; the longest.
//   bench_huge_message [runs]   (default 3 runs per case; needs an X server: run inside xvfb-run)
#include "ProgramWindows.h"

#include "toolkit/TMemo.h"
#include "toolkit/TRichEdit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

struct Message {
    const char* what;
    QString text;
};

QString repeated(const char* unit, qsizetype size) {
    const QString piece = QString::fromUtf8(unit);
    return piece.repeated(size / piece.size() + 1).left(size);
}

// Lines of 78 characters of words, CR LF between them.
QString lines(qsizetype size) {
    QString text;
    text.reserve(size);
    const QString line = repeated("tea is ready ", 78) + QLatin1String("\r\n");
    while (text.size() < size)
        text += line;
    return text.left(size);
}

void runEventsFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The probe: another process, so its clock goes on while this one is held.
class Probe {
public:
    explicit Probe(const QString& program, WId window) {
        m_process.start(program, {QString::number(window)});
        if (!m_process.waitForStarted()) {
            std::fprintf(stderr, "bench_ping_probe did not start\n");
            std::exit(1);
        }
    }
    ~Probe() {
        m_process.closeWriteChannel();
        m_process.waitForFinished(2000);
    }
    void Mark() {
        m_process.write("mark\n");
        m_process.waitForBytesWritten();
    }
    // The longest wait for an answer since the mark.
    double Report() {
        m_process.write("report\n");
        m_process.waitForBytesWritten();
        while (!m_process.canReadLine())
            m_process.waitForReadyRead(5000);
        return m_process.readLine().trimmed().toDouble();
    }

private:
    QProcess m_process;
};

// The longest stall of `runs` rounds of `prepare`, then `act` and 300 ms of events.
double stall(Probe& probe, int runs, const std::function<void()>& prepare,
             const std::function<void()>& act) {
    double worst = 0;
    for (int run = 0; run < runs; ++run) {
        prepare();
        runEventsFor(100);
        probe.Mark();
        runEventsFor(20);
        act();
        runEventsFor(300);
        worst = std::max(worst, probe.Report());
    }
    return worst;
}

void typeKey(QWidget* target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(target, &release);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "needs an X server: run inside xvfb-run\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    const auto services = bench::startOnDisplay(argv[0]);
    runEventsFor(300);

    constexpr qsizetype K256 = 256 * 1024;
    constexpr qsizetype M1 = 1024 * 1024;
    const std::vector<Message> messages = {
        {"256 KB, lines of 80", lines(K256)},
        {"256 KB one line, words", repeated("tea is ready ", K256)},
        {"256 KB one line, tabs", repeated("tea\tis\tready\t", K256)},
        {"256 KB one line, ideographs", repeated("お茶の準備ができました。", K256)},
        {"256 KB one line, both directions", repeated("tea is ready שלום עולם مرحبا بك ", K256)},
        {"256 KB one line, no blank", QString(K256, QLatin1Char('x'))},
        {"1 MB, lines of 80", lines(M1)},
        {"1 MB one line, words", repeated("tea is ready ", M1)},
        {"1 MB one line, tabs", repeated("tea\tis\tready\t", M1)},
        {"1 MB one line, ideographs", repeated("お茶の準備ができました。", M1)},
        {"1 MB one line, both directions", repeated("tea is ready שלום עולם مرحبا بك ", M1)},
        {"one line (\"Tea is ready\")", QStringLiteral("Tea is ready")},
    };

    const QString probeProgram = QCoreApplication::applicationDirPath() + "/bench_ping_probe";
    Probe probe(probeProgram, Form1->winId());
    std::printf("longest wait for the GUI thread's answer to a ping every 5 ms, ms (max of %d)\n",
                runs);
    std::printf("%-34s | %9s | %9s | %9s\n", "message", "expiry", "loop", "key");
    const double idle = stall(
        probe, runs, [] {}, [] {});
    std::printf("%-34s | %9.1f | %9s | %9s\n", "idle", idle, "", "");
    std::fflush(stdout);
    TRichEdit* shown = frmMsg->RichEdit1;
    for (const Message& m : messages) {
        frmActions->Memo1->SetText(m.text);
        runEventsFor(500);
        const double expiry = stall(
            probe, runs,
            [&] {
                frmMsg->Close();
                shown->SetText(QStringLiteral("Message:"));
            },
            [] { Form1->ShowMsg(); });
        const double loop = stall(
            probe, runs, [] {}, [] { Form1->ShowMsg(); });
        const double key = stall(
            probe, runs * 5,
            [&] {
                shown->setFocus();
                shown->moveCursor(QTextCursor::Start);
            },
            [&] { typeKey(shown); });
        std::printf("%-34s | %9.1f | %9.1f | %9.1f\n", m.what, expiry, loop, key);
        std::fflush(stdout);
    }
    QTimer::singleShot(0, [] { Application->Terminate(); });
    return Application->Run();
}
