// The editor view with the preset bar as a host and the product editor see it: its fixed size and
// size constraints, the pointer in the product editor's units, zoom (one transform, the size asked
// of the host, the window following the host's answer), resize batches, containers and overlays
// (all released when the view closes), the idle tick (order, buttons, tooltips, full redraw), what a
// change repaints, notices, the file dialogs and edit gestures towards the controller.
#include "ArtifactPath.h"
#include "PresetTestSupport.h"
#include "TestProductEditor.h"

#include "core/KVSParameterIds.h"
#include "core/KVSPresetManager.h"
#include "core/KVSStartupSettings.h"
#include "gui/engine/KVSAnimKnob.h"
#include "gui/engine/KVSBitmap.h"
#include "gui/engine/KVSViewContainer.h"
#include "gui/toolkit/CControl.h"
#include "gui/toolkit/CVSTGUITimer.h"
#include "gui/toolkit/HeadlessPlatformFrame.h"
#include "gui/vstgui/CKVSViewContainer.h"
#include "gui/vstgui/CKVSViewContainerWrapper.h"
#include "gui/vstgui/KVSFrame.h"
#include "gui/vstgui/KVSMessageView.h"
#include "gui/vstgui/KVSVSTGUIEditorWrapperV4_PresetBar.h"
#include "platform/ShellOpen.h"
#include "tests/gui/toolkit/PixelTestSupport.h"
#include "tools/vst3host/HostPlugFrame.h"
#include "tools/vst3host/RecordingComponentHandler.h"

#include "public.sdk/source/vst/vsteditcontroller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace ostrel::test {
namespace {

using namespace Steinberg;
using namespace VSTGUI;
using Korvalis::KVSVSTGUIEditorWrapperV4_PresetBar;
using vst::HostPlugFrame;

constexpr int kWidth = 549;
constexpr int kHeight = 506; // the panel and the 52-unit strip

// The view under test; the product editor is the test editor.
class EditorView : public ::testing::Test {
protected:
    void SetUp() override {
        gHintsEnabled = 1;
        view = new KVSVSTGUIEditorWrapperV4_PresetBar(controller, makeTestProductEditor);
    }
    void TearDown() override {
        close();
        view->release();
        gHintsEnabled = 1;
    }

    void open() {
        view->setFrame(&host);
        ASSERT_EQ(view->attached(nullptr, kPlatformTypeHeadless), kResultOk);
        headless = HeadlessPlatformFrame::of(view->getFrame());
        ASSERT_NE(headless, nullptr);
    }
    void close() {
        if (view->getFrame())
            view->removed();
        view->setFrame(nullptr);
        headless = nullptr;
    }
    // One tick of the view's timer: the idle, then the frame paints.
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i)
            view->notify(nullptr, CVSTGUITimer::kMsgTimer);
    }
    TestProductEditor& editor() { return *testEditorOf(view->getEditor()); }
    Korvalis::KVSFrame* frame() { return view->getKVSFrame(); }
    // The centre of a rectangle of the product editor, in window pixels at zoom 1.
    static CPoint pixelOf(const KVSRect& r) {
        return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2 + KVSPresetBarEditor::kBarHeight);
    }

    Vst::EditController* controller = nullptr;
    KVSVSTGUIEditorWrapperV4_PresetBar* view = nullptr;
    HostPlugFrame host;
    HeadlessPlatformFrame* headless = nullptr;
};

// --- size

TEST_F(EditorView, ReportsTheEditorAndTheStripAsOneFixedSizeBeforeOpening) {
    ViewRect size;
    ASSERT_EQ(view->getSize(&size), kResultTrue);
    EXPECT_EQ(size.getWidth(), kWidth);
    EXPECT_EQ(size.getHeight(), kHeight);
    EXPECT_EQ(view->getMinimumSize().getWidth(), kWidth);
    EXPECT_EQ(view->getMaximumSize().getHeight(), kHeight);
    EXPECT_EQ(view->canResize(), kResultFalse);
    EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);
}

