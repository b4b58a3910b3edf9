/*
 * Gives a test run a throwaway home and supplies the files and permission states its tests need.
 * setUp makes one temporary folder and points the environment variables into it; withoutPrinters,
 * configHome and freshFolder build their paths on that folder, so setUp must run before them. The
 * file helpers take whatever path the caller passes and do not depend on it. PermissionsHold works
 * on the calling thread's capabilities instead, lowering one in its constructor and raising it
 * again in its destructor.
 */
#include "test_environment.h"

#include "document/app_error.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <ostream>
#include <sys/stat.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<QTemporaryDir> &root()
{
    // Null until setUp fills it; as a static it lives until the program exits, when QTemporaryDir
    // removes the folder with its contents.
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

} // namespace

namespace TestEnvironment {

void setUp()
{
    root() = std::make_unique<QTemporaryDir>();
    const QString base = root()->path();
    QDir(base).mkpath(u"config"_s);
    QDir(base).mkpath(u"data"_s);
    QDir(base).mkpath(u"temp"_s);
    QDir(base).mkpath(u"runtime"_s);
    // The XDG rules want the runtime folder open to its owner alone, and Qt checks this.
    QFile::setPermissions(base + u"/runtime"_s,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(base + u"/config"_s));
    qputenv("XDG_DATA_HOME", QFile::encodeName(base + u"/data"_s));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(base + u"/runtime"_s));
    qputenv("TEMP", QFile::encodeName(base + u"/temp"_s));
    qputenv("HOME", QFile::encodeName(base));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void withoutPrinters()
{
    // A local socket that is not there: every question to the server fails at once.
    qputenv("CUPS_SERVER", QFile::encodeName(root()->path() + u"/no-print-server.sock"_s));
    // Nor does a default printer named by the environment come in.
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
}

QString configHome()
{
    return root()->path() + u"/config"_s;
}

QString freshFolder()
{
    static int counter = 0;
    // The first call gives case1, the next case2. arg() binds before the +, so a percent sign in
    // the base path is left alone.
    const QString path = root()->path() + u"/case%1"_s.arg(++counter);
    QDir().mkpath(path);
    return path;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

void makeFifo(const QString &path)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
}

void makeSparseFile(const QString &path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_TRUE(file.resize(size)) << path.toStdString();
}

std::vector<RefusedFile> refusedFiles(const QString &folder, const QString &suffix)
{
    const QString fifo = folder + u"/fifo"_s + suffix;
    // A failed assertion in makeFifo or makeSparseFile returns from that helper only, so all three
    // entries still come back.
    makeFifo(fifo);
    const QString huge = folder + u"/huge"_s + suffix;
    makeSparseFile(huge, 64 * 1024 * 1024 + 1);
    return {
        {fifo, fifo + u" is not a regular file"_s},
        {u"/dev/zero"_s, u"/dev/zero is not a regular file"_s},
        {huge, huge + u" is larger than 64 MB"_s},
    };
}

namespace {

// The calling thread's capabilities (the raw calls act on one thread only).
struct Capabilities
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
};

} // namespace

PermissionsHold::PermissionsHold()
{
    Capabilities caps;
    if (::syscall(SYS_capget, &caps.header, caps.data) != 0)
        return;
    // CAP_DAC_OVERRIDE is 1, so the mask is 2 and lies in the first of the two 32-bit words.
    const unsigned bit = 1u << CAP_DAC_OVERRIDE;
    if ((caps.data[0].effective & bit) == 0)
        return;
    // Only the effective set changes. The permitted set keeps the bit, without which the
    // destructor could not raise it again.
    caps.data[0].effective &= ~bit;
    m_dropped = ::syscall(SYS_capset, &caps.header, caps.data) == 0;
    if (!m_dropped)
        ADD_FAILURE() << "cannot give up the right to override permissions";
}

PermissionsHold::~PermissionsHold()
{
    if (!m_dropped)
        return;
    // Capabilities belong to a thread, so the object must be destroyed on the thread that made it.
    Capabilities caps;
    ::syscall(SYS_capget, &caps.header, caps.data);
    caps.data[0].effective |= 1u << CAP_DAC_OVERRIDE;
    ::syscall(SYS_capset, &caps.header, caps.data);
}

} // namespace TestEnvironment

void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

int errorNumberOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const AppError &e) {
        // Exceptions of other types pass through to the caller.
        return e.number();
    }
    return 0;
}
