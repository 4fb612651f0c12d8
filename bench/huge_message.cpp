// How long a huge message holds up the window when a countdown shows it: from the runner's
// ShowMsg (the text copied from the actions dialog into the message window, the window shown and
// drawn) until it shows, and the longest time the GUI thread went without handling events
// meanwhile and in the 300 ms after, which is what the user sees as a frozen window.
//   bench_huge_message [runs]   (default 5 runs per message; Qt's offscreen platform)
#include "Heartbeat.h"
#include "ProgramWindows.h"

#include "toolkit/TMemo.h"
#include "toolkit/TRichEdit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Notes when the message window's text area has been painted.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

struct Message {
    const char* what;
    QString text;
};

QString lines(int count, int width) {
    QString text;
    text.reserve(qsizetype(count) * (width + 2));
    for (int i = 0; i < count; ++i) {
        QString line = QString::number(i);
        line += QString(std::max<qsizetype>(0, width - line.size()), QLatin1Char('.'));
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

QString words(qsizetype size) {
    QString text;
    text.reserve(size);
    while (text.size() < size)
        text += QLatin1String("tea is ready ");
    return text.left(size);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const auto services = bench::startOffscreen(argv[0]);

    const std::vector<Message> messages = {
        {"100,000 lines of 8 characters (1 MB)", lines(100000, 8)},
        {"1 MB on one line, no blank", QString(1000000, QLatin1Char('x'))},
        {"1 MB on one line of words", words(1000000)},
        {"10 lines of 100 kB of words",
         lines(10, 0).replace(QLatin1String("\r\n"), words(100000) + "\r\n")},
        {"one line (\"Tea is ready\")", QStringLiteral("Tea is ready")},
    };

    // The longest gap between the beats of a 2 ms timer is the stall.
    bench::Heartbeat heartbeat;

    std::printf("%-40s | %4s | %12s | %12s | %12s\n", "message", "runs", "copy ms med",
                "shown ms med", "stall ms max");
    for (const Message& m : messages) {
        frmActions->Memo1->SetText(m.text);
        std::vector<double> copyMs, shownMs;
        double worstStall = 0;
        for (int run = 0; run < runs; ++run) {
            frmMsg->Close();
            frmMsg->RichEdit1->SetText(QStringLiteral("Message:"));
            QCoreApplication::processEvents();
            PaintWatch watch;
            frmMsg->RichEdit1->viewport()->installEventFilter(&watch);

            QElapsedTimer t;
            t.start();
            const QString text = frmActions->Memo1->Text();
            copyMs.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            heartbeat.Reset();
            Form1->ShowMsg();
            while (!watch.painted)
                QCoreApplication::processEvents(QEventLoop::AllEvents |
                                                QEventLoop::WaitForMoreEvents);
            shownMs.push_back(double(t.nsecsElapsed()) / 1e6);
            // Let any work left for later run, so its stalls count too.
            QElapsedTimer settle;
            settle.start();
            while (settle.elapsed() < 300)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

            worstStall = std::max(worstStall, heartbeat.LongestMs());
            frmMsg->RichEdit1->viewport()->removeEventFilter(&watch);
        }
        std::printf("%-40s | %4d | %12.1f | %12.1f | %12.1f\n", m.what, runs, median(copyMs),
                    median(shownMs), worstStall);
    }
    // Leave the way the program does: Run's end destroys the forms before the Qt application.
    std::fflush(stdout);
    QTimer::singleShot(0, [] { Application->Terminate(); });
    return Application->Run();
}