TEST_F(EditorView, SizeConstraintTurnsEveryProposalIntoTheFixedSize) {
    struct Case {
        ViewRect proposed;
        ViewRect expected;
    };
    const Case cases[] = {
        {{0, 0, 100, 100}, {0, 0, kWidth, kHeight}},
        {{10, 20, 2000, 2000}, {10, 20, 10 + kWidth, 20 + kHeight}},
        {{0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}},
        {{5, 5, 5, 900}, {5, 5, 5 + kWidth, 5 + kHeight}},
    };
    for (const Case& c : cases) {
        ViewRect r = c.proposed;
        EXPECT_EQ(view->checkSizeConstraint(&r), kResultTrue);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
    EXPECT_EQ(view->checkSizeConstraint(nullptr), kInvalidArgument);
}

TEST_F(EditorView, AttachingOpensTheFrameWithTheStripAboveThePanel) {
    EXPECT_EQ(view->isPlatformTypeSupported("X11EmbedWindowID"), kResultTrue);
    EXPECT_EQ(view->isPlatformTypeSupported("HWND"), kInvalidArgument);
    open();
    EXPECT_EQ(frame()->getViewSize(), CRect(0, 0, kWidth, kHeight));
    EXPECT_EQ(view->getPluginArea()->getViewSize(), CRect(0, 52, kWidth, kHeight));
    ASSERT_FALSE(host.resizeRequests.empty());
    EXPECT_EQ(host.resizeRequests.back().getWidth(), kWidth);
    EXPECT_EQ(host.resizeRequests.back().getHeight(), kHeight);
    EXPECT_EQ(editor().opens, 1);
    // The strip's background (beside the bar's widgets), the panel below it.
    headless->paintAll();
    EXPECT_TRUE(colourNear(headless->pixel(450, 40), CColor(30, 30, 30), 2));
    EXPECT_FALSE(colourNear(headless->pixel(300, 300), CColor(30, 30, 30), 2));
}

// --- pointer

TEST_F(EditorView, PointerPositionIsInTheProductEditorsUnitsBelowTheStrip) {
    struct Case {
        double zoom;
        CPoint pixel;
        KVSPoint expected;
    };
    const Case cases[] = {
        {1.0, CPoint(100, 152), KVSPoint{100, 100}},       {1.0, CPoint(0, 52), KVSPoint{0, 0}},
        {1.0, CPoint(10, 20), KVSPoint{10, -32}},          {2.0, CPoint(200, 304), KVSPoint{100, 100}},
        {1.25, CPoint(632, 632), KVSPoint{506, 506 - 52}},
    };
    open();
    for (const Case& c : cases) {
        view->setZoom(c.zoom);
        headless->setMousePosition(c.pixel);
        tick();
        KVSPoint p;
        view->getMousePosition(&p);
        EXPECT_NEAR(p.x, c.expected.x, 1e-9) << c.zoom;
        EXPECT_NEAR(p.y, c.expected.y, 1e-9) << c.zoom;
    }
}

// --- zoom

TEST_F(EditorView, ZoomScalesTheFrameAndAsksTheHostForTheSizeInWholePixels) {
    struct Case {
        double factor;
        double shown;
        int width;
        int height;
    };
    const Case cases[] = {
        {1.25, 1.25, 686, 632}, {0.005, 1.0, 549, 506}, {0.5, 0.7, 384, 354},
        {9.0, 4.0, 2196, 2024}, {2.0, 2.0, 1098, 1012}, {0.7, 0.7, 384, 354},
    };
    open();
    for (const Case& c : cases) {
        host.resizeRequests.clear();
        view->setZoom(c.factor);
        EXPECT_DOUBLE_EQ(view->shownZoom, c.shown) << c.factor;
        // The height in whole pixels decides the scale, clamped like every zoom (at 70 % the
        // whole-pixel height would give a little less).
        EXPECT_DOUBLE_EQ(view->effectiveZoom, std::max(0.7, c.height / double(kHeight))) << c.factor;
        EXPECT_DOUBLE_EQ(view->getZoomFactor(), view->effectiveZoom);
        EXPECT_DOUBLE_EQ(frame()->getZoom(), view->effectiveZoom);
        EXPECT_DOUBLE_EQ(view->getPointerScale(), 1.0 / view->effectiveZoom);
        ASSERT_EQ(host.resizeRequests.size(), 1u) << c.factor;
        EXPECT_EQ(host.resizeRequests[0].getWidth(), c.width) << c.factor;
        EXPECT_EQ(host.resizeRequests[0].getHeight(), c.height) << c.factor;
        // The host answered at once: the window has the size, and the constraints hold it there.
        EXPECT_EQ(frame()->getViewSize(), CRect(0, 0, c.width, c.height));
        EXPECT_EQ(view->getMinimumSize().getWidth(), c.width);
        EXPECT_EQ(view->getMaximumSize().getHeight(), c.height);
        ViewRect size;
        view->getSize(&size);
        EXPECT_EQ(size.getHeight(), c.height);
    }
}

TEST_F(EditorView, TheWindowTakesAZoomedSizeOnlyFromTheHost) {
    open();
    host.resizeAnswer = HostPlugFrame::ResizeAnswer::kLater;
    view->setZoom(1.25);
    // Scaled already, but the window keeps its size until the host resizes the view.
    EXPECT_EQ(frame()->getViewSize(), CRect(0, 0, kWidth, kHeight));
    host.deliverResizes();
    EXPECT_EQ(frame()->getViewSize(), CRect(0, 0, 686, 632));

    host.resizeAnswer = HostPlugFrame::ResizeAnswer::kRefused;
    view->setZoom(2.0);
    EXPECT_EQ(frame()->getViewSize(), CRect(0, 0, 686, 632));
    EXPECT_EQ(host.resizeRequests.back().getWidth(), 1098);
}

TEST_F(EditorView, TheZoomedPanelIsDrawnAtTheNewScale) {
    open();
    headless->paintAll();
    const CColor knobCentre = headless->pixel(70, 102 + 52);
    view->setZoom(2.0);
    headless->paint();
    EXPECT_TRUE(colourNear(headless->pixel(140, 204 + 104), knobCentre, 24));
    EXPECT_TRUE(colourNear(headless->pixel(900, 80), CColor(30, 30, 30), 2));
}

TEST_F(EditorView, ZoomDoesNothingWhileClosed) {
    view->setZoom(2.0);
    EXPECT_DOUBLE_EQ(view->effectiveZoom, 1.0);
    EXPECT_TRUE(host.resizeRequests.empty());
}

// --- resize batch

TEST_F(EditorView, AResizeBatchAppliesOneResizeWithTheLastSize) {
    open();
    host.resizeRequests.clear();
    view->setResizeBatch(true);
    view->setViewRect(600, 400);
    view->setViewRect(500, 454);
    EXPECT_TRUE(host.resizeRequests.empty());
    view->setResizeBatch(false);
    ASSERT_EQ(host.resizeRequests.size(), 1u);
    EXPECT_EQ(host.resizeRequests[0].getWidth(), 500);
    EXPECT_EQ(host.resizeRequests[0].getHeight(), 454 + 52);
    EXPECT_EQ(view->getPluginArea()->getViewSize(), CRect(0, 52, 500, 506));

    // Nothing recorded, or a zero size: no resize.
    for (int w : {-1, 0}) {
        view->setResizeBatch(true);
        if (w == 0)
            view->setViewRect(0, 300);
        view->setResizeBatch(false);
    }
    EXPECT_EQ(host.resizeRequests.size(), 1u);
    // A negative size is recorded as its normalised rectangle.
    view->setResizeBatch(true);
    view->setViewRect(-549, -454);
    view->setResizeBatch(false);
    EXPECT_EQ(host.resizeRequests.back().getWidth(), 549);
}

// --- containers

TEST_F(EditorView, ContainersAreMadeOnlyWhileOpenAndOverlaysGoOnTheFrame) {
    EXPECT_EQ(view->createViewContainer(KVSRect{0, 0, 10, 10}), nullptr);
    EXPECT_EQ(view->createOverlay(KVSRect{0, 0, 10, 10}), nullptr);
    open();
    std::unique_ptr<KVSViewContainer> overlay(view->createOverlay(KVSRect{0, 52, 549, 506}));
    std::unique_ptr<KVSViewContainer> inner(view->createViewContainer(KVSRect{0, 0, 100, 100}));
    ASSERT_NE(overlay, nullptr);
    view->addViewContainer(overlay.get());
    view->addViewContainer(inner.get());
    CView* overlayView = Korvalis::toolkitContainerOf(overlay.get());
    EXPECT_TRUE(frame()->isChild(overlayView));
    EXPECT_FALSE(view->getPluginArea()->isChild(overlayView));
    EXPECT_TRUE(view->hasViewContainer(inner.get(), false));
    EXPECT_FALSE(view->hasViewContainer(overlay.get(), true));
    view->removeViewContainer(overlay.get());
    EXPECT_FALSE(frame()->isChild(overlayView));
    view->removeViewContainer(inner.get());
    EXPECT_FALSE(view->hasViewContainer(inner.get(), true));
}

TEST_F(EditorView, ClosingLeavesEveryContainerToItsOwnerAlone) {
    for (int round = 0; round < 3; ++round) {
        open();
        std::unique_ptr<KVSViewContainer> overlay(view->createOverlay(KVSRect{0, 52, 549, 506}));
        view->addViewContainer(overlay.get());
        view->parameterChanged(kParamShowAbout, 1.0); // the About box shown too
        auto panel = VSTGUI::shared(Korvalis::toolkitContainerOf(editor().panel.get()));
        auto about = VSTGUI::shared(Korvalis::toolkitContainerOf(editor().about.get()));
        auto shown = VSTGUI::shared(Korvalis::toolkitContainerOf(overlay.get()));
        close();
        // The product editor deleted its containers and the frame let go of everything it showed.
        EXPECT_EQ(panel->getNbReference(), 1);
        EXPECT_EQ(about->getNbReference(), 1);
        EXPECT_EQ(shown->getNbReference(), 2); // the test's and its wrapper's
        overlay.reset();
        EXPECT_EQ(shown->getNbReference(), 1);
    }
    EXPECT_EQ(editor().opens, 3);
}

TEST_F(EditorView, TheBackgroundImageAndColourBelongToThePlugInArea) {
    open();
    view->setBackgroundImage(12101);
    EXPECT_NE(view->getPluginArea()->getBackground(), nullptr);
    KVSBitmap* bitmap = view->createBitmap(12101, 0);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(view->createBitmap(12101, 1), nullptr);
    view->setBackground(bitmap);
    delete bitmap; // the area keeps its own reference
    headless->paintAll();
    EXPECT_EQ(frame()->getBackgroundColor(), CColor(30, 30, 30, 255));
}

// --- idle

TEST_F(EditorView, TheTimerIdlesEvery30msOnTheFramesLoop) {
    open();
    const std::size_t before = editor().idleButtons.size();
    headless->advanceTime(95);
    EXPECT_EQ(editor().idleButtons.size() - before, 3u);
}

TEST_F(EditorView, ATickGivesTheEditorThePlatformsButtonsThenKeepsTheHintsInStep) {
    open();
    // Pressed outside the frame: the editor hears it, the view does not count it.
    headless->setMouseButtons(kLButton | kShift);
    view->setHintsEnabled(false); // differs from the module's setting
    editor().log.clear();
    tick();
    ASSERT_GE(editor().log.size(), 2u);
    EXPECT_EQ(editor().log[0], "idle 18 0");
    EXPECT_EQ(editor().log[1], "param 73 1");
    EXPECT_EQ(view->getButtons(), kShift);
    int buttons = -1;
    view->getMouseButtons(&buttons);
    EXPECT_EQ(buttons, 0); // the pointer never entered

    // A press inside counts while it lasts.
    headless->mouseDown(CPoint(5, 300), kLButton);
    tick();
    EXPECT_TRUE(view->isMouseActive());
    EXPECT_EQ(view->getButtons(), kLButton);
    view->getMouseButtons(&buttons);
    EXPECT_EQ(buttons, kLButton);
}

TEST_F(EditorView, TooltipShowsAfter16RestingTicksAtThePointerAndHidesOnAMove) {
    open();
    const CPoint onKnob = pixelOf(TestProductEditor::kKnobRect);
    headless->mouseMove(onKnob);
    tick(); // the pointer arrived: the count starts at the next tick
    tick(15);
    EXPECT_FALSE(headless->isTooltipShown());
    EXPECT_EQ(view->getTooltipCount(), 15);
    tick();
    ASSERT_TRUE(headless->isTooltipShown());
    EXPECT_EQ(headless->getTooltipText(), TestProductEditor::kKnobTooltip);
    EXPECT_EQ(headless->getTooltipRect(), CRect(onKnob.x, onKnob.y, onKnob.x + 25, onKnob.y + 15));
    tick(5);
    EXPECT_EQ(view->getTooltipCount(), 16); // stopped while shown

    headless->mouseMove(CPoint(onKnob.x + 2, onKnob.y));
    tick();
    EXPECT_FALSE(headless->isTooltipShown());
    EXPECT_EQ(view->getTooltipCount(), 0);
}

TEST_F(EditorView, TheLeftButtonAloneHidesTheTooltipBothButtonsDoNot) {
    struct Case {
        CButtonState buttons;
        bool stays;
    };
    for (const Case& c : {Case{kLButton, false}, Case{kRButton, false}, Case{kLButton | kRButton, true},
                          Case{kMButton, true}}) {
        open();
        const CPoint onKnob = pixelOf(TestProductEditor::kKnobRect);
        headless->mouseMove(onKnob);
        tick(17);
        ASSERT_TRUE(headless->isTooltipShown());
        // Pressed inside the frame (tracked), the pointer where it was.
        CPoint where = onKnob;
        frame()->onMouseMoved(where, c.buttons);
        headless->setMouseButtons(c.buttons);
        tick();
        EXPECT_EQ(headless->isTooltipShown(), c.stays) << int(c.buttons);
        close();
    }
}

TEST_F(EditorView, HintsOffHideTheTooltipAtTheNextTick) {
    open();
    headless->mouseMove(pixelOf(TestProductEditor::kKnobRect));
    tick(17);
    ASSERT_TRUE(headless->isTooltipShown());
    gHintsEnabled = 0;
    view->setHintsEnabled(false);
    tick();
    EXPECT_FALSE(headless->isTooltipShown());
    tick(20);
    EXPECT_FALSE(headless->isTooltipShown());
}

TEST_F(EditorView, NothingChangingRepaintsNothingUntilTheFullRedrawEvery101Ticks) {
    open();
    headless->paintAll();
    for (int i = 0; i < Korvalis::KVSVSTGUIEditorWrapperV1::kRedrawCountdown; ++i) {
        view->idle();
        ASSERT_FALSE(headless->hasInvalid()) << "tick " << i + 1;
    }
    EXPECT_EQ(view->getRedrawCountdown(), 0);
    view->idle();
    ASSERT_EQ(headless->invalidRects().size(), 1u);
    EXPECT_EQ(headless->invalidRects()[0], CRect(0, 0, kWidth, kHeight));
    EXPECT_EQ(view->getRedrawCountdown(), Korvalis::KVSVSTGUIEditorWrapperV1::kRedrawCountdown);
}

TEST_F(EditorView, AChangedValueRepaintsOnlyWhatShowsIt) {
    struct Case {
        int id;
        KVSRect rect;
        bool barShowsIt; // a program value: the bar's name field marks the program as changed
    };
    for (const Case& c :
         {Case{37, TestProductEditor::kMeterRect, false}, Case{3, TestProductEditor::kKnobRect, true}}) {
        open();
        for (double zoom : {1.0, 1.25}) {
            view->setZoom(zoom);
            headless->paintAll();
            view->parameterChanged(c.id, 0.8);
            view->idle();
            const double z = view->effectiveZoom;
            CRect widget(c.rect.left * z, (c.rect.top + 52) * z, c.rect.right * z, (c.rect.bottom + 52) * z);
            widget.roundOut();
            const std::vector<CRect> invalid = headless->invalidRects();
            ASSERT_EQ(invalid.size(), c.barShowsIt ? 2u : 1u) << c.id << " at " << zoom;
            EXPECT_NE(std::find(invalid.begin(), invalid.end(), widget), invalid.end())
                << c.id << " at " << zoom;
            for (const CRect& r : invalid) {
                if (r != widget) {
                    EXPECT_LE(r.bottom, std::ceil(52 * z)) << "only the strip besides the widget";
                }
            }
        }
        close();
    }
}

// --- values, widget changes, notices

TEST_F(EditorView, EveryValueReachesTheProductEditorAndWidgetChangesToo) {
    open();
    view->parameterChanged(3, 0.25);
    EXPECT_DOUBLE_EQ(editor().knob->getValue(), 0.25);
    editor().log.clear();
    headless->wheel(pixelOf(TestProductEditor::kKnobRect), 1.f);
    ASSERT_FALSE(editor().log.empty());
    EXPECT_EQ(editor().log[0].rfind("control 3 ", 0), 0u) << editor().log[0];
}

TEST_F(EditorView, TheAboutNoticesReachTheProductEditorAndLeaveTheGuardClear) {
    open();
    headless->click(pixelOf(TestProductEditor::kTitleRect));
    // The view sends nothing itself: a host adapter turns the edit into the notice.
    EXPECT_FALSE(editor().aboutShown);
    view->parameterChanged(kParamShowAbout, 1.0);
    EXPECT_TRUE(editor().aboutShown);
    EXPECT_FALSE(view->noticeGuard);
    view->parameterChanged(kParamHideAbout, 1.0);
    EXPECT_FALSE(editor().aboutShown);
    EXPECT_FALSE(view->noticeGuard);
}

// --- file dialogs

TEST_F(EditorView, AChosenFileIsCopiedOnlyWhenExactlyOneFitsTheBarsBuffer) {
    struct Case {
        std::vector<std::string> chosen;
        bool answered; // the dialog returns a choice
        bool expected;
    };
    const std::string longest(KVSPresetBarEditor::kPathSize - 1, 'p');
    const std::string tooLong(KVSPresetBarEditor::kPathSize, 'p');
    const Case cases[] = {
        {{"/home/u/Presets/Warm.kvs"}, true, true},
        {{}, false, false},
        {{"/a.kvs", "/b.kvs"}, true, false},
        {{longest}, true, true},
        {{tooLong}, true, false},
    };
    open();
    for (const Case& c : cases) {
        FileSelectorRequest seen;
        headless->fileSelector = [&](const FileSelectorRequest& request, std::vector<std::string>& paths) {
            seen = request;
            paths = c.chosen;
            return c.answered;
        };
        char path[KVSPresetBarEditor::kPathSize];
        std::strcpy(path, "unchanged");
        const bool saved =
            view->chooseFileToSave("Save preset", "/home/u/Presets", "Warm.kvs", "KVS Preset", "kvs", path);
        EXPECT_EQ(saved, c.expected);
        EXPECT_EQ(std::string(path), c.expected ? c.chosen[0] : std::string("unchanged"));
        EXPECT_EQ(seen.mode, FileSelectorRequest::Mode::kSave);
        EXPECT_EQ(seen.title, "Save preset");
        EXPECT_EQ(seen.initialDirectory, "/home/u/Presets");
        EXPECT_EQ(seen.defaultSaveName, "Warm.kvs");
        ASSERT_EQ(seen.filters.size(), 1u);
        EXPECT_EQ(seen.filters[0].extension, "kvs");
        // The file the dialog itself answered (and so confirmed) may be replaced without asking.
        if (c.expected) {
            seen = FileSelectorRequest();
            EXPECT_TRUE(view->confirmReplaceFile(path));
            EXPECT_EQ(seen.title, "") << "nothing asked";
        }
    }
    char path[KVSPresetBarEditor::kPathSize] = "";
    headless->fileSelector = [](const FileSelectorRequest& request, std::vector<std::string>& paths) {
        paths = {request.mode == FileSelectorRequest::Mode::kOpen ? "/in.kvs" : "/wrong"};
        return true;
    };
    EXPECT_TRUE(view->chooseFileToOpen("Open", "/", "KVS Preset", "kvs", path));
    EXPECT_STREQ(path, "/in.kvs");
    EXPECT_FALSE(view->confirmReplaceFile(path)); // an open dialog confirms nothing
    close();
    EXPECT_FALSE(view->chooseFileToOpen("Open", "/", "KVS Preset", "kvs", path));
}

// Save through the view over a preset manager and a temporary user folder: "Hall" is chosen while
// "Hall.kvs" exists. The dialog confirmed only "Hall", so the user is asked about "Hall.kvs" itself
// (by the dialog program), and only a yes replaces it.
TEST_F(EditorView, SavingOverAFileTheDialogDidNotNameAsksTheUserForIt) {
    ostrel::test::PresetHome home;
    ostrel::test::FakeMasterController owner;
    owner.createProductObjects(false, true);
    const std::string hall = home.userFolder() + "/Hall.kvs";
    const std::vector<uint8_t> old = {1, 2, 3};
    ostrel::test::PresetHome::writeBytes(hall, old);
    view->setHostData(owner.manager);
    open();
    std::vector<FileSelectorRequest> asked;
    bool yes = false;
    headless->fileSelector = [&](const FileSelectorRequest& request, std::vector<std::string>& paths) {
        asked.push_back(request);
        if (request.mode == FileSelectorRequest::Mode::kSave)
            paths = {home.userFolder() + "/Hall"};
        else if (yes)
            paths = {request.defaultSaveName};
        return request.mode == FileSelectorRequest::Mode::kSave || yes;
    };
    view->KVSPresetBarEditor::controlChanged(kBarTagSave, 1.0);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].mode, FileSelectorRequest::Mode::kConfirmReplace);
    EXPECT_EQ(asked[1].title, "Save preset");
    EXPECT_EQ(asked[1].defaultSaveName, hall);
    EXPECT_EQ(ostrel::test::PresetHome::readBytes(hall), old) << "the user said no";

    yes = true;
    view->KVSPresetBarEditor::controlChanged(kBarTagSave, 1.0);
    EXPECT_EQ(asked.size(), 4u);
    EXPECT_EQ(ostrel::test::PresetHome::readBytes(hall).size(), 721u);

    // Without a dialog program nobody can say yes.
    ostrel::test::PresetHome::writeBytes(hall, old);
    headless->fileSelectorAvailable = false;
    EXPECT_FALSE(view->confirmReplaceFile(hall.c_str()));
    EXPECT_EQ(asked.size(), 4u);
    close();
    owner.destroyProductObjects();
}

