#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// The X11 frame's file dialog: a dialog program (FileDialogCommand) run as a child process
// (process/ChildProcess), whose output names the chosen file. Modal: it waits for the program, keeping the frame's window
// painted meanwhile.
#include "gui/toolkit/IPlatformFrame.h"

#include <string>
#include <vector>

namespace VSTGUI {

class X11PlatformFrame;

class X11FileDialog {
public:
    // True with the chosen path; false when cancelled, failed or no dialog program is installed.
    static bool run(X11PlatformFrame& frame, const FileSelectorRequest& request,
                    std::vector<std::string>& paths);
};

} // namespace VSTGUI
