#pragma once
// The line of the About box that names the host technology of the build: the VST 3 and VST 2.4
// plug-ins credit the VST technology, the AAX plug-in the AAX one. The AAX plug-in links the
// target ostrel_gui_editor_aax instead of ostrel_gui_editor (see gui/editor/CMakeLists.txt).

const char* getHostCreditText();
