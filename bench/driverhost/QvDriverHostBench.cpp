// The driver host's user-client socket under load, with a nub of its own:
//  - a request answered while 5000 idle connections stay open, with the
//    threads of the process and the connections served as counters;
//  - 200 macros of 1 MiB passed by address: how many are kept, and how much
//    the resident memory grew.
#include "Drivers/QuorvikHid/QvHidDevice.h"
#include "Drivers/QuorvikHid/QvMacroMgr.h"
#include "Drivers/QuorvikHid/host/QvUserClientServer.h"
#include "Drivers/QuorvikHid/tests/QvRawUserClient.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using namespace qv;
using namespace qv::kernel;
using namespace qv::test;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t kProduct = 0x0601;

double ThreadCount()
{
    double count = 0;
    if (DIR *tasks = ::opendir("/proc/self/task")) {
        while (const dirent *entry = ::readdir(tasks))
            count += entry->d_name[0] != '.' ? 1 : 0;
        ::closedir(tasks);
    }
    return count;
}

double ResidentMiB()
{
    long pages = 0, resident = 0;
    if (std::FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A server on a fresh nub, and raw connections to it.
class Host
{
public:
    Host()
    {
        m_anchor = OSMake<IOService>();
        m_anchor->init();
        m_nub = OSMake<QvHidDevice>();
        m_ready = m_nub->init() && m_nub->attach(m_anchor.get()) && m_nub->start(m_anchor.get());
        m_path = m_folder.filePath(QStringLiteral("QuorvikHid.socket")).toStdString();
        m_server = std::make_unique<QvUserClientServer>([this](std::uint16_t) { return m_nub; });
        m_ready = m_ready && m_server->Listen(m_path);
    }
    ~Host()
    {
        for (int fd : m_fds)
            ::close(fd);
        m_server.reset();
        m_nub->stop(m_anchor.get());
        m_nub->detach(m_anchor.get());
    }
    bool Ready() const { return m_ready; }
    QvHidDevice *Nub() const { return m_nub.get(); }

    int Connect()
    {
        const int fd = QvRawUserClient::Connect(m_path);
        if (fd >= 0)
            m_fds.push_back(fd);
        return fd;
    }

private:
    QTemporaryDir m_folder;
    OSPtr<IOService> m_anchor;
    OSPtr<QvHidDevice> m_nub;
    std::string m_path;
    std::unique_ptr<QvUserClientServer> m_server;
    std::vector<int> m_fds;
    bool m_ready = false;
};

void BM_RequestBesideIdleConnections(benchmark::State &state)
{
    const std::size_t idle = std::size_t(state.range(0));
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::min<rlim_t>(files.rlim_max, std::max<rlim_t>(files.rlim_cur, idle + 256));
    ::setrlimit(RLIMIT_NOFILE, &files);
    Host host;
    const int engine = host.Ready() ? host.Connect() : -1;
    if (engine < 0 || QvRawUserClient::Open(engine, kProduct) != 0) {
        state.SkipWithError("no host");
        return;
    }
    const double before = ThreadCount();
    std::size_t opened = 0;
    for (std::size_t i = 0; i < idle; ++i)
        opened += host.Connect() >= 0 ? 1 : 0;
    const Bytes game{103, 0, 0, 0, 9, 0, 0, 0, 1};
    for (auto _ : state) {
        if (QvRawUserClient::Call(engine, game) != 0)
            state.SkipWithError("the request failed");
    }
    state.counters["idle_connections"] = double(opened);
    state.counters["threads_added"] = ThreadCount() - before;
    state.counters["kept_by_host"] = double(QvUserClientServer::kMaxConnections);
}
BENCHMARK(BM_RequestBesideIdleConnections)->Arg(0)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_MacroFlood(benchmark::State &state)
{
    constexpr std::int32_t kEvents = 1024 * 1024 / 28;
    Bytes blob(12 + 28 * std::size_t(kEvents), 0);
    std::memcpy(blob.data() + 8, &kEvents, 4);
    double accepted = 0, growth = 0, stored = 0;
    for (auto _ : state) {
        Host host;
        const int engine = host.Ready() ? host.Connect() : -1;
        if (engine < 0 || QvRawUserClient::Open(engine, kProduct) != 0 || QvRawUserClient::Call(engine, {100, 0, 0, 0, 8, 0, 0, 0}) != 0) {
            state.SkipWithError("no host");
            return;
        }
        const double before = ResidentMiB();
        accepted = 0;
        for (std::int32_t id = 0; id < 200; ++id) {
            std::memcpy(blob.data() + 4, &id, 4);
            Bytes request(24, 0);
            request[0] = 101;
            request[4] = 24;
            const std::uint64_t address = reinterpret_cast<std::uintptr_t>(blob.data());
            const std::uint64_t size = blob.size();
            std::memcpy(request.data() + 8, &address, 8);
            std::memcpy(request.data() + 16, &size, 8);
            accepted += QvRawUserClient::Call(engine, request) == 0 ? 1 : 0;
        }
        growth = ResidentMiB() - before;
        stored = double(host.Nub()->MacroManager()->MacroBytes()) / (1024.0 * 1024.0);
    }
    state.counters["macros_kept"] = accepted;
    state.counters["macros_refused"] = 200 - accepted;
    state.counters["stored_MiB"] = stored;
    state.counters["rss_growth_MiB"] = growth;
}
BENCHMARK(BM_MacroFlood)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
