// Throughput of the CRC and of RC4, in bytes per second.
#include "query/rc4.h"
#include "scale/frames.h"

#include <benchmark/benchmark.h>

#include <vector>

static void BM_Crc(benchmark::State& state) {
    std::vector<std::uint8_t> data(static_cast<std::size_t>(state.range(0)) + 2, 0x5A);
    for (auto _ : state)
        benchmark::DoNotOptimize(quorrin::scale::CRC(data));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Crc)->Arg(6)->Arg(4096)->Arg(1 << 20);

static void BM_CommandFrame(benchmark::State& state) {
    float g = 9.7f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(quorrin::scale::BuildFrame(quorrin::scale::GravityBlock(g)));
        g = g < 9.9f ? g + 0.0001f : 9.7f;
    }
}
BENCHMARK(BM_CommandFrame);

static void BM_Rc4(benchmark::State& state) {
    quorrin::clsRC4 rc4;
    rc4.Key("MAPLEHOUNDBRISKET");
    std::vector<std::uint8_t> data(static_cast<std::size_t>(state.range(0)), 0x41);
    for (auto _ : state) {
        rc4.EncryptByte(data);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Rc4)->Arg(64)->Arg(4096)->Arg(1 << 20);

// A new object per exchange, as the transport does: schedule plus a short statement.
static void BM_Rc4FreshObjectStatement(benchmark::State& state) {
    const std::string sql = "SELECT Location FROM GravityList WHERE Country = 'Switzerland'";
    for (auto _ : state) {
        quorrin::clsRC4 rc4;
        benchmark::DoNotOptimize(rc4.EncryptString(sql, "MAPLEHOUNDBRISKET"));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(sql.size()));
}
BENCHMARK(BM_Rc4FreshObjectStatement);
