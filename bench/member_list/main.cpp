// The member list with a full card box (990 cards): reading the joined rows into the order's
// columns, each of the ten sort keys and a filter change. Each should stay far inside one
// frame (16 ms), so the list opens, sorts and filters without a visible stall.
#include <benchmark/benchmark.h>

#include "scenes/lesson/CharaListOrder.h"

namespace {

constexpr int kCards = 990;

FieldMapList joinedCards() {
  FieldMapList rows;
  for (int id = 1; id <= kCards; ++id) {
    const int chara = (id * 37) % 200 + 1;
    rows.push_back({{"ID", std::to_string(id)},
                    {"CHARA_ID", std::to_string(chara)},
                    {"TYPE", std::to_string(chara % 3 + 1)},
                    {"RARE", std::to_string(chara % 4 + 1)},
                    {"STATUS", std::to_string(id % 2)},
                    {"LEVEL", std::to_string(id % 80 + 1)},
                    {"LOVE", std::to_string(id % 20)},
                    {"TOTAL", std::to_string(600 + id % 97)},
                    {"LIFE", std::to_string(5 + id % 3)},
                    {"VOCAL", std::to_string(100 + id % 41)},
                    {"PERFORM", std::to_string(200 + id % 43)},
                    {"VISUAL", std::to_string(300 + id % 47)},
                    {"GIRL_NO", std::to_string(chara % 8 + 1)},
                    {"AWAKE_STATUS", "0"},
                    {"SINMITSU_MAX", "10"}});
  }
  return rows;
}

void BM_build(benchmark::State& state) {
  const FieldMapList rows = joinedCards();
  for (auto _ : state) benchmark::DoNotOptimize(charalist::CharaListOrder(rows).size());
}
BENCHMARK(BM_build)->Unit(benchmark::kMillisecond);

void BM_sort(benchmark::State& state) {
  const charalist::CharaListOrder order(joinedCards());
  const int key = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(order.sorted(key, true, 2));
}
BENCHMARK(BM_sort)->DenseRange(0, charalist::kSortKeyCount - 1)->Unit(benchmark::kMillisecond);

void BM_filter_change(benchmark::State& state) {
  const charalist::CharaListOrder order(joinedCards());
  charalist::Filter filter;
  filter.girl = 3;
  filter.off[charalist::kRare1Off] = true;
  for (auto _ : state) {
    const std::vector<int> sorted = order.sorted(5, true, 2);
    benchmark::DoNotOptimize(order.filtered(sorted, filter, 2, charalist::kAllCards));
  }
}
BENCHMARK(BM_filter_change)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
