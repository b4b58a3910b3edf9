// Reads arbitrary bytes as a web server's answer, as the page downloads do, and checks that the
// answer reads the same however the connection cuts it into pieces: the same state, the same
// failure and the same page, whole or a few bytes at a time. A page never passes the size limit,
// and a failed answer gives no page.
//
// The first byte chooses the size of the pieces (1 to 256 bytes); the rest is the answer.

#include "catalogue/http_response.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct Outcome
{
    HttpResponse::State state;
    QString failure;
    QByteArray body;
};

Outcome read(QByteArrayView answer, qsizetype piece, const DownloadLimits &limits)
{
    HttpResponse response(limits);
    for (qsizetype at = 0; at < answer.size(); at += piece) {
        response.take(answer.sliced(at, std::min(piece, answer.size() - at)));
        if (response.body().size() > limits.largestPage) {
            std::fprintf(stderr, "http: the page passed its limit\n");
            std::abort();
        }
    }
    response.connectionEnded();
    return {response.state(), response.failure(), response.body()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype piece = data[0] + 1;
    const QByteArrayView answer(reinterpret_cast<const char *>(data + 1),
                                static_cast<qsizetype>(size - 1));
    DownloadLimits limits;
    limits.largestPage = 4096;
    limits.largestHeaders = 1024;

    const Outcome whole = read(answer, std::max<qsizetype>(1, answer.size()), limits);
    const Outcome pieces = read(answer, piece, limits);
    if (whole.state != pieces.state || whole.failure != pieces.failure ||
        whole.body != pieces.body) {
        std::fprintf(stderr, "http: whole and in pieces of %lld differ: \"%s\" / \"%s\"\n",
                     static_cast<long long>(piece), qPrintable(whole.failure),
                     qPrintable(pieces.failure));
        std::abort();
    }
    if (whole.state == HttpResponse::State::Failed && !whole.body.isEmpty()) {
        std::fprintf(stderr, "http: a failed answer gave a page\n");
        std::abort();
    }
    if (whole.state != HttpResponse::State::Done && whole.state != HttpResponse::State::Failed) {
        std::fprintf(stderr, "http: the answer neither ended nor failed at the connection's end\n");
        std::abort();
    }
    return 0;
}
