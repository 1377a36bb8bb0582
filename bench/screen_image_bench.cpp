// Speed of the scratch screen: saving the work screen to a ScreenImage file and loading it
// back, as a help page, a question box or an error box does around its own screen. A save
// plus a restore is to take 0.1 ms or less.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/headless_console.h"
#include "screen/screen_services.h"

namespace {

void BM_SaveAndRestoreScreenImage(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / ("torvex_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  HeadlessConsole console;
  Program p;
  p.console = &console;
  DrawWorkScreen(p);
  for (auto _ : state) {
    SaveImage(p, "scr.bsv");  // saved and loaded under both spellings, as the program does
    ShowImage(p, "SCR.BSV");
    benchmark::DoNotOptimize(console.screen.cells[0].ch);
  }
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveAndRestoreScreenImage)->Unit(benchmark::kMicrosecond);

// The same without the file system: the bytes of an image made and put back on the screen.
void BM_ScreenImageBytes(benchmark::State& state) {
  HeadlessConsole console;
  Program p;
  p.console = &console;
  DrawWorkScreen(p);
  for (auto _ : state) {
    std::string bytes = ScreenImageBytes(console.screen);
    LoadScreenImageBytes(console.screen, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_ScreenImageBytes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
