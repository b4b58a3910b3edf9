/*
 * Checks how an HTTP answer is parsed from bytes that arrive in arbitrary pieces, and how the
 * download limits are worded and read from settings. A table pairs raw answers with the failure
 * text expected, or none, and read() feeds each to a fresh response and collects its final state,
 * failure and body. The answers are built in memory, so no network is involved.
 */
#include "catalogue/http_response.h"
#include "document/settings_store.h"
#include "support/gzip.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// What a response holds once feeding has stopped, copied out because the response itself lives
// only inside read().
struct Outcome
{
    HttpResponse::State state;
    QString failure;
    QByteArray body;
};

// Feeds the answer in pieces of the size given (0: whole), then, unless the answer ended, the
// connection's end.
Outcome read(const QByteArray &answer, qsizetype piece, const DownloadLimits &limits,
             bool closed = true)
{
    HttpResponse response(limits);
    // An empty answer skips the loop, so take() is never called and the response sees nothing but
    // the connection's end.
    const qsizetype step = piece == 0 ? std::max<qsizetype>(1, answer.size()) : piece;
    for (qsizetype at = 0; at < answer.size(); at += step)
        response.take(QByteArrayView(answer).sliced(at, std::min(step, answer.size() - at)));
    // Told even to a response that is already done or failed, so the cases also check that a late
    // end changes neither.
    if (closed)
        response.connectionEnded();
    return {response.state(), response.failure(), response.body()};
}

// Low enough for short literals to cross: 101 bytes of page or a 300-byte cookie are too much. The
// time limits keep their defaults.
DownloadLimits smallLimits()
{
    DownloadLimits limits;
    limits.largestPage = 100;
    limits.largestHeaders = 200;
    return limits;
}

