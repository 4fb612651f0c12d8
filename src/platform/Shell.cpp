#include "platform/Shell.h"

#include "platform/StartEnvironment.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A file we start ourselves: a regular file with the execute bit that the kernel can run, a
// binary or a script with its interpreter line. Anything else (a document, a folder, a script
// without "#!") is for the desktop to open. The file is opened without blocking and checked again
// once open, so a FIFO put in its place cannot hang us.
bool isProgramFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || !info.isExecutable())
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    char head[4] = {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const ssize_t got = regular ? ::read(fd, head, sizeof head) : 0;
    ::close(fd);
    return (got >= 4 && std::memcmp(head,
                                    "\x7f"
                                    "ELF",
                                    4) == 0) ||
           (got >= 2 && head[0] == '#' && head[1] == '!');
}

// The desktop's "open" takes a web or FTP host without its scheme to the browser; xdg-open would
// look for a file of that name. A file or folder that really has such a name stays a file.
QString withScheme(const QString& what) {
    if (QFileInfo::exists(what))
        return what;
    if (what.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QStringLiteral("http://") + what;
    if (what.startsWith(QLatin1String("ftp."), Qt::CaseInsensitive))
        return QStringLiteral("ftp://") + what;
    return what;
}

// Started with the environment the program itself was started with, never with what it set for
// its own Qt.
bool startDetached(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(StartEnvironment());
    return process.startDetached();
}

} // namespace

bool DesktopShell::Open(const QString& text) {
    if (text.isEmpty() || text.contains(QChar(u'\0')))
        return false;
    const QString what = withScheme(text);
    // No program we start may read the text as one of its options.
    const QString target = what.startsWith(u'-') ? QStringLiteral("./") + what : what;

    QString program;
    if (!what.contains(u'/'))
        program = QStandardPaths::findExecutable(what);
    if (program.isEmpty() && isProgramFile(target))
        program = QFileInfo(target).absoluteFilePath(); // a bare name would be looked up on PATH
    if (!program.isEmpty())
        return startDetached(program, {});

    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    return startDetached(opener, {target});
}

} // namespace platform
