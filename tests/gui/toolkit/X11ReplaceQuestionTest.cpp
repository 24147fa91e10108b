// The question before an existing file is replaced, asked by the real dialog programs (zenity,
// kdialog) under a private Xvfb through the frame's own file dialog: Return, Escape and a closed
// window keep the file, only choosing Replace replaces it. There is no window manager, so the test
// does what one would: gives the dialog the keyboard and asks it to close.
#include "ArtifactPath.h"
#include "EnvironmentVariable.h"
#include "TempDir.h"
#include "X11TestSupport.h"

#include "gui/toolkit/CNewFileSelector.h"
#include "process/ChildProcess.h"

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <string>

namespace ostrel::test {
namespace {

const char kTitle[] = "Save preset";

class X11ReplaceQuestion : public X11Frame, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        X11Frame::SetUp();
        if (IsSkipped())
            return;
        auto* version =
            xcb_test_get_version_reply(connection, xcb_test_get_version(connection, 2, 1), nullptr);
        if (!version)
            GTEST_SKIP() << "the server has no XTEST";
        free(version);
        const std::string found = process::findOnPath(GetParam());
        if (found.empty())
            GTEST_SKIP() << GetParam() << " is not installed";
        // The frame finds the program on PATH: a folder that holds only this one.
        ASSERT_FALSE(bin.path().empty());
        ASSERT_EQ(::symlink(found.c_str(), bin.file(GetParam()).c_str()), 0);
        path.set(bin.path().c_str());
        // Woken when a window is mapped or goes.
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
    }

    // Waits for events of the test's own connection (the frame is busy in its modal loop
    // meanwhile) until done(), 20 s at most: a program's first start on a loaded machine is slow.
    bool waitFor(const std::function<bool()>& done) {
        return ostrel::test::runUntil(
            [&] {
                pollfd p{xcb_get_file_descriptor(connection), POLLIN, 0};
                ::poll(&p, 1, 200);
                while (xcb_generic_event_t* e = xcb_poll_for_event(connection))
                    free(e);
            },
            done);
    }
    std::string property(xcb_window_t w, const char* name) {
        auto* atom = xcb_intern_atom_reply(connection,
                                           xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
        if (!atom)
            return "";
        auto* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, w, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
            nullptr);
        free(atom);
        std::string value;
        if (reply)
            value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        free(reply);
        return value;
    }
    // The dialog's top-level window once it is shown, found by its title; 0 before.
    xcb_window_t shownDialog() {
        auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, screen->root), nullptr);
        if (!tree)
            return 0;
        xcb_window_t found = 0;
        const xcb_window_t* ids = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
            auto* a = xcb_get_window_attributes_reply(connection,
                                                      xcb_get_window_attributes(connection, ids[i]), nullptr);
            const bool shown = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
            free(a);
            if (shown &&
                (property(ids[i], "_NET_WM_NAME") == kTitle || property(ids[i], "WM_NAME") == kTitle))
                found = ids[i];
        }
        free(tree);
        return found;
    }
    void key(std::uint32_t keysym) {
        const std::uint8_t code = keycodeOf(keysym);
        ASSERT_NE(code, 0);
        xcb_test_fake_input(connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection);
    }
    // What a window manager sends when the user closes the window.
    void askToClose(xcb_window_t w) {
        auto atom = [&](const char* name) {
            auto* r = xcb_intern_atom_reply(connection,
                                            xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
            const xcb_atom_t a = r ? r->atom : XCB_NONE;
            free(r);
            return a;
        };
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = w;
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
    }
    // Keeps a picture of the dialog once it has drawn itself.
    void keepPicture(xcb_window_t w) {
        int width = 0, height = 0;
        ASSERT_TRUE(hostWindow->size(w, width, height));
        auto drawn = [&] {
            const std::vector<std::uint32_t> pixels = screenshot(w, width, height);
            for (std::uint32_t p : pixels)
                if (p != pixels.front())
                    return true;
            return false;
        };
        ASSERT_TRUE(waitFor(drawn));
        runUntilStill([&] { waitFor([] { return true; }); },
                      [&] {
                          const std::vector<std::uint32_t> pixels = screenshot(w, width, height);
                          return std::hash<std::string>()(
                              std::string(reinterpret_cast<const char*>(pixels.data()),
                                          pixels.size() * sizeof pixels[0]));
                      });
        EXPECT_TRUE(
            hostWindow->savePng(w, artifactPath(std::string("replace-question-") + GetParam() + ".png")));
    }
    // Ends the dialog program this process started (the one child that leads a session of its own,
    // as the frame starts it; the Xvfb server does not), so that a misbehaving one cannot keep the
    // test and the frame's modal loop waiting.
    void endDialog() {
        DIR* proc = ::opendir("/proc");
        if (!proc)
            return;
        while (dirent* entry = ::readdir(proc)) {
            const int pid = std::atoi(entry->d_name);
            if (pid <= 0)
                continue;
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string line;
            std::getline(stat, line);
            const std::size_t end = line.rfind(')');
            char state = 0;
            int parent = 0, group = 0, session = 0;
            if (end != std::string::npos &&
                std::sscanf(line.c_str() + end + 1, " %c %d %d %d", &state, &parent, &group, &session) == 4 &&
                parent == ::getpid() && session == pid)
                ::kill(pid, SIGKILL);
        }
        ::closedir(proc);
    }

    TempDir bin;
    EnvironmentVariable path{"PATH"};
};