// A success must give the exact body, and a failure the exact text and no body.
TEST(HttpResponse, ReadsWholeAnswersAndRefusesBrokenOnes)
{
    // 18 bytes long, the figure the Content-Length cases use. The chunked case splits it as 6 and
    // C in hexadecimal, 6 + 12 = 18. Changing this text means changing those numbers too.
    const QByteArray page = "<html>board</html>";
    // An unfinished head: each case adds its own headers and the empty line that ends them.
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    // Already ends with the empty line, so the case of gzip in chunks cuts off the last two bytes
    // to add one more header.
    const QByteArray chunkedHead = ok + "Transfer-Encoding: chunked\r\n\r\n";
    // Its size depends on the compressor, so the cases compute the length from it, in decimal for
    // Content-Length and in base 16 for a chunk.
    const QByteArray zipped = gzipped(page);
    // The numbers sit just past a bound. Two chunks of hexadecimal 40 are 64 bytes each, and 128
    // exceeds the limit of 100. The chunk size of 1 followed by fifteen zeros is 2 to the power
    // 60, the first value that needs more than 60 bits. The 5000 zero bytes pack into far fewer
    // than 100, so that case shows that the limit holds for the unpacked page.
    const struct
    {
        const char *what;
        QByteArray answer;
        // Empty: the page arrives whole.
        QString failure;
        // A case that leaves this out expects the page; the answer without content gives {} to
        // expect an empty body instead.
        QByteArray body = "<html>board</html>";
    } cases[] = {
        {"a length", ok + "Content-Length: 18\r\n\r\n" + page, {}},
        {"bare line feeds, a folded header, upper-case names",
         "HTTP/1.1 200 OK\nX-A: 1\n  2\nCONTENT-LENGTH: 18\n\n" + page,
         {}},
        {"the same length twice", ok + "Content-Length: 18, 18\r\n\r\n" + page, {}},
        {"an interim answer first",
         "HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 18\r\n\r\n" + page,
         {}},
        {"until the connection ends", ok + "\r\n" + page, {}},
        {"bytes after the length are not the page",
         ok + "Content-Length: 18\r\n\r\n" + page + "junk",
         {}},
        {"chunks with an extension and a trailer",
         chunkedHead + "6;name=x\r\n<html>\r\nC\r\nboard</html>\r\n0\r\nX-Sum: 1\r\n\r\n",
         {}},
        {"gzip",
         ok + "Content-Encoding: gzip\r\nContent-Length: " + QByteArray::number(zipped.size()) +
             "\r\n\r\n" + zipped,
         {}},
        {"gzip in chunks",
         chunkedHead.left(chunkedHead.size() - 2) + "Content-Encoding: gzip\r\n\r\n" +
             QByteArray::number(zipped.size(), 16) + "\r\n" + zipped + "\r\n0\r\n\r\n",
         {}},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", {}, {}},
        {"a length past the limit, refused from the header",
         ok + "Content-Length: 101\r\n\r\n",
         u"the page is larger than 100 bytes"_s,
         {}},
        {"a page past the limit",
         ok + "\r\n" + QByteArray(101, 'x'),
         u"the page is larger than 100 bytes"_s,
         {}},
        {"chunks past the limit",
         chunkedHead + "40\r\n" + QByteArray(64, 'x') + "\r\n40\r\n" + QByteArray(64, 'x') +
             "\r\n0\r\n\r\n",
         u"the page is larger than 100 bytes"_s,
         {}},
        {"a gzip bomb",
         ok + "Content-Encoding: gzip\r\n\r\n" + gzipped(QByteArray(5000, '\0')),
         u"the page is larger than 100 bytes"_s,
         {}},
        {"cut short",
         ok + "Content-Length: 40\r\n\r\n" + page,
         u"the page was cut short: 18 of 40 bytes arrived"_s,
         {}},
        {"chunks cut short",
         chunkedHead + "6\r\n<html>\r\n",
         u"the page was cut short: the connection closed before its last chunk"_s,
         {}},
        {"a chunk size that is no number",
         chunkedHead + "6\r\n<html>\r\nzz\r\nboard</html>\r\n0\r\n\r\n",
         u"the page's chunked encoding is broken (invalid chunk size)"_s,
         {}},
        {"a negative chunk size",
         chunkedHead + "-6\r\n<html>\r\n0\r\n\r\n",
         u"the page's chunked encoding is broken (invalid chunk size)"_s,
         {}},
        {"a chunk size beyond 60 bits",
         chunkedHead + "1000000000000000\r\nx\r\n",
         u"the page's chunked encoding is broken (invalid chunk size)"_s,
         {}},
        {"an endless chunk size line",
         chunkedHead + QByteArray(2000, '1'),
         u"the page's chunked encoding is broken (a chunk size line is too long)"_s,
         {}},
        {"a chunk without its line end",
         chunkedHead + "6\r\n<html>XX0\r\n\r\n",
         u"the page's chunked encoding is broken (no line end after a chunk)"_s,
         {}},
        {"two lengths that differ",
         ok + "Content-Length: 18\r\nContent-Length: 20\r\n\r\n" + page,
         u"the page's length is not a number"_s,
         {}},
        {"a length that is no number",
         ok + "Content-Length: 1e3\r\n\r\n" + page,
         u"the page's length is not a number"_s,
         {}},
        {"a damaged gzip body",
         ok + "Content-Encoding: gzip\r\n\r\n" + page,
         u"Decompression failed: incorrect header check"_s,
         {}},
        {"a gzip body cut short",
         ok + "Content-Encoding: gzip\r\n\r\n" + zipped.left(10),
         u"Decompression failed: the compressed page ends early"_s,
         {}},
        {"an encoding not asked for",
         ok + "Content-Encoding: br\r\n\r\n" + page,
         u"the page's encoding \"br\" is not supported"_s,
         {}},
        {"a transfer coding not asked for",
         ok + "Transfer-Encoding: gzip, chunked\r\n\r\n",
         u"the page's transfer encoding \"gzip, chunked\" is not supported"_s,
         {}},
        {"headers past their limit",
         ok + "Set-Cookie: " + QByteArray(300, 'c') + "\r\n\r\n",
         u"the page's headers are larger than 200 bytes"_s,
         {}},
        {"headers that never end",
         ok + "Set-Cookie: " + QByteArray(300, 'c'),
         u"the page's headers are larger than 200 bytes"_s,
         {}},
        {"trailers past the header limit",
         chunkedHead + "0\r\nX: " + QByteArray(300, 't') + "\r\n\r\n",
         u"the page's headers are larger than 200 bytes"_s,
         {}},
        {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", u"the server's answer is not HTTP"_s, {}},
        {"a broken header line",
         ok + "no colon here\r\n\r\n",
         u"a header line of the server's answer is broken"_s,
         {}},
        {"nothing at all", {}, u"the server closed the connection without an answer"_s, {}},
        {"half a head",
         "HTTP/1.1 200 OK\r\nContent-",
         u"the connection closed before the answer's headers were whole"_s,
         {}},
    };
    for (const auto &c : cases) {
        // Whole, byte by byte, and in sevens. Single bytes split each line end and chunk size
        // between two calls, and the result must not depend on where the cuts fall.
        for (const qsizetype piece : {qsizetype(0), qsizetype(1), qsizetype(7)}) {
            // Names the case and the piece size in a failure message, which the shared
            // expectations below could not tell apart.
            SCOPED_TRACE(std::string(c.what) + ", in pieces of " + std::to_string(piece));
            const Outcome got = read(c.answer, piece, smallLimits());
            EXPECT_EQ(got.failure, c.failure);
            EXPECT_EQ(got.state, c.failure.isEmpty() ? HttpResponse::State::Done
                                                     : HttpResponse::State::Failed);
            // A failed answer gives no body even when part of it arrived, as with the 18 of 40
            // bytes in the case cut short.
            EXPECT_EQ(got.body, c.failure.isEmpty() ? c.body : QByteArray());
        }
    }
}

TEST(HttpResponse, AnAnswerWithALengthIsDoneWithoutWaitingForTheConnectionsEnd)
{
    // "gone" is the 4 bytes announced, and the final false withholds the connection's end, so the
    // length alone must finish the answer. The 404 is still Done: the status code does not make
    // the reading a failure.
    const Outcome got =
        read("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone", 0, DownloadLimits(), false);
    EXPECT_EQ(got.state, HttpResponse::State::Done);
    EXPECT_EQ(got.body, "gone");
}

// Pins the default messages first, then mixes usable and unusable settings in one store.
TEST(DownloadLimits, DefaultsAndSettings)
{
    const DownloadLimits defaults;
    EXPECT_EQ(defaults.tooLarge(), u"the page is larger than 64 MB"_s);
    EXPECT_EQ(defaults.headersTooLarge(), u"the page's headers are larger than 1 MB"_s);
    EXPECT_EQ(defaults.silent(), u"no answer within 30 s"_s);
    EXPECT_EQ(defaults.tooSlow(), u"the page took longer than 60 s"_s);

    QTemporaryDir folder;
    // Declared after the folder, so it is destroyed before the folder and its file are removed.
    SettingsStore store(folder.filePath(u"settings.ini"_s));
    store.CreateSettingKey(programKeyPath());
    // Writes each value as text, which lets a case store something that is no number, such as
    // "soon".
    const auto set = [&](const QString &name, const QString &value) {
        store.WriteSetting(programKeyPath(), name, value, SettingsStore::Kind::Text);
    };
    set(u"DownloadLargestPage"_s, u"4096"_s);
    set(u"DownloadLargestHeaders"_s, u"-1"_s);
    set(u"DownloadSilenceSeconds"_s, u"soon"_s);
    set(u"DownloadDeadlineSeconds"_s, u"2"_s);
    const DownloadLimits read = DownloadLimits::fromSettings(store);
    // 4096 bytes are worded as 4 KB, since 4096 / 1024 = 4.
    EXPECT_EQ(read.tooLarge(), u"the page is larger than 4 KB"_s);
    // What is no whole number above 0 keeps the default.
    EXPECT_EQ(read.largestHeaders, DownloadLimits::DefaultLargestHeaders);
    EXPECT_EQ(read.silenceSeconds, DownloadLimits::DefaultSilenceSeconds);
    // The 2 is taken although two other settings were refused: each value falls back on its own.
    EXPECT_EQ(read.deadlineSeconds, 2);
}

} // namespace
