// The VST 3 editor as a Linux host shows it, through the built bundle and the test host, in a
// window of a private Xvfb server:
//   BM_EditorOpen      createView, attached to the host's window, pumped until the window shows
//                      the panel (the first paint); then removed and released: a warm opening.
//                      Should stay under 60 ms.
//   BM_EditorFirstOpen the same once in a fresh process (this program started again with
//                      --first-open for each iteration): the first opening after the module was
//                      loaded and an instance made, which sets up what every later opening finds
//                      ready. load_ms: loading the module and making the instance before it.
//                      Should stay under 250 ms.
//   BM_EditorTraffic   an open editor for 5 s with the plug-in's X connection through a counting
//                      proxy (X11TrafficProxy): bytes, requests and pixels put through shared
//                      memory per second, and the X server's and this thread's CPU, with audio of
//                      changing loudness running (the meter moves: under 1 MB/s and 2 % of a core
//                      for the server) and without (nothing changes: nothing sent).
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
#include "tools/vst3host/X11TrafficProxy.h"
#include "tools/vst3host/XvfbServer.h"

#include "process/ChildProcess.h"

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ostrel::vst;

// A pixel of the panel (the Decay knob) in window pixels at 100 %: dark until the first paint.
constexpr int kPanelX = 70;
constexpr int kPanelY = 154;
constexpr double kIdleSeconds = 10.0;
constexpr int kTrafficSeconds = 5; // longer than the editor's full redraw interval (about 3 s)
constexpr int kAudioIntervalMs = 10;
constexpr int kAudioBlock = 441;
constexpr const char* kFirstOpenFlag = "--first-open";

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

// Opens the editor and pumps the host's loop until the panel shows; false with the reason.
bool openUntilPainted(VST3Editor& editor, Instance& instance, X11HostWindow& host, std::string& error) {
    if (!editor.open(host.parent(), "X11EmbedWindowID", error))
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!painted(host) && std::chrono::steady_clock::now() < deadline)
        instance.frame.pump(1);
    if (!painted(host))
        error = "the editor did not paint";
    return painted(host);
}

