// The small pieces under the toolkit: geometry, run loops and timers, text repair, double clicks,
// file dialog commands.
#include "RunUntil.h"
#include "ToolkitTestSupport.h"

#include "gui/toolkit/CNewFileSelector.h"
#include "gui/toolkit/CVSTGUITimer.h"
#include "gui/toolkit/DoubleClickDetector.h"
#include "gui/toolkit/FileDialogCommand.h"
#include "gui/toolkit/ManualRunLoop.h"
#include "gui/toolkit/PollRunLoop.h"
#include "gui/toolkit/TextUtf8.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ostrel::test {
namespace {

// CRect takes left, top, right, bottom. The first rect has its edges reversed, and normalize swaps
// them back to (0, 5, 10, 20). bound intersects, and disjoint rects give an empty rect. unite with
// an empty rect returns the other rect. roundOut floors left and top and ceils right and bottom.
// pointInside includes the left and top edges but not the right, and rects that share only an edge
// do not overlap.
TEST(Geometry, RectOperations) {
    CRect r(10, 20, 0, 5);
    EXPECT_EQ(r.normalize(), CRect(0, 5, 10, 20));
    EXPECT_EQ(CRect(0, 0, 10, 10).bound(CRect(5, 5, 20, 20)), CRect(5, 5, 10, 10));
    EXPECT_TRUE(CRect(0, 0, 10, 10).bound(CRect(20, 20, 30, 30)).isEmpty());
    EXPECT_EQ(CRect(0, 0, 10, 10).unite(CRect(5, 5, 20, 20)), CRect(0, 0, 20, 20));
    EXPECT_EQ(CRect().unite(CRect(5, 5, 20, 20)), CRect(5, 5, 20, 20));
    EXPECT_EQ(CRect(0.5, 0.2, 9.1, 9.9).roundOut(), CRect(0, 0, 10, 10));
    EXPECT_TRUE(CRect(0, 0, 10, 10).pointInside(CPoint(0, 0)));
    EXPECT_FALSE(CRect(0, 0, 10, 10).pointInside(CPoint(10, 5)));
    EXPECT_FALSE(CRect(0, 0, 10, 10).rectOverlap(CRect(10, 0, 20, 10)));
}

// The product applies origin first: (100, 100) is moved to (100, 152) and then scaled to (125,
// 190). A rect is mapped corner by corner without normalizing: top becomes (20 + 52) * 1.25 = 90
// and bottom becomes (5 + 52) * 1.25 = 71.25.
TEST(Geometry, TransformsComposeAndInvert) {
    CGraphicsTransform zoom;
    zoom.scale(1.25, 1.25);
    CGraphicsTransform origin;
    origin.translate(0, 52);
    const CGraphicsTransform t = zoom * origin; // origin first, then zoom
    EXPECT_EQ(t.transform(CPoint(100, 100)), CPoint(125, 190));
    const CPoint back = t.inverse().transform(CPoint(125, 190));
    EXPECT_NEAR(back.x, 100, 1e-12);
    EXPECT_NEAR(back.y, 100, 1e-12);
    EXPECT_EQ(t.transform(CRect(10, 20, 0, 5)), CRect(12.5, 90, 0, 71.25));
}

// Over 100 ms the 30 ms timer fires at 30, 60 and 90, and the 100 ms timer fires last. After its
// period becomes 10 ms, the fast timer fires twice in the next 25 ms.
TEST(RunLoop, ManualLoopFiresDueTimersInTimeOrder) {
    auto loop = makeOwned<ManualRunLoop>();
    std::vector<std::string> log;
    auto fast = makeOwned<CVSTGUITimer>([&](CVSTGUITimer*) { log.push_back("fast"); }, 30, false, loop);
    auto slow = makeOwned<CVSTGUITimer>([&](CVSTGUITimer*) { log.push_back("slow"); }, 100, false, loop);
    fast->start();
    slow->start();
    loop->advance(100);
    EXPECT_EQ(log, (std::vector<std::string>{"fast", "fast", "fast", "slow"}));
    fast->setFireTime(10);
    log.clear();
    loop->advance(25);
    EXPECT_EQ(log, (std::vector<std::string>{"fast", "fast"}));
}

// Timers tell this target through notify. The message is matched by pointer identity with
// kMsgTimer. The target stops its sender once ticks reaches stopAfter; a stopAfter of 0 never
// stops it.
struct Target : CBaseObject {
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override {
        if (message == CVSTGUITimer::kMsgTimer) {
            ++ticks;
            if (stopAfter && ticks == stopAfter)
                static_cast<CVSTGUITimer*>(sender)->stop();
            return kMessageNotified;
        }
        return kMessageUnknown;
    }
    int ticks = 0;
    int stopAfter = 0;
};

TEST(RunLoop, TimerTellsItsTargetAndCanBeStoppedFromInside) {
    auto loop = makeOwned<ManualRunLoop>();
    Target target;
    target.stopAfter = 2;
    // With true the timer starts at once, which is why isRunning holds without a call to start.
    auto timer = makeOwned<CVSTGUITimer>(&target, 30, true, loop);
    EXPECT_TRUE(timer->isRunning());
    // 300 ms would allow ten 30 ms ticks, but the target stops the timer at the second. A stopped
    // timer leaves the loop, so the loop holds no timers afterwards.
    loop->advance(300);
    EXPECT_EQ(target.ticks, 2);
    EXPECT_FALSE(timer->isRunning());
    EXPECT_EQ(loop->timerCount(), 0u);
}

// A timer built without a loop cannot start. Once it is given a loop, start succeeds.
TEST(RunLoop, TimerWithoutALoopDoesNotStart) {
    Target target;
    CVSTGUITimer* timer = new CVSTGUITimer(&target, 30, true);
    EXPECT_FALSE(timer->isRunning());
    EXPECT_FALSE(timer->start());
    auto loop = makeOwned<ManualRunLoop>();
    timer->setRunLoop(loop);
    EXPECT_TRUE(timer->start());
    timer->forget(); // a released timer leaves the loop
    EXPECT_EQ(loop->timerCount(), 0u);
}

// The timer is created and not kept. Its callback releases it on the first firing, and the loop
// must neither fire it again nor keep it: one firing, no timers left.
TEST(RunLoop, TimerReleasedByItsOwnCallbackIsSafe) {
    auto loop = makeOwned<ManualRunLoop>();
    int fired = 0;
    new CVSTGUITimer(
        [&](CVSTGUITimer* t) {
            ++fired;
            t->forget();
        },
        10, true, loop);
    loop->advance(100);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(loop->timerCount(), 0u);
}

// The read end of a pipe is registered with the loop. Writing one byte makes it ready once. The
// handler reads exactly one byte, so the descriptor is not ready on later polls.
TEST(RunLoop, PollLoopCallsReadyHandlersAndDueTimers) {
    auto loop = makeOwned<PollRunLoop>();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    struct Reader : IRunLoopEventHandler {
        int fd;
        int events = 0;
        void onEvent() override {
            char c;
            if (::read(fd, &c, 1) == 1)
                ++events;
        }
    } reader;
    reader.fd = fds[0];
    loop->registerEventHandler(fds[0], &reader);
    int ticks = 0;
    auto timer = makeOwned<CVSTGUITimer>([&](CVSTGUITimer*) { ++ticks; }, 5, true, loop);
    ASSERT_EQ(::write(fds[1], "x", 1), 1);
    // Ticks that a loaded machine delays still come: counted, not timed.
    EXPECT_TRUE(
        ostrel::test::runUntil([&] { loop->runFor(10); }, [&] { return ticks >= 3 && reader.events > 0; }));
    // Exactly one event arrives for the one byte written.
    EXPECT_EQ(reader.events, 1);
    EXPECT_GE(ticks, 3);
    loop->unregisterEventHandler(&reader);
    ::close(fds[0]);
    ::close(fds[1]);
}

// Each case pairs an input with the expected output. Valid UTF-8 passes unchanged. Bytes that do
// not form valid UTF-8 are each read singly as Windows-1252; this covers overlong forms,
// surrogates and sequences cut short at the end. A null pointer gives an empty string.
TEST(TextUtf8, ValidTextPassesAndOtherBytesAreReadAsWindows1252) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"Caf\xc3\xa9", "Caf\xc3\xa9"},
        {"Caf\xe9", "Caf\xc3\xa9"},
        {"\x80 \x99", "\xe2\x82\xac \xe2\x84\xa2"},
        {"\x81", "\xef\xbf\xbd"},
        {"\xc0\xaf", "\xc3\x80\xc2\xaf"},                 // overlong form
        {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xe2\x82\xac"}, // a surrogate
        {"\xe2\x82", "\xc3\xa2\xe2\x80\x9a"},             // cut short at the end
        {"\xf0\x9f\x8e\xb9", "\xf0\x9f\x8e\xb9"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextUtf8::sanitize(c.in), c.out) << c.in;
    EXPECT_EQ(TextUtf8::sanitize(nullptr), "");
    const std::string s = "a\xc3\xa9z";
    // s holds 'a', a two-byte character and 'z', 4 bytes in all. From byte 1, nextBoundary skips
    // both bytes of the character to reach 3, and previousBoundary goes back from 3 to 1. At
    // either end, 0 and 4, both stay where they are.
    EXPECT_EQ(TextUtf8::nextBoundary(s, 1), 3u);
    EXPECT_EQ(TextUtf8::previousBoundary(s, 3), 1u);
    EXPECT_EQ(TextUtf8::previousBoundary(s, 0), 0u);
    EXPECT_EQ(TextUtf8::nextBoundary(s, 4), 4u);
    // codePoints yields one value per character, whatever its length in bytes.
    EXPECT_EQ(TextUtf8::codePoints("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb9"),
              (std::vector<std::uint32_t>{'a', 0xe9, 0x20ac, 0x1f3b9}));
    EXPECT_TRUE(TextUtf8::codePoints("").empty());
}

