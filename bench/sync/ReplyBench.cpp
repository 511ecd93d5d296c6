// Taking a compressed reply through the download wrapper, as the sync window does: the longest the window's event loop
// waits while the reply comes, is unpacked and is handed over. A gzip bomb (2 MB that expands to 2 GB, refused at the
// size limit) and an ordinary page of about 8 MB sent as gzip. The server answers from a thread of its own, so that
// every stall measured is the wrapper's. Beside them, what the window waited when it unpacked bodies itself, and the
// stalls of a window with nothing to do, which the machine alone causes.

#include "ArchivePageWriter.h"
#include "BenchApplication.h"
#include "LocalHttpServer.h"
#include "StallWatch.h"
#include "SyntheticDraws.h"
#include "sync/BodyCoding.h"
#include "sync/ClsHttp.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

namespace {

// Serves the same reply to every connection on 127.0.0.1 from its own thread until destroyed.
class ReplyServer {
public:
    explicit ReplyServer(const QByteArray& reply) : m_thread([this, reply] { serve(reply); }) {
        m_port.wait(0, std::memory_order_acquire);
    }
    ~ReplyServer() {
        m_stop.store(true, std::memory_order_release);
        m_thread.join();
    }
    QString url() const {
        return QStringLiteral("http://127.0.0.1:%1/archivio").arg(m_port.load(std::memory_order_acquire));
    }

private:
    void serve(const QByteArray& reply) {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        m_port.store(server.serverPort(), std::memory_order_release);
        m_port.notify_one();
        while (!m_stop.load(std::memory_order_acquire)) {
            if (!server.waitForNewConnection(20)) {
                continue;
            }
            QTcpSocket* socket = server.nextPendingConnection();
            QByteArray request;
            while (!request.contains("\r\n\r\n") && socket->waitForReadyRead(5000)) {
                request += socket->readAll();
            }
            socket->write(reply);
            while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(5000)) {
            }
            socket->disconnectFromHost();
            if (socket->state() != QAbstractSocket::UnconnectedState) {
                socket->waitForDisconnected(5000);
            }
            delete socket;
        }
    }

    std::atomic<bool> m_stop{false};
    std::atomic<quint16> m_port{0};
    std::thread m_thread;
};

QByteArray gzipReply(const QByteArray& packed) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Encoding: gzip\r\nContent-Length: " +
           QByteArray::number(packed.size()) + "\r\nConnection: close\r\n\r\n" + packed;
}

constexpr qint64 kBombExpandsTo = qint64(2) * 1024 * 1024 * 1024;

