// Load time and prediction time of the two shipped classifiers (one 28 x 28 image, one
// core). The resources folder comes from RIDDLES_RESOURCES or sits beside the executable:
//   RIDDLES_RESOURCES=Resources build/release/bench/MLModelBenchmark
#include "platform/ml/MLModel.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace {

void predict(benchmark::State& state, const char* name)
{
    auto model = platform::MLModel::named(name);
    std::vector<std::uint8_t> pixels(28 * 28, 0);
    for (int i = 5; i < 23; ++i)
        pixels[static_cast<std::size_t>(i * 28 + 14)] = 255;
    const platform::MLGrayImage image { pixels.data(), 28, 28, 28 };
    for (auto _ : state)
        benchmark::DoNotOptimize(model.prediction(image));
}

// Also reports the model file's size (goal: under 10 MB, loaded in under 100 ms).
void load(benchmark::State& state, const char* name)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::MLModel::named(name));
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(platform::MLModel::urlOfModel(name))) / 1e6;
}

} // namespace

BENCHMARK_CAPTURE(load, DoodleClassifier, "DoodleClassifier")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, MNISTClassifier, "MNISTClassifier")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(predict, DoodleClassifier, "DoodleClassifier")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(predict, MNISTClassifier, "MNISTClassifier")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