TEST_F(EditorView, WithoutADialogProgramTheUserIsToldAndNoPathIsChosen) {
    open();
    bool asked = false;
    headless->fileSelector = [&](const FileSelectorRequest&, std::vector<std::string>&) {
        asked = true;
        return true;
    };
    headless->fileSelectorAvailable = false;
    const std::size_t shown = frame()->getNbViews();
    char path[KVSPresetBarEditor::kPathSize];
    std::strcpy(path, "unchanged");
    EXPECT_FALSE(view->chooseFileToSave("Save preset", "/home/u", "Warm.kvs", "KVS Preset", "kvs", path));
    EXPECT_FALSE(asked);
    EXPECT_STREQ(path, "unchanged");
    EXPECT_GT(frame()->getNbViews(), shown); // the message box over the editor
    close();
}

// --- messages

TEST_F(EditorView, AMessageShowsInFrontOfTheWindowUntilAClickClosesIt) {
    view->showMessage("Load preset", "written to standard error while the view is closed");
    open();
    headless->paintAll();
    const CColor panelPixel = headless->pixel(70, 154);
    const std::size_t shown = frame()->getNbViews();
    view->showMessage("Load preset", "Could not load the preset: its file is missing or damaged.");
    auto* message = dynamic_cast<Korvalis::KVSMessageView*>(frame()->getView(frame()->getNbViews() - 1));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getTitle(), "Load preset");
    headless->paint();
    // The window is dimmed around a box in its middle that holds the text.
    const CRect box = message->getBoxRect();
    EXPECT_NEAR((box.left + box.right) / 2, kWidth / 2.0, 1.0);
    EXPECT_FALSE(colourNear(headless->pixel(70, 154), panelPixel, 20));
    int ink = 0;
    for (int x = int(box.left) + 16; x < int(box.right) - 16; ++x)
        for (int y = int(box.top) + 40; y < int(box.top) + 56; ++y)
            ink += headless->pixel(x, y).red > 150;
    EXPECT_GT(ink, 40) << "the text's first line is drawn";
    headless->savePNG(artifactPath("editor-message.png").c_str());
    // A click anywhere closes it and reaches nothing below.
    editor().log.clear();
    headless->click(pixelOf(TestProductEditor::kTitleRect));
    EXPECT_EQ(frame()->getNbViews(), shown);
    EXPECT_TRUE(editor().log.empty());
}

