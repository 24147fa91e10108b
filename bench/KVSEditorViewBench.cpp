// The VST 3 editor as a Linux host shows it, through the built bundle and the test host, in a
// window of a private Xvfb server:
//   BM_EditorOpen      createView, attached to the host's window, pumped until the window shows
//                      the panel (the first paint); then removed and released. Should stay well
//                      under 100 ms.
//   BM_EditorIdleCpu   an open editor with nothing changing, the host's loop pumped for 10 s: the
//                      process's CPU time over that time, as cpu_percent of one core. Should stay
//                      well under 1 %.
//   BM_HostLoopIdleCpu the same host loop with timers of the same rates doing nothing: what the
//                      waking alone costs on this machine, to read the editor's figure against.
#include "TempHome.h"
#include "tools/vst3host/HostPlugFrame.h"
#include "tools/vst3host/VST3Editor.h"
#include "tools/vst3host/VST3Plugin.h"
#include "tools/vst3host/X11HostWindow.h"
#include "tools/vst3host/XvfbServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace {

using namespace ostrel::vst;

// A pixel of the panel (the Decay knob) in window pixels at 100 %: dark until the first paint.
constexpr int kPanelX = 70;
constexpr int kPanelY = 154;
constexpr double kIdleSeconds = 10.0;

ostrel::vst::XvfbServer* server = nullptr;

// Whether the pixel of the host's window (with the editor inside) is no longer black.
bool painted(X11HostWindow& host) {
    const std::uint32_t pixel = host.pixel(host.id(), kPanelX, kPanelY);
    return pixel != 0 && pixel != 0xffffffff;
}

// One loaded plug-in instance with the host's plug frame.
struct Instance {
    Instance(std::string& error) {
        module = VST3Module::load(OSTREL_VST3_BUNDLE, error);
        if (!module)
            return;
        plugin = std::make_unique<VST3Plugin>(*module);
        if (!plugin->create(error))
            plugin.reset();
    }
    ~Instance() {
        plugin.reset();
        module.reset();
    }
    std::unique_ptr<VST3Module> module;
    std::unique_ptr<VST3Plugin> plugin;
    HostPlugFrame frame;
};

bool ready(benchmark::State& state, Instance& instance, X11HostWindow& host, const std::string& error) {
    if (!server || server->display.empty()) {
        state.SkipWithError("Xvfb could not be started");
        return false;
    }
    if (!instance.plugin) {
        state.SkipWithError(error.c_str());
        return false;
    }
    if (!host.valid()) {
        state.SkipWithError("no host window");
        return false;
    }
    return true;
}

void BM_EditorOpen(benchmark::State& state) {
    std::string error;
    Instance instance(error);
    X11HostWindow host(server ? server->display : std::string(), 800, 700);
    if (!ready(state, instance, host, error))
        return;
    for (auto _ : state) {
        VST3Editor editor(instance.plugin->controller(), instance.frame);
        if (!editor.open(host.parent(), "X11EmbedWindowID", error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!painted(host) && std::chrono::steady_clock::now() < deadline)
            instance.frame.pump(1);
        state.PauseTiming();
        editor.close();
        // The window is gone: the next round starts from black again.
        while (painted(host) && std::chrono::steady_clock::now() < deadline)
            instance.frame.pump(1);
        state.ResumeTiming();
    }
}

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// The host's loop pumped for kIdleSeconds per iteration; the process's CPU time over that time
// as cpu_percent of one core.
void measureIdleCpu(benchmark::State& state, HostPlugFrame& frame) {
    double cpu = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        const double cpuStart = processSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        frame.runFor(static_cast<int>(kIdleSeconds * 1000));
        cpu += processSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        state.SetIterationTime(wall);
    }
    state.counters["cpu_percent"] = wall > 0.0 ? 100.0 * cpu / wall : 0.0;
}

void BM_EditorIdleCpu(benchmark::State& state) {
    std::string error;
    Instance instance(error);
    X11HostWindow host(server ? server->display : std::string(), 800, 700);
    if (!ready(state, instance, host, error))
        return;
    VST3Editor editor(instance.plugin->controller(), instance.frame);
    if (!editor.open(host.parent(), "X11EmbedWindowID", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Settled: painted, the first full redraw behind.
    instance.frame.runFor(500);
    measureIdleCpu(state, instance.frame);
    editor.close();
}

// Timers of the rates the open editor registers (the view's idle, which also paints, and the
// module's handler), doing nothing.
void BM_HostLoopIdleCpu(benchmark::State& state) {
    struct Nothing : Steinberg::Linux::ITimerHandler {
        void PLUGIN_API onTimer() override {}
        Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID, void**) override {
            return Steinberg::kNoInterface;
        }
        Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
        Steinberg::uint32 PLUGIN_API release() override { return 1; }
    } timers[2];
    HostPlugFrame frame;
    const Steinberg::Linux::TimerInterval rates[2] = {30, 33};
    for (int i = 0; i < 2; ++i)
        frame.registerTimer(&timers[i], rates[i]);
    measureIdleCpu(state, frame);
    for (auto& t : timers)
        frame.unregisterTimer(&t);
}

} // namespace

BENCHMARK(BM_EditorOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorIdleCpu)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_HostLoopIdleCpu)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

// The display is a private Xvfb server.
int main(int argc, char** argv) {
    // Settings and preset lists go to a temporary home, never the user's own.
    ostrel::test::TempHome home;
    ostrel::vst::XvfbServer xvfb;
    server = &xvfb;
    if (!xvfb.display.empty())
        ::setenv("DISPLAY", xvfb.display.c_str(), 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    server = nullptr;
    return 0;
}
