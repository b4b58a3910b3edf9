/*
 * Turns the bytes of one HTTP/1.x answer, arriving in pieces of any size, into a status, headers
 * and a decoded body. take() appends to m_pending and steps readHead() and readBody() until
 * neither moves; m_pendingAt marks how far they have read. When the head ends, startBody() picks
 * the framing and, for a compressed page, the inflater. From then on readBody() and readChunked()
 * hand bytes to deliver(), and finishBody() closes the answer. Done and Failed are final. The
 * caller must report the connection's end, since a body without length or chunks completes in
 * connectionEnded().
 */
#include "http_response.h"

#include <QLocale>

#include <zlib.h>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// No chunk-size line of a real server comes near this; a longer one is an attack or garbage.
constexpr qsizetype LongestChunkLine = 1024;
// The most hexadecimal digits a chunk size may have and still fit in 60 bits.
constexpr qsizetype MostChunkDigits = 15;

// Returns a copy, so the line does not depend on m_pending staying as it is.
QByteArray trimmedLine(QByteArrayView line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    return line.trimmed().toByteArray();
}

// Stricter than toInt() and toLongLong(), which let a sign or blanks through: "+5" and an empty
// text are refused here.
bool isDigits(QByteArrayView text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

QString brokenChunks(const QString &why)
{
    return u"the page's chunked encoding is broken (%1)"_s.arg(why);
}

} // namespace

// A zlib stream inflating the body as it comes.
struct HttpResponse::Inflater
{
    // Zeroed, as inflateInit2() reads the allocator and input fields: null allocators make zlib
    // use its own.
    z_stream stream{};
    bool ended = false;
    bool ready = false;

    explicit Inflater(int windowBits) { ready = inflateInit2(&stream, windowBits) == Z_OK; }
    ~Inflater()
    {
        if (ready)
            inflateEnd(&stream);
    }
    // zlib's inner state points back to the z_stream it was set up with, so a copy could not go on
    // inflating, and both would end the same state.
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;
};

HttpResponse::HttpResponse(const DownloadLimits &limits)
    : m_limits(limits)
{}

// Defined here because the header knows Inflater by name alone, and unique_ptr needs the whole
// type to delete it.
HttpResponse::~HttpResponse() = default;

