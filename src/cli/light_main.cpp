// tavisk-cli as started: reads a store page itself (parse), on Qt Core alone, so that the
// commonest scripted use starts as fast as a plain tool; every other command line goes to the
// whole tool, tavisk-cli-full, which takes the same arguments.
#include "cli/cli_command_line.h"
#include "cli/cli_parse.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The folder of this program, from /proc/self/exe; empty when it cannot be told.
std::string programFolder()
{
    char path[PATH_MAX];
    const ssize_t size = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (size <= 0)
        return {};
    std::string folder(path, static_cast<size_t>(size));
    return folder.substr(0, folder.rfind('/'));
}

// Replaces this process with the whole tool: beside this program in the build tree, in
// TAVISK_CLI_FULL_FROM_BIN (relative to this program's folder) once installed. Returns only
// when neither could be started.
int runWholeTool(char *argv[])
{
    const std::string folder = programFolder();
    const std::string candidates[] = {
        folder + "/" TAVISK_CLI_FULL_NAME,
        folder + "/" TAVISK_CLI_FULL_FROM_BIN "/" TAVISK_CLI_FULL_NAME,
    };
    int error = ENOENT;
    for (const std::string &candidate : candidates) {
        ::execv(candidate.c_str(), argv);
        if (errno != ENOENT)
            error = errno;
    }
    std::fprintf(stderr, "tavisk-cli: cannot start %s: %s\n", TAVISK_CLI_FULL_NAME,
                 std::strerror(error));
    return 2;
}

// A page of tens of megabytes gives tens of thousands of products, each a few small allocations
// that stay until the list is printed. Touching that much fresh memory one 4 KB page at a time
// costs more than reading the page: the heap grows in large steps instead, not given back
// while the program runs, and is offered huge pages where the system gives them on request.
void growHeapInLargeSteps()
{
    constexpr int Step = 64 << 20;
    mallopt(M_TRIM_THRESHOLD, 2 * Step);
    mallopt(M_MMAP_THRESHOLD, Step / 2);
    mallopt(M_TOP_PAD, Step);
    auto *const before = static_cast<char *>(::sbrk(0));
    // An allocation larger than the heap's free end makes the heap grow by it and the step.
    void *volatile block = std::malloc(4 << 20);
    std::free(block);
    auto *const after = static_cast<char *>(::sbrk(0));
    constexpr std::uintptr_t HugePage = 2 << 20;
    const std::uintptr_t start =
        (reinterpret_cast<std::uintptr_t>(before) + HugePage - 1) & ~(HugePage - 1);
    if (after != reinterpret_cast<char *>(-1) && reinterpret_cast<std::uintptr_t>(after) > start)
        ::madvise(reinterpret_cast<void *>(start), reinterpret_cast<std::uintptr_t>(after) - start,
                  MADV_HUGEPAGE);
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QString error;
    const Cli::CommandLine line = Cli::parseArguments(arguments, error);
    if (!error.isEmpty() || line.help || line.command != Cli::Command::Parse)
        return runWholeTool(argv);

    growHeapInLargeSteps();
    const QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return Cli::runParse(line, out, err);
}