// --- edit gestures and the parameter finder

// An edit controller with one automatable parameter (3) and one read-only parameter (37).
class TwoParameterController : public Vst::EditController {
public:
    TwoParameterController() {
        parameters.addParameter(STR16("Decay"), nullptr, 0, 0.5, Vst::ParameterInfo::kCanAutomate, 3);
        parameters.addParameter(STR16("Meter"), nullptr, 0, 0.0, Vst::ParameterInfo::kIsReadOnly, 37);
    }
};

// An editor view open headless on that controller, whose host records the edits; the view goes
// as the test says (closeView), at the latest with the stage.
struct GestureStage {
    GestureStage() {
        controller->initialize(nullptr);
        controller->setComponentHandler(&handler);
        view = new KVSVSTGUIEditorWrapperV4_PresetBar(controller, makeTestProductEditor);
        EXPECT_EQ(view->attached(nullptr, kPlatformTypeHeadless), kResultOk);
    }
    ~GestureStage() {
        closeView(true);
        controller->setComponentHandler(nullptr);
        controller->terminate();
        controller->release();
    }
    // A toolkit control of the tag on the view's frame, reporting to the view.
    CControl* control(int tag) {
        auto* c = new CControl(CRect(0, 0, 5, 5), view, tag);
        view->getFrame()->addView(c);
        return c;
    }
    // Released, after the host removed it when removedFirst.
    void closeView(bool removedFirst) {
        if (!view)
            return;
        if (removedFirst)
            view->removed();
        view->release();
        view = nullptr;
    }