// A missing header and one with an empty value both come back empty.
QByteArray HttpResponse::header(QByteArrayView name) const
{
    for (const auto &[key, value] : m_headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QByteArray HttpResponse::takeBody()
{
    return std::exchange(m_body, QByteArray());
}

// The first reason stands: a later failure, or one after Done, changes nothing. The part of the
// page that had arrived is dropped with m_pending, so views into m_pending dangle afterwards and
// callers must not read through them again.
void HttpResponse::fail(const QString &why)
{
    if (m_state == State::Failed || m_state == State::Done)
        return;
    m_state = State::Failed;
    m_failure = why;
    m_body = QByteArray();
    m_pending = QByteArray();
    m_pendingAt = 0;
    m_inflater.reset();
}

void HttpResponse::take(QByteArrayView bytes)
{
    if (m_state == State::Done || m_state == State::Failed || bytes.isEmpty())
        return;
    if (m_pendingAt > 0 && m_pendingAt == m_pending.size()) {
        m_pending.clear();
        m_pendingAt = 0;
        m_headScanned = 0;
    }
    m_pending.append(bytes.data(), bytes.size());
    for (;;) {
        const State before = m_state;
        const qsizetype at = m_pendingAt;
        if (m_state == State::Head)
            readHead();
        else if (m_state == State::Body)
            readBody();
        if (m_state == State::Done || m_state == State::Failed)
            break;
        // Go on while something moved: a head ended, or bytes were read.
        if (m_state == before && m_pendingAt == at)
            break;
    }
    if (m_state == State::Done || m_state == State::Failed) {
        // Bytes past the end of the answer go here. m_pendingAt is set back even after a failure,
        // because a reader may have moved it on after deliver() called fail().
        m_pending = QByteArray();
        m_pendingAt = 0;
    } else if (m_pendingAt > 0 && m_pendingAt * 2 >= m_pending.size()) {
        // Read bytes are cut off once they make up half the buffer, so the bytes moved are no more
        // than those dropped: with 1000 held and 600 read, 400 move. m_headScanned shifts by the
        // same distance.
        m_pending.remove(0, m_pendingAt);
        m_headScanned = std::max<qsizetype>(0, m_headScanned - m_pendingAt);
        m_pendingAt = 0;
    }
}

// Reads nothing off m_pending until the empty line is in, then parses the head in one go.
// Returning with the state and m_pendingAt unchanged is what makes take() wait for more bytes.
void HttpResponse::readHead()
{
    // The head ends at the first empty line (CR LF CR LF, or bare LFs).
    qsizetype end = -1;
    // Counted from the LF that ends the last header line: 2 for LF LF, 3 for LF CR LF. The head
    // stops before that LF, so its last line may still carry a CR, chopped below.
    qsizetype endLength = 0;
    for (qsizetype i = std::max(m_pendingAt, m_headScanned); i < m_pending.size(); ++i) {
        if (m_pending.at(i) != '\n')
            continue;
        if (i + 1 < m_pending.size() && m_pending.at(i + 1) == '\n') {
            end = i;
            endLength = 2;
            break;
        }
        if (i + 2 < m_pending.size() && m_pending.at(i + 1) == '\r' &&
            m_pending.at(i + 2) == '\n') {
            end = i;
            endLength = 3;
            break;
        }
    }
    if (end < 0) {
        // The last two bytes may begin the empty line: look at them again next time.
        m_headScanned = std::max(m_pendingAt, m_pending.size() - 2);
        // Checked while the end is still missing too, so a head that never ends cannot go on
        // filling memory.
        if (m_pending.size() - m_pendingAt > m_limits.largestHeaders)
            fail(m_limits.headersTooLarge());
        return;
    }
    const qsizetype headLength = end + endLength - m_pendingAt;
    if (headLength > m_limits.largestHeaders) {
        fail(m_limits.headersTooLarge());
        return;
    }
    const QByteArrayView head(m_pending.constData() + m_pendingAt, end - m_pendingAt);
    // Moved on before parsing, so an interim answer counts as read and take() goes round again for
    // the head behind it.
    m_pendingAt = end + endLength;
    m_headScanned = m_pendingAt;

    m_headers.clear();
    bool first = true;
    qsizetype from = 0;
    // Equality lets an empty head (the answer began with an empty line) through once, to fail as
    // not HTTP. After the last line, from is head.size() + 1 and the loop ends.
    while (from <= head.size()) {
        qsizetype to = head.indexOf('\n', from);
        if (to < 0)
            to = head.size();
        QByteArrayView line = head.sliced(from, to - from);
        from = to + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (first) {
            // The columns are fixed: version at 0 to 7, a blank at 8, three digits at 9 to 11, the
            // reason from 13. "HTTP/1.1 200", 12 long and without a reason, passes.
            first = false;
            // "HTTP/1.1 200 OK"
            if (!line.startsWith("HTTP/1.") || line.size() < 12 || line.at(8) != ' ' ||
                !isDigits(line.sliced(9, 3)) || (line.size() > 12 && line.at(12) != ' ')) {
                fail(u"the server's answer is not HTTP"_s);
                return;
            }
            m_status = line.sliced(9, 3).toInt();
            // The smaller of the two keeps the cut inside a line that has no reason.
            m_reason =
                QString::fromLatin1(line.sliced(std::min<qsizetype>(13, line.size()))).trimmed();
            continue;
        }
        if (line.isEmpty())
            continue;
        // Right after the status line there is no header to go on with, so a line beginning with a
        // blank is read as a header of its own.
        if ((line.front() == ' ' || line.front() == '\t') && !m_headers.isEmpty()) {
            // A folded line goes on with the header before it.
            m_headers.back().second += ' ' + line.trimmed().toByteArray();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        // Covers both no colon (-1) and an empty name (0).
        if (colon <= 0) {
            fail(u"a header line of the server's answer is broken"_s);
            return;
        }
        // Repeated headers stay separate entries; startBody() relies on this to join every
        // Transfer-Encoding and compare every Content-Length.
        m_headers.append({line.first(colon).trimmed().toByteArray(),
                          line.sliced(colon + 1).trimmed().toByteArray()});
    }
    // An interim answer ("100 Continue") is followed by the real one.
    if (m_status >= 100 && m_status < 200) {
        // After 101 the connection no longer speaks HTTP, so there is no real answer to wait for.
        if (m_status == 101) {
            fail(u"the server switched to another protocol"_s);
            return;
        }
        // The state stays Head, and nothing of the interim answer's headers mixes with those of
        // the real one.
        m_headers.clear();
        return;
    }
    startBody();
}

// Settles how the body ends, in order of precedence: a status without a body, then chunks, then a
// length, then the connection's end. The state is set first because finishBody() acts in
// State::Body alone.
void HttpResponse::startBody()
{
    m_state = State::Body;
    if (m_status == 204 || m_status == 304) {
        // Decided before the headers are looked at, so an encoding or length named with these
        // statuses has no effect.
        m_framing = Framing::None;
        finishBody();
        return;
    }

    const QByteArray encoding = header("Content-Encoding").toLower();
    if (encoding == "gzip" || encoding == "x-gzip" || encoding == "deflate") {
        // 15 + 32: zlib or gzip, told apart by their headers.
        m_inflater = std::make_unique<Inflater>(15 + 32);
        if (!m_inflater->ready) {
            fail(u"Decompression failed: the decompressor could not be started"_s);
            return;
        }
    } else if (!encoding.isEmpty() && encoding != "identity") {
        fail(u"the page's encoding \"%1\" is not supported"_s.arg(QString::fromLatin1(encoding)));
        return;
    }

    QByteArray transfer;
    for (const auto &[key, value] : m_headers) {
        if (key.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0)
            transfer += (transfer.isEmpty() ? "" : ",") + value;
    }
    if (!transfer.isEmpty()) {
        // Chunked must stand alone: "gzip, chunked" splits in two and is refused, and so is
        // "chunked" sent in two headers.
        const QList<QByteArray> codings = transfer.toLower().split(',');
        if (codings.size() != 1 || codings.front().trimmed() != "chunked") {
            fail(u"the page's transfer encoding \"%1\" is not supported"_s.arg(
                QString::fromLatin1(transfer)));
            return;
        }
        // Returning here leaves a Content-Length beside it unread: the chunks alone say where the
        // body ends.
        m_framing = Framing::Chunked;
        m_chunkStep = ChunkStep::Size;
        return;
    }

    // Every Content-Length given must be the same number.
    std::optional<qint64> length;
    for (const auto &[key, value] : m_headers) {
        if (key.compare("Content-Length", Qt::CaseInsensitive) != 0)
            continue;
        // "42, 42" counts as one length of 42, while "42, 43" fails, since the two disagree about
        // where the body ends.
        for (const QByteArray &part : value.split(',')) {
            const QByteArray digits = part.trimmed();
            // Eighteen digits stay below the largest qint64, about 9.2 * 10^18, so the conversion
            // cannot overflow.
            bool ok = isDigits(digits) && digits.size() <= 18;
            const qint64 read = ok ? digits.toLongLong(&ok) : -1;
            if (!ok || (length && *length != read)) {
                fail(u"the page's length is not a number"_s);
                return;
            }
            length = read;
        }
    }
    if (length) {
        // Refused at once when it says it is too large.
        if (*length > m_limits.largestPage) {
            fail(m_limits.tooLarge());
            return;
        }
        m_framing = Framing::Length;
        m_length = *length;
        // Without an inflater this is the page's own size, already held to largestPage, so one
        // allocation is enough. With one, it counts compressed bytes and says little about the
        // room needed.
        if (!m_inflater)
            m_body.reserve(m_length);
        if (m_length == 0)
            finishBody();
        return;
    }
    m_framing = Framing::UntilClose;
}

void HttpResponse::readBody()
{
    const qsizetype available = m_pending.size() - m_pendingAt;
    switch (m_framing) {
    case Framing::Length: {
        // With a length of 10, 8 received and 5 available, n is 2; the other 3 bytes stay in
        // m_pending and are dropped by take().
        const qsizetype n =
            static_cast<qsizetype>(std::min<qint64>(available, m_length - m_received));
        deliver(QByteArrayView(m_pending.constData() + m_pendingAt, n));
        m_pendingAt += n;
        // Counts bytes as sent, which is what Content-Length measures, not the inflated size of
        // m_body.
        m_received += n;
        if (m_state == State::Body && m_received == m_length)
            finishBody();
        break;
    }
    // Does not finish here: more may come until connectionEnded() is called.
    case Framing::UntilClose:
        deliver(QByteArrayView(m_pending.constData() + m_pendingAt, available));
        m_pendingAt += available;
        m_received += available;
        break;
    case Framing::Chunked:
        readChunked();
        break;
    case Framing::None:
        finishBody();
        break;
    }
}

// Goes from Size to Data to DataEnd and back, until a size of 0 leads to Trailer.
// "5\r\nhello\r\n0\r\n\r\n" gives 5, delivers "hello", skips the line end, reads 0 and finishes at
// the empty line. The step and its counters are members, so it can stop at any byte; an unfinished
// line stays in m_pending for the next call.
void HttpResponse::readChunked()
{
    // The state is tested each round because deliver() may fail, which empties m_pending under
    // rest.
    while (m_state == State::Body && m_pendingAt < m_pending.size()) {
        const qsizetype available = m_pending.size() - m_pendingAt;
        const QByteArrayView rest(m_pending.constData() + m_pendingAt, available);
        switch (m_chunkStep) {
        case ChunkStep::Size: {
            const qsizetype end = rest.indexOf('\n');
            if (end < 0) {
                if (available > LongestChunkLine)
                    fail(brokenChunks(u"a chunk size line is too long"_s));
                return;
            }
            // The same bound once the end is in sight, so the verdict does not depend on how the
            // bytes were split: 1024 bytes before the LF pass, 1025 fail.
            if (end > LongestChunkLine) {
                fail(brokenChunks(u"a chunk size line is too long"_s));
                return;
            }
            QByteArray line = trimmedLine(rest.first(end));
            m_pendingAt += end + 1;
            // Whatever follows a semicolon is ignored: "1a;name=x" is read as "1a".
            const qsizetype extension = line.indexOf(';');
            if (extension >= 0)
                line = line.first(extension).trimmed();
            // Leading zeros count as digits, so sixteen zeros are refused although their value
            // would fit.
            if (line.isEmpty() || line.size() > MostChunkDigits) {
                fail(brokenChunks(u"invalid chunk size"_s));
                return;
            }
            qint64 size = 0;
            for (char c : line) {
                const int digit = hexValue(c);
                if (digit < 0) {
                    fail(brokenChunks(u"invalid chunk size"_s));
                    return;
                }
                // For "1a": 0 * 16 + 1 = 1, then 1 * 16 + 10 = 26. The digit limit above keeps
                // this from overflowing.
                size = size * 16 + digit;
            }
            // Refuses one huge chunk before its bytes come; deliver() holds the whole page to the
            // limit.
            if (size > m_limits.largestPage) {
                fail(m_limits.tooLarge());
                return;
            }
            m_chunkLeft = size;
            m_chunkStep = size == 0 ? ChunkStep::Trailer : ChunkStep::Data;
            break;
        }
        case ChunkStep::Data: {
            // At least 1, as the loop needs bytes to be there and a chunk of size 0 goes to
            // Trailer, so each round moves on.
            const qsizetype n = static_cast<qsizetype>(std::min<qint64>(available, m_chunkLeft));
            deliver(rest.first(n));
            m_pendingAt += n;
            m_received += n;
            m_chunkLeft -= n;
            if (m_chunkLeft == 0)
                m_chunkStep = ChunkStep::DataEnd;
            break;
        }
        case ChunkStep::DataEnd:
            if (rest.startsWith('\n')) {
                m_pendingAt += 1;
            } else if (available < 2) {
                // A lone byte may be the CR of a CR LF whose LF is still to come.
                return;
            } else if (rest.startsWith("\r\n")) {
                m_pendingAt += 2;
            } else {
                fail(brokenChunks(u"no line end after a chunk"_s));
                return;
            }
            m_chunkStep = ChunkStep::Size;
            break;
        case ChunkStep::Trailer: {
            const qsizetype end = rest.indexOf('\n');
            if (end < 0) {
                // The unfinished line is added for this test alone; it stays pending and is
                // counted in m_trailerBytes once, when its end arrives.
                if (m_trailerBytes + available > m_limits.largestHeaders)
                    fail(m_limits.headersTooLarge());
                return;
            }
            m_trailerBytes += end + 1;
            if (m_trailerBytes > m_limits.largestHeaders) {
                fail(m_limits.headersTooLarge());
                return;
            }
            // Trailer lines are skipped, not added to m_headers; the empty one ends the answer.
            const bool last = trimmedLine(rest.first(end)).isEmpty();
            m_pendingAt += end + 1;
            if (last)
                finishBody();
            break;
        }
        }
    }
}

void HttpResponse::deliver(QByteArrayView bytes)
{
    if (bytes.isEmpty() || m_state != State::Body)
        return;
    if (!m_inflater) {
        if (m_body.size() + bytes.size() > m_limits.largestPage) {
            fail(m_limits.tooLarge());
            return;
        }
        m_body.append(bytes.data(), bytes.size());
        return;
    }
    // What follows the end of the compressed stream is not part of the page.
    if (m_inflater->ended)
        return;
    z_stream &stream = m_inflater->stream;
    // The cast is for zlib's non-const pointer type; inflate() does not write to its input.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    constexpr qsizetype Piece = 64 * 1024;
    while (stream.avail_in > 0) {
        const qsizetype had = m_body.size();
        // Never more room than the limit leaves, plus one byte to tell that it was passed.
        const qsizetype room =
            static_cast<qsizetype>(std::min<qint64>(Piece, m_limits.largestPage - had + 1));
        // m_body is within the limit here, so room is at least 1. With a limit of 100 and 100
        // bytes held, room is 1: a stream that ends there leaves it unused, while one more byte
        // makes 101 and fails below.
        m_body.resize(had + room);
        // Set anew each round, since resize() may have moved m_body.
        stream.next_out = reinterpret_cast<Bytef *>(m_body.data() + had);
        stream.avail_out = static_cast<uInt>(room);
        const int result = inflate(&stream, Z_NO_FLUSH);
        // Cuts off the room inflate() left unused: of 65536 bytes with 65000 still free, 536 stay.
        m_body.resize(had + room - static_cast<qsizetype>(stream.avail_out));
        if (m_body.size() > m_limits.largestPage) {
            fail(m_limits.tooLarge());
            return;
        }
        if (result == Z_STREAM_END) {
            // Later bytes, a further gzip member included, are no longer decoded, but the callers
            // still count them, so the framing can reach its end.
            m_inflater->ended = true;
            return;
        }
        // Z_BUF_ERROR only says that no progress was possible and is not fatal. Z_NEED_DICT does
        // fail here, as there is no dictionary to give.
        if (result != Z_OK && result != Z_BUF_ERROR) {
            const QString why =
                stream.msg ? QString::fromLatin1(stream.msg) : u"the compressed page is damaged"_s;
            fail(u"Decompression failed: "_s + why);
            return;
        }
        // No progress although there was room for output: another round with the same input would
        // not move either.
        if (result == Z_BUF_ERROR && stream.avail_out != 0)
            break;
    }
}

void HttpResponse::finishBody()
{
    if (m_state != State::Body)
        return;
    // A compressed page must reach the end of its stream. An empty body is let through when a
    // length or the chunks vouch for it; when the body runs to the connection's end, nothing tells
    // it from a connection lost before the page.
    if (m_inflater && !m_inflater->ended && (m_received > 0 || m_framing == Framing::UntilClose)) {
        fail(u"Decompression failed: the compressed page ends early"_s);
        return;
    }
    m_inflater.reset();
    m_state = State::Done;
}

void HttpResponse::connectionEnded()
{
    switch (m_state) {
    case State::Done:
    case State::Failed:
        return;
    case State::Head:
        // m_status leaves 0 once a status line was read, so a close after a lone "100 Continue" is
        // reported as unfinished headers, not as no answer.
        fail(m_pending.size() - m_pendingAt == 0 && m_status == 0
                 ? u"the server closed the connection without an answer"_s
                 : u"the connection closed before the answer's headers were whole"_s);
        return;
    case State::Body:
        break;
    }
    switch (m_framing) {
    case Framing::UntilClose:
    case Framing::None:
        // For a compressed page finishBody() still demands the end of the stream, so a close
        // midway fails.
        finishBody();
        return;
    case Framing::Length: {
        // The C locale keeps the numbers in the message the same whatever the user's settings.
        const QLocale c = QLocale::c();
        fail(u"the page was cut short: %1 of %2 bytes arrived"_s.arg(c.toString(m_received),
                                                                     c.toString(m_length)));
        return;
    }
    case Framing::Chunked:
        fail(u"the page was cut short: the connection closed before its last chunk"_s);
        return;
    }
}