// Presses 300 ms and two pixels apart with the same button form a double click. The press after a
// double click starts a new pair. 2000 comes 600 ms after 1400, which is too late. 2100 is 18
// pixels away. The right-button press after a left one starts afresh, and the next right press
// completes its pair.
TEST(DoubleClick, SecondPressOfTheSameButtonCloseByIsADoubleClick) {
    struct Press {
        CPoint where;
        std::int32_t button;
        std::uint32_t time;
        bool isDouble;
    };
    const Press presses[] = {
        {CPoint(10, 10), kLButton, 1000, false}, {CPoint(12, 11), kLButton, 1300, true},
        {CPoint(12, 11), kLButton, 1400, false}, // a third press starts a new pair
        {CPoint(12, 11), kLButton, 2000, false}, // too late
        {CPoint(30, 11), kLButton, 2100, false}, // too far
        {CPoint(30, 11), kRButton, 2200, false}, // another button
        {CPoint(30, 11), kRButton, 2300, true},
    };
    DoubleClickDetector detector;
    for (const auto& p : presses) {
        const CButtonState b = detector.onPress(p.where, CButtonState(p.button | kShift), p.time);
        EXPECT_EQ(b.isDoubleClick(), p.isDouble) << p.time;
        // The detector keeps the button and modifier bits it was given, adding at most the
        // double-click bit.
        EXPECT_EQ(b & (p.button | kShift), p.button | kShift);
    }
}

