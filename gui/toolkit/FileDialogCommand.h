#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// The argument vector that runs a file dialog program (zenity or kdialog) for a request. Every value
// is one argument of its own: nothing passes through a shell.
#include "gui/toolkit/IPlatformFrame.h"

#include <string>
#include <vector>

namespace VSTGUI::FileDialogCommand {

// The first dialog program found on PATH ("" when there is none).
std::string findProgram();
// Empty when the program is not one we know.
std::vector<std::string> build(const std::string& program, const FileSelectorRequest& request);
// The chosen path from the program's output (its first line), "" when there is none.
std::string parseOutput(const std::string& output);
// What the program's end (waitpid's status and its output) answers to the request: the chosen path,
// or for the replace question the file asked about when the answer is to replace it; "" for a
// cancel, an error or a program that did not exit by itself.
std::string answer(const std::string& program, const FileSelectorRequest& request, int waitStatus,
                   const std::string& output);

} // namespace VSTGUI::FileDialogCommand
