#pragma once
// Test harness of the GUI engine: fakes of everything behind the engine interfaces, so widgets,
// the product editor and the preset bar are tested headless, through the interfaces only.
//
//   FakeEngine            KVSMasterGraphicalEngine: containers, overlays, bitmaps, knob mode,
//                         parameter edits, resize batches; a frame that close destroys
//   FakeViewContainer     KVSViewContainer: makes views by kind (generic 1..9/13, label 10,
//                         text edit 11, option menu 12), hit tests, add/remove/re-add
//   FakeControlView,      the views; record what widgets ask of them; own their widget
//   FakeTextEditView,
//   FakeOptionMenuView
//   FakeControlListener   the editor view's side of widget edits: begin / change / end, in order
//   FakeMouse             pointer delivery with capture only on kMouseHandled, enter/exit, wheel
//   RecordingDrawContext  KVSDrawContext recording every call with the drawing state
//   FakeOffscreenContext  KVSOffscreenContext, counted
//   FakeBitmap            KVSBitmap of any size or of an embedded image's size; pixel cursors
//   FakeImageBitmaps      scope: createImageBitmap / KVSBitmapAutoReleaseHandler make FakeBitmaps
//   FakeFont              KVSFont, counted, with a live count
//   FakeModuleFonts       scope: the font factory and the module-wide fonts (gFontArial12 ...)
//
// Widgets need the module fonts (text fields take gFontArial12 at construction): give a test
// a FakeModuleFonts for its whole life (e.g. a fixture member declared first). A FakeMouse keeps
// pointers to views: make a new one after views were destroyed (frame closed, container gone).
#include "FakeBitmap.h"
#include "FakeControlListener.h"
#include "FakeEngine.h"
#include "FakeFont.h"
#include "FakeMouse.h"
#include "FakeToolkit.h"
#include "FakeViewContainer.h"
#include "FakeViews.h"
#include "RecordingDrawContext.h"