// build returns separate arguments rather than a shell line, so a title holding shell characters
// stays one argument. For zenity, the initial directory and the default name are joined into
// --filename. For kdialog, an initial directory that starts with "--" is replaced by "./". For any
// other program the result is empty.
TEST(FileDialog, ArgumentsAreSeparateAndOptionLikePathsAreDropped) {
    FileSelectorRequest save;
    save.mode = FileSelectorRequest::Mode::kSave;
    save.title = "Save preset; rm -rf ~";
    save.initialDirectory = "/home/u/Documents/KorvalisAudio";
    save.defaultSaveName = "My preset.kvs";
    save.filters.push_back({"Presets", "kvs"});
    EXPECT_EQ(FileDialogCommand::build("/usr/bin/zenity", save),
              (std::vector<std::string>{"/usr/bin/zenity", "--file-selection", "--save",
                                        "--confirm-overwrite", "--title=Save preset; rm -rf ~",
                                        "--filename=/home/u/Documents/KorvalisAudio/My preset.kvs",
                                        "--file-filter=Presets | *.kvs"}));
    FileSelectorRequest open;
    open.initialDirectory = "--help";
    open.filters.push_back({"Presets", "kvs"});
    EXPECT_EQ(FileDialogCommand::build("/usr/bin/kdialog", open),
              (std::vector<std::string>{"/usr/bin/kdialog", "--getopenfilename", "./", "*.kvs|Presets"}));
    EXPECT_TRUE(FileDialogCommand::build("/bin/sh", open).empty());
    // Kept in front of the host's window.
    save.parentWindow = 0x2a00007;
    open.parentWindow = 0x2a00007;
    // The parent window id is passed in decimal: 0x2a00007 is 44040199. zenity takes it as the
    // fifth argument, --attach=id. kdialog takes --attach and the id as its last two arguments.
    EXPECT_EQ(FileDialogCommand::build("/usr/bin/zenity", save)[4], "--attach=44040199");
    const std::vector<std::string> kde = FileDialogCommand::build("/usr/bin/kdialog", open);
    EXPECT_EQ(std::vector<std::string>(kde.end() - 2, kde.end()),
              (std::vector<std::string>{"--attach", "44040199"}));
    // parseOutput drops the trailing newline but keeps spaces inside the path.
    EXPECT_EQ(FileDialogCommand::parseOutput("/tmp/a b.kvs\n"), "/tmp/a b.kvs");
    EXPECT_EQ(FileDialogCommand::parseOutput(""), "");
}