    TwoParameterController* controller = new TwoParameterController();
    vst::RecordingComponentHandler handler;
    KVSVSTGUIEditorWrapperV4_PresetBar* view = nullptr;
};

TEST(EditorViewGestures, ReachTheControllerOnlyForParametersTheHostMayRecord) {
    GestureStage stage;
    for (int tag : {3, 37, 109, 999}) {
        CControl* control = stage.control(tag);
        control->beginEdit();
        control->endEdit();
    }
    using vst::HandlerEvent;
    EXPECT_EQ(stage.handler.events(), (std::vector<HandlerEvent>{{HandlerEvent::kBeginEdit, 3, 0.0, 0},
                                                                 {HandlerEvent::kEndEdit, 3, 0.0, 0}}));
}

TEST(EditorViewGestures, EachBeginsAndEndsOnceAndTheViewClosingEndsTheOneStillOpen) {
    struct Case {
        const char* how;
        bool removedFirst; // the host removes the view before releasing it
    };
    for (const Case c : {Case{"removed", true}, Case{"released without being removed", false}}) {
        SCOPED_TRACE(c.how);
        GestureStage stage;
        CControl* control = stage.control(3);
        // A gesture told twice is still one; its end, told twice, ends it once.
        control->beginEdit();
        control->beginEdit();
        control->endEdit();
        control->endEdit();
        // A drag still open when the view goes.
        control->beginEdit();
        stage.closeView(c.removedFirst);
        using vst::HandlerEvent;
        EXPECT_EQ(stage.handler.events(), (std::vector<HandlerEvent>{{HandlerEvent::kBeginEdit, 3, 0.0, 0},
                                                                     {HandlerEvent::kEndEdit, 3, 0.0, 0},
                                                                     {HandlerEvent::kBeginEdit, 3, 0.0, 0},
                                                                     {HandlerEvent::kEndEdit, 3, 0.0, 0}}));
    }
}

