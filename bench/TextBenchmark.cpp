// How long one label's text takes to measure on one line, as a label that fits its font to
// its width does a dozen times: a settings row's title in the semibold system font at 18
// points, in a script the system font has (English, German) and in scripts another font
// supplies (Japanese, Thai), whose runs are checked against the weight asked.

#include "platform/graphics/NSAttributedString.hpp"
#include "platform/graphics/UIFont.hpp"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

void measureOneLine(benchmark::State& state, const char* text)
{
    TextAttributes attributes;
    attributes.font = UIFont::systemFont(18, UIFontWeight::semibold());
    const NSAttributedString string(text, attributes);
    for (auto _ : state)
        benchmark::DoNotOptimize(string.boundingRect({ 1e9, 1e9 }));
}

} // namespace

BENCHMARK_CAPTURE(measureOneLine, english, "Check answers automatically")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(measureOneLine, german, "Antworten automatisch prüfen")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(measureOneLine, japanese, "答えを自動でチェック")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(measureOneLine, thai, "ตรวจคำตอบอัตโนมัติ")->Unit(benchmark::kMicrosecond);