// The question before a file the user did not pick in the dialog itself is replaced: plain text
// (a path may hold markup), a default answer that keeps the file, and the answer in the exit status
// (X11ReplaceQuestionTest asks the real programs).
TEST(FileDialog, TheReplaceQuestionNamesTheFileAndDefaultsToKeepingIt) {
    // zenity gets --no-markup, so the angle brackets in the path appear as text, and
    // --default-cancel. kdialog labels yes as Keep and no as Replace, so its default answer keeps
    // the file. kdialog also gets --print-winid, whose output answer checks below.
    FileSelectorRequest question;
    question.mode = FileSelectorRequest::Mode::kConfirmReplace;
    question.title = "Save preset";
    question.defaultSaveName = "/home/u/<b>Hall</b>.kvs";
    question.parentWindow = 0x2a00007;
    const std::string text = "The file \"/home/u/<b>Hall</b>.kvs\" exists already. Replace it?";
    EXPECT_EQ(FileDialogCommand::build("/usr/bin/zenity", question),
              (std::vector<std::string>{"/usr/bin/zenity", "--question", "--no-markup", "--default-cancel",
                                        "--attach=44040199", "--title=Save preset", "--text=" + text,
                                        "--ok-label=Replace", "--cancel-label=Cancel"}));
    EXPECT_EQ(FileDialogCommand::build("/usr/bin/kdialog", question),
              (std::vector<std::string>{"/usr/bin/kdialog", "--warningyesnocancel", text, "--yes-label",
                                        "Keep", "--no-label", "Replace", "--cancel-label", "Cancel",
                                        "--print-winid", "--title", "Save preset", "--attach", "44040199"}));
    EXPECT_TRUE(FileDialogCommand::build("/bin/sh", question).empty());
}

