#include "gui/toolkit/FileDialogCommand.h"

#include "process/ChildProcess.h"

#include <sys/wait.h>

namespace VSTGUI::FileDialogCommand {

std::string findProgram() {
    for (const char* name : {"zenity", "kdialog"})
        if (std::string found = ostrel::process::findOnPath(name); !found.empty())
            return found;
    return "";
}

namespace {

const char kReplaceLabel[] = "Replace";

// kdialog offers no question whose default button is Cancel. Its three-button question exits 0 for
// the first button, which Return presses, and 2 for Cancel, Escape and a closed window; only the
// second button, which takes a click (or the focus moved to it), exits 1: that one is Replace.
// kdialog also exits 1 when it refuses its arguments, so the answer counts only from a question
// that was on screen, which --print-winid makes it say on stdout.
const char kKeepLabel[] = "Keep";
const char kCancelLabel[] = "Cancel";
constexpr int kKdialogSecondButton = 1;
const char kKdialogShown[] = "winId:";

std::string baseName(const std::string& program) {
    return program.substr(program.rfind('/') + 1);
}

bool kdialogShowedQuestion(const std::string& output) {
    return output.rfind(kKdialogShown, 0) == 0 ||
           output.find(std::string("\n") + kKdialogShown) != std::string::npos;
}

// The dialog's title, and the window it stays in front of, in each program's words.
void addZenityWindow(std::vector<std::string>& argv, const FileSelectorRequest& r) {
    if (r.parentWindow != 0)
        argv.push_back("--attach=" + std::to_string(r.parentWindow));
    if (!r.title.empty())
        argv.push_back("--title=" + r.title);
}

void addKdialogWindow(std::vector<std::string>& argv, const FileSelectorRequest& r) {
    if (!r.title.empty()) {
        argv.push_back("--title");
        argv.push_back(r.title);
    }
    if (r.parentWindow != 0) {
        argv.push_back("--attach");
        argv.push_back(std::to_string(r.parentWindow));
    }
}

// The question before an existing file is replaced; the dialog's answer is its exit status.
std::vector<std::string> buildReplaceQuestion(const std::string& program, const std::string& base,
                                              const FileSelectorRequest& r) {
    const std::string text = "The file \"" + r.defaultSaveName + "\" exists already. Replace it?";
    std::vector<std::string> argv{program};
    if (base == "zenity") {
        // Plain text (a path may hold markup characters). Cancel is the default: Return, Escape and a
        // closed window exit 1, only Replace exits 0.
        argv.insert(argv.end(), {"--question", "--no-markup", "--default-cancel"});
        addZenityWindow(argv, r);
        argv.push_back("--text=" + text);
        argv.push_back(std::string("--ok-label=") + kReplaceLabel);
        argv.push_back(std::string("--cancel-label=") + kCancelLabel);
    } else if (base == "kdialog") {
        argv.insert(argv.end(), {"--warningyesnocancel", text, "--yes-label", kKeepLabel, "--no-label",
                                 kReplaceLabel, "--cancel-label", kCancelLabel, "--print-winid"});
        addKdialogWindow(argv, r);
    } else {
        return {};
    }
    return argv;
}

} // namespace

std::vector<std::string> build(const std::string& program, const FileSelectorRequest& r) {
    const bool save = r.mode == FileSelectorRequest::Mode::kSave;
    const std::string base = baseName(program);
    if (r.mode == FileSelectorRequest::Mode::kConfirmReplace)
        return buildReplaceQuestion(program, base, r);
    // A start path that the program could read as an option is left out.
    std::string start;
    if (!r.initialDirectory.empty() && r.initialDirectory[0] == '/') {
        start = r.initialDirectory;
        if (start.back() != '/')
            start += '/';
    }
    if (save && !r.defaultSaveName.empty() && r.defaultSaveName.find('/') == std::string::npos)
        start = (start.empty() ? std::string("./") : start) + r.defaultSaveName;

    std::vector<std::string> argv{program};
    if (base == "zenity") {
        argv.push_back("--file-selection");
        if (save)
            argv.push_back("--save");
        if (save)
            argv.push_back("--confirm-overwrite");
        addZenityWindow(argv, r);
        if (!start.empty())
            argv.push_back("--filename=" + start);
        for (const auto& f : r.filters)
            if (!f.extension.empty())
                argv.push_back("--file-filter=" + f.description + " | *." + f.extension);
    } else if (base == "kdialog") {
        argv.push_back(save ? "--getsavefilename" : "--getopenfilename");
        argv.push_back(start.empty() ? std::string("./") : start);
        std::string filter;
        for (const auto& f : r.filters) {
            if (f.extension.empty())
                continue;
            if (!filter.empty())
                filter += "\n";
            filter += "*." + f.extension + "|" + f.description;
        }
        if (!filter.empty())
            argv.push_back(filter);
        addKdialogWindow(argv, r);
    } else {
        return {};
    }
    return argv;
}

std::string parseOutput(const std::string& output) {
    std::string line = output.substr(0, output.find('\n'));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

std::string answer(const std::string& program, const FileSelectorRequest& request, int waitStatus,
                   const std::string& output) {
    if (!WIFEXITED(waitStatus))
        return "";
    const int status = WEXITSTATUS(waitStatus);
    if (request.mode != FileSelectorRequest::Mode::kConfirmReplace)
        return status == 0 ? parseOutput(output) : "";
    // The question answers by its exit status: replace names the file it asked about.
    const std::string base = baseName(program);
    bool replace = false;
    if (base == "zenity")
        replace = status == 0;
    else if (base == "kdialog")
        replace = status == kKdialogSecondButton && kdialogShowedQuestion(output);
    return replace ? request.defaultSaveName : "";
}

} // namespace VSTGUI::FileDialogCommand