// One gzip member of zeroBytes zeros, packed as tightly as gzip can: about a thousandth of their size.
QByteArray gzipBomb(qint64 zeroBytes) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    const QByteArray zeros(1024 * 1024, '\0');
    QByteArray out(256 * 1024, Qt::Uninitialized);
    QByteArray packed;
    qint64 left = zeroBytes;
    for (int flush = Z_NO_FLUSH; flush != Z_FINISH;) {
        const uInt take = uInt(std::min<qint64>(left, zeros.size()));
        left -= take;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        stream.avail_in = take;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = uInt(out.size());
            deflate(&stream, flush);
            packed.append(out.constData(), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return packed;
}

// A page of synthetic draws, newest first, of at least pageBytes bytes.
QByteArray pageOf(qsizetype pageBytes) {
    std::vector<PageDraw> draws;
    qsizetype bytes = 0;
    const std::vector<SyntheticArchive::Draw> made = SyntheticArchive::MakeDraws(40000, 45, DateTime(2000, 1, 1), 0);
    for (auto draw = made.rbegin(); draw != made.rend() && bytes < pageBytes; ++draw) {
        PageDraw row;
        row.when = draw->when();
        std::copy(draw->numeri.begin(), draw->numeri.end(), row.numeri.begin());
        std::copy(draw->extra.begin(), draw->extra.end(), row.numeriExt.begin());
        bytes += ArchivePageWriter::Row(row).toUtf8().size();
        draws.push_back(row);
    }
    return ArchivePageWriter::Page(draws);
}

// Each iteration is one whole request; the counters give the longest stall over all of them.
void fetch(benchmark::State& state, const QByteArray& reply, bool refused, qint64 unpackedBytes) {
    ReplyServer server(reply);
    double longestMs = 0;
    for (auto _ : state) {
        ClsHttp http;
        bool failed = false;
        QObject::connect(&http, &ClsHttp::ErrorReceived, [&failed] { failed = true; });
        const Stall stall =
            watchStall([&] { http.CallHTTP(server.url(), QStringLiteral("GET")); }, [&http] { return !http.isBusy(); });
        if (failed != refused) {
            state.SkipWithError(refused ? "the bomb was taken" : "the page was refused");
            break;
        }
        longestMs = std::max(longestMs, stall.longestMs);
        state.SetIterationTime(stall.runMs / 1000);
    }
    state.counters["longest_stall_ms"] = longestMs;
    state.counters["sent_MB"] = double(reply.size()) / (1024 * 1024);
    state.counters["unpacked_MB"] = double(unpackedBytes) / (1024 * 1024);
}

const QByteArray& bomb() {
    static const QByteArray packed = gzipBomb(kBombExpandsTo);
    return packed;
}

const QByteArray& page() {
    static const QByteArray text = pageOf(8 * 1024 * 1024);
    return text;
}

void BM_GzipBomb(benchmark::State& state) {
    fetch(state, gzipReply(bomb()), true, kBombExpandsTo);
}

void BM_GzipPage(benchmark::State& state) {
    fetch(state, gzipReply(LocalHttpServer::gzipped(page())), false, page().size());
}

// What the window did with such a body before a worker took it over: unpacked and decoded it at once, waiting all
// along. The time of an iteration is that wait.
void onTheMainThread(benchmark::State& state, const QByteArray& packed, bool refused) {
    for (auto _ : state) {
        BodyCoding::Failure failure = BodyCoding::Failure::Corrupt;
        const std::optional<BodyCoding::Unpacked> unpacked =
            BodyCoding::Unpack("gzip", packed, ClsHttp::kDefaultMaxReplyBytes, &failure);
        if (unpacked.has_value() == refused) {
            state.SkipWithError(refused ? "the bomb was taken" : "the page was refused");
            break;
        }
        if (unpacked) {
            benchmark::DoNotOptimize(QString::fromUtf8(unpacked->body).trimmed().size());
        }
    }
}

void BM_GzipBombOnTheMainThread(benchmark::State& state) {
    onTheMainThread(state, bomb(), true);
}

void BM_GzipPageOnTheMainThread(benchmark::State& state) {
    onTheMainThread(state, LocalHttpServer::gzipped(page()), false);
}

// The same watch over a window with nothing to do while a thread beside it unpacks the bomb: the stalls that the
// machine itself causes (its other work, the page faults of a thread filling memory), below which no figure goes.
void BM_IdleWindowBesideTheBomb(benchmark::State& state) {
    double longestMs = 0;
    for (auto _ : state) {
        std::atomic<bool> done{false};
        std::thread unpacking([&done] {
            BodyCoding::Failure failure = BodyCoding::Failure::Corrupt;
            benchmark::DoNotOptimize(BodyCoding::Unpack("gzip", bomb(), ClsHttp::kDefaultMaxReplyBytes, &failure));
            done.store(true, std::memory_order_release);
        });
        const Stall stall = watchStall([] {}, [&done] { return done.load(std::memory_order_acquire); });
        unpacking.join();
        longestMs = std::max(longestMs, stall.longestMs);
        state.SetIterationTime(stall.runMs / 1000);
    }
    state.counters["longest_stall_ms"] = longestMs;
}

BENCHMARK(BM_GzipBomb)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GzipPage)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GzipBombOnTheMainThread)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GzipPageOnTheMainThread)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleWindowBesideTheBomb)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return BenchApplication::run(argc, argv);
}