// Only the one answer that a choice of Replace gives replaces the file; a program's error status,
// kdialog refusing its arguments (exit 1 with no question shown) or a killed program keeps it.
TEST(FileDialog, OnlyTheReplaceAnswerNamesTheFile) {
    // zenity replaces only on exit 0. kdialog replaces only on exit 1, the No button labelled
    // Replace, and only when the output holds a line "winId: ..." showing that the question was
    // really shown. Other output may come before that line. A line such as "xwinId: 1" is not
    // accepted. Any status produced by a signal, or any other program, keeps the file.
    FileSelectorRequest question;
    question.mode = FileSelectorRequest::Mode::kConfirmReplace;
    question.defaultSaveName = "/home/u/Hall.kvs";
    const std::string shown = "winId: 4194310\n";
    struct Case {
        const char* program;
        int waitStatus;
        std::string output;
        bool replaces;
    };
    const Case cases[] = {
        {"/usr/bin/zenity", W_EXITCODE(0, 0), "", true},
        {"/usr/bin/zenity", W_EXITCODE(1, 0), "", false},   // Cancel, Return, Escape, closed
        {"/usr/bin/zenity", W_EXITCODE(255, 0), "", false}, // refused or failed
        {"/usr/bin/zenity", SIGKILL, "", false},
        {"/usr/bin/kdialog", W_EXITCODE(1, 0), shown, true},
        {"/usr/bin/kdialog", W_EXITCODE(1, 0), "Qt: noise\n" + shown, true},
        {"/usr/bin/kdialog", W_EXITCODE(0, 0), shown, false}, // Keep, the default: Return
        {"/usr/bin/kdialog", W_EXITCODE(2, 0), shown, false}, // Cancel, Escape, closed
        {"/usr/bin/kdialog", W_EXITCODE(1, 0), "", false},    // arguments refused
        {"/usr/bin/kdialog", W_EXITCODE(1, 0), "xwinId: 1\n", false},
        {"/usr/bin/kdialog", W_EXITCODE(255, 0), shown, false},
        {"/usr/bin/kdialog", SIGABRT, shown, false},
        {"/bin/sh", W_EXITCODE(0, 0), shown, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " status " + std::to_string(c.waitStatus) + " " + c.output);
        EXPECT_EQ(FileDialogCommand::answer(c.program, question, c.waitStatus, c.output),
                  c.replaces ? question.defaultSaveName : "");
    }
    // A file dialog's answer is the path it printed, when it exits 0.
    FileSelectorRequest save;
    save.mode = FileSelectorRequest::Mode::kSave;
    EXPECT_EQ(FileDialogCommand::answer("/usr/bin/kdialog", save, W_EXITCODE(0, 0), "/tmp/a.kvs\n"),
              "/tmp/a.kvs");
    // A nonzero exit discards the printed path.
    EXPECT_EQ(FileDialogCommand::answer("/usr/bin/kdialog", save, W_EXITCODE(1, 0), "/tmp/a.kvs\n"), "");
}

// Without a frame, create gives no selector. The host's fileSelector callback receives the request
// built from the selector's settings and fills in paths; returning true means a file was chosen.
TEST(FileDialog, SelectorAsksThePlatformAndReportsTheChoice) {
    EXPECT_EQ(CNewFileSelector::create(nullptr), nullptr);
    TestFrame t;
    FileSelectorRequest seen;
    t.host->fileSelector = [&](const FileSelectorRequest& r, std::vector<std::string>& paths) {
        seen = r;
        paths.push_back("/tmp/x.kvs");
        return true;
    };
    CNewFileSelector* selector = CNewFileSelector::create(t.frame, CNewFileSelector::kSelectSaveFile);
    ASSERT_NE(selector, nullptr);
    selector->setTitle("Save");
    selector->setDefaultSaveName("x.kvs");
    selector->addFileExtension(CFileExtension("Presets", "kvs"));
    EXPECT_TRUE(selector->runModal());
    EXPECT_EQ(seen.mode, FileSelectorRequest::Mode::kSave);
    EXPECT_EQ(seen.defaultSaveName, "x.kvs");
    EXPECT_EQ(selector->getNumSelectedFiles(), 1u);
    EXPECT_STREQ(selector->getSelectedFile(0), "/tmp/x.kvs");
    EXPECT_EQ(selector->getSelectedFile(1), nullptr);
    // With no callback the host reports a cancellation. runModal then fails, and the earlier
    // selection is discarded.
    t.host->fileSelector = nullptr; // cancelled
    EXPECT_FALSE(selector->runModal());
    EXPECT_EQ(selector->getNumSelectedFiles(), 0u);
    selector->forget();
}

// new gives the object a count of 1, a adds one, and copying into b adds another. Moving b into c
// transfers that count and leaves b empty. Leaving the block releases a and c, bringing the count
// back to 1. owned then adopts the object without adding a reference.
TEST(SharedPointerTest, CountsFollowCopiesAndMoves) {
    auto* object = new CBaseObject();
    {
        SharedPointer<CBaseObject> a(object); // 2
        SharedPointer<CBaseObject> b = a;     // 3
        SharedPointer<CBaseObject> c = std::move(b);
        EXPECT_EQ(object->getNbReference(), 3);
        EXPECT_FALSE(b);
    }
    EXPECT_EQ(object->getNbReference(), 1);
    auto adopted = owned(object);
    EXPECT_EQ(object->getNbReference(), 1);
}

} // namespace
} // namespace ostrel::test