void BM_EditorOpen(benchmark::State& state) {
    std::string error;
    Instance instance(error);
    X11HostWindow host(server ? server->display : std::string(), 800, 700);
    if (!ready(state, instance, host, error))
        return;
    for (auto _ : state) {
        VST3Editor editor(instance.plugin->controller(), instance.frame);
        if (!openUntilPainted(editor, instance, host, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        state.PauseTiming();
        editor.close();
        // The window is gone: the next round starts from black again.
        while (painted(host) && std::chrono::steady_clock::now() < deadline)
            instance.frame.pump(1);
        state.ResumeTiming();
    }
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The child's side of BM_EditorFirstOpen: prints the milliseconds of the first opening and of the
// loading before it; 1 when the editor did not open.
int firstOpenChild() {
    X11HostWindow host(std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "", 800, 700);
    if (!host.valid())
        return 1;
    std::string error;
    const auto loadStart = std::chrono::steady_clock::now();
    Instance instance(error);
    if (!instance.plugin)
        return 1;
    const double loadMs = millisecondsSince(loadStart);
    const auto openStart = std::chrono::steady_clock::now();
    VST3Editor editor(instance.plugin->controller(), instance.frame);
    if (!openUntilPainted(editor, instance, host, error))
        return 1;
    const double openMs = millisecondsSince(openStart);
    std::printf("%f %f\n", openMs, loadMs);
    editor.close();
    return 0;
}

// Runs this program again with kFirstOpenFlag; false when it failed.
bool runFirstOpenChild(double& openMs, double& loadMs) {
    ostrel::process::ChildProcess child;
    if (!ostrel::process::spawnChild({"/proc/self/exe", kFirstOpenFlag}, true, child))
        return false;
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(child.output, buffer, sizeof(buffer))) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(child.output);
    int status = 0;
    if (::waitpid(child.pid, &status, 0) != child.pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    std::istringstream in(text);
    return static_cast<bool>(in >> openMs >> loadMs);
}

void BM_EditorFirstOpen(benchmark::State& state) {
    if (!server || server->display.empty()) {
        state.SkipWithError("Xvfb could not be started");
        return;
    }
    double load = 0.0;
    for (auto _ : state) {
        double openMs = 0.0, loadMs = 0.0;
        if (!runFirstOpenChild(openMs, loadMs)) {
            state.SkipWithError("the first opening failed");
            return;
        }
        state.SetIterationTime(openMs / 1000.0);
        load += loadMs;
    }
    state.counters["load_ms"] = benchmark::Counter(load, benchmark::Counter::kAvgIterations);
}

// The CPU seconds a process of this machine has used so far (user and system).
double processCpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // Fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i) {
        if (i == 12)
            utime = std::stoull(field);
        if (i == 13)
            stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// Audio through the plug-in on the host's loop: white noise whose loudness swings, so that the
// output meter keeps moving; the output values reach the controller as hosts hand them over.
struct AudioTicks : Steinberg::Linux::ITimerHandler {
    explicit AudioTicks(VST3Plugin& p) : plugin(p), in(2, std::vector<float>(kAudioBlock)), out(in) {}
    void PLUGIN_API onTimer() override {
        const float level = 0.5f * (1.0f + std::sin(0.03f * static_cast<float>(blocks++)));
        for (auto& channel : in)
            for (float& sample : channel) {
                seed = seed * 1664525u + 1013904223u;
                sample = level * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
            }
        float* inputs[] = {in[0].data(), in[1].data()};
        float* outputs[] = {out[0].data(), out[1].data()};
        plugin.process(inputs, outputs, 2, kAudioBlock);
        plugin.deliverOutputChanges();
    }
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID, void**) override {
        return Steinberg::kNoInterface;
    }
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    VST3Plugin& plugin;
    std::vector<std::vector<float>> in;
    std::vector<std::vector<float>> out;
    std::uint32_t seed = 1;
    int blocks = 0;
};

// state.range(0): 1 with audio running (the meter moves), 0 without.
void BM_EditorTraffic(benchmark::State& state) {
    const bool audio = state.range(0) != 0;
    state.SetLabel(audio ? "meter moving" : "nothing changing");
    std::string error;
    Instance instance(error);
    X11HostWindow host(server ? server->display : std::string(), 800, 700);
    if (!ready(state, instance, host, error))
        return;
    X11TrafficProxy proxy(server->display);
    if (proxy.display.empty()) {
        state.SkipWithError("no proxy display");
        return;
    }
    // The plug-in connects to the display it finds in DISPLAY; the host's window stays direct.
    ::setenv("DISPLAY", proxy.display.c_str(), 1);
    VST3Editor editor(instance.plugin->controller(), instance.frame);
    const bool opened = openUntilPainted(editor, instance, host, error);
    ::setenv("DISPLAY", server->display.c_str(), 1);
    if (!opened) {
        state.SkipWithError(error.c_str());
        return;
    }
    AudioTicks ticks(*instance.plugin);
    if (audio) {
        instance.plugin->start(44100.0, kAudioBlock);
        instance.frame.registerTimer(&ticks, kAudioIntervalMs);
    }
    instance.frame.runFor(1000); // settled: the meter moving (or at rest) already
    double seconds = 0.0, serverCpu = 0.0, hostCpu = 0.0;
    X11TrafficProxy::Counts total;
    for (auto _ : state) {
        proxy.reset();
        const double serverStart = processCpuSeconds(server->processId());
        const double hostStart = threadSeconds();
        const auto start = std::chrono::steady_clock::now();
        instance.frame.runFor(kTrafficSeconds * 1000);
        const double elapsed = millisecondsSince(start) / 1000.0;
        const X11TrafficProxy::Counts c = proxy.counts();
        total.bytes += c.bytes;
        total.requests += c.requests;
        total.sharedBytes += c.sharedBytes;
        serverCpu += processCpuSeconds(server->processId()) - serverStart;
        hostCpu += threadSeconds() - hostStart;
        seconds += elapsed;
        state.SetIterationTime(elapsed);
    }
    if (audio) {
        instance.frame.unregisterTimer(&ticks);
        instance.plugin->stop();
    }
    editor.close();
    const double perSecond = seconds > 0.0 ? 1.0 / seconds : 0.0;
    state.counters["bytes_per_s"] = static_cast<double>(total.bytes) * perSecond;
    state.counters["requests_per_s"] = static_cast<double>(total.requests) * perSecond;
    state.counters["shm_bytes_per_s"] = static_cast<double>(total.sharedBytes) * perSecond;
    state.counters["xserver_cpu_percent"] = 100.0 * serverCpu * perSecond;
    state.counters["host_cpu_percent"] = 100.0 * hostCpu * perSecond;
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
BENCHMARK(BM_EditorFirstOpen)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_EditorTraffic)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_EditorIdleCpu)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_HostLoopIdleCpu)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

// The display is a private Xvfb server.
int main(int argc, char** argv) {
    // A child of BM_EditorFirstOpen: DISPLAY already names the parent's server.
    if (argc == 2 && std::strcmp(argv[1], kFirstOpenFlag) == 0)
        return firstOpenChild();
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