TEST_P(X11ReplaceQuestion, OnlyChoosingReplaceReplacesTheFile) {
    CFrame* frame = openFrame(200, 100);
    ASSERT_NE(frame, nullptr);
    settle();
    const std::string file = "/home/u/Presets/Hall.kvs";

    enum class Act {
        pressReturn,
        pressEscape,
        closeWindow,
        chooseReplace
    };
    struct Case {
        const char* what;
        Act act;
        bool replaces;
    };
    const Case cases[] = {
        {"Return", Act::pressReturn, false},
        {"Escape", Act::pressEscape, false},
        {"window closed", Act::closeWindow, false},
        {"Replace chosen", Act::chooseReplace, true},
    };
    bool pictureKept = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(GetParam()) + ": " + c.what);
        auto question = owned(CNewFileSelector::create(frame, CNewFileSelector::kConfirmReplaceFile));
        ASSERT_TRUE(question);
        question->setTitle(kTitle);
        question->setDefaultSaveName(file);
        // The frame waits in its modal loop for the program; the test plays the user meanwhile.
        auto answered = std::async(std::launch::async, [&] { return question->runModal(); });
        auto over = [&] {
            return answered.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        };
        xcb_window_t dialog = 0;
        const bool shown = waitFor([&] { return (dialog = shownDialog()) != 0 || over(); }) && dialog != 0;
        if (shown) {
            // The keyboard goes to the dialog, as a window manager gives it a new window.
            xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, dialog, XCB_CURRENT_TIME);
            xcb_flush(connection);
            if (!pictureKept) {
                keepPicture(dialog);
                pictureKept = true;
            }
            switch (c.act) {
                case Act::pressReturn: key(0xff0d); break;
                case Act::pressEscape: key(0xff1b); break;
                case Act::closeWindow: askToClose(dialog); break;
                case Act::chooseReplace:
                    // Tab takes the focus from the default button to Replace; space presses it.
                    key(0xff09);
                    key(' ');
                    break;
            }
        }
        const bool ended = shown && waitFor(over);
        if (!ended)
            endDialog();
        const bool replaced = answered.get();
        ASSERT_TRUE(shown) << "the question never showed";
        ASSERT_TRUE(ended) << "the question did not end";
        EXPECT_EQ(replaced, c.replaces);
        if (replaced) {
            EXPECT_STREQ(question->getSelectedFile(0), file.c_str());
        }
        ASSERT_TRUE(waitFor([&] { return shownDialog() == 0; })) << "the question stays on screen";
    }
    frame->close();
}

INSTANTIATE_TEST_SUITE_P(Programs, X11ReplaceQuestion, ::testing::Values("zenity", "kdialog"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
} // namespace ostrel::test