TEST_F(EditorView, OffersAParameterFinderThatFindsNothing) {
    Vst::IParameterFinder* finder = nullptr;
    ASSERT_EQ(view->queryInterface(Vst::IParameterFinder::iid, reinterpret_cast<void**>(&finder)), kResultOk);
    ASSERT_NE(finder, nullptr);
    Vst::ParamID tag = 12345;
    EXPECT_EQ(finder->findParameter(100, 100, tag), kResultFalse);
    EXPECT_EQ(tag, 12345u);
    finder->release();
    IPlugView* plugView = nullptr;
    ASSERT_EQ(view->queryInterface(IPlugView::iid, reinterpret_cast<void**>(&plugView)), kResultOk);
    plugView->release();
}

TEST_F(EditorView, OpensAnAddressThroughThePlatformCutTo511BytesWithoutSplittingACharacter) {
    std::vector<std::string> opened;
    ostrel::platform::setOpenHook([&](const std::string& target) {
        opened.push_back(target);
        return ostrel::platform::OpenResult::opened;
    });
    KVSMasterGraphicalEngine* engine = view;
    engine->openAddress("https://example.org/designer");
    std::string longTarget = "https://example.org/" + std::string(489, 'a') + "\xC3\xA9" + "tail";
    ASSERT_EQ(longTarget.size(), 515u); // the two-byte character sits at 509..510
    engine->openAddress(longTarget.c_str());
    std::string cutInside = "https://example.org/" + std::string(490, 'a') + "\xC3\xA9" + "tail";
    engine->openAddress(cutInside.c_str()); // the character would straddle the cut at 511
    engine->openAddress("");
    engine->openAddress(nullptr);
    ostrel::platform::setOpenHook({});
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], "https://example.org/designer");
    EXPECT_EQ(opened[1], longTarget.substr(0, 511));
    EXPECT_EQ(opened[2], cutInside.substr(0, 510));
}

} // namespace
} // namespace ostrel::test
