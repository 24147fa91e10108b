/*
 * Wraps the platform's modal file dialog: create refuses a frame without a platform frame, the
 * constructor maps the style to a request mode, and runModal passes the request to the platform
 * and keeps the paths it returns. The selector holds a reference to its frame from construction to
 * destruction.
 */
#include "gui/toolkit/CNewFileSelector.h"

#include "gui/toolkit/CFrame.h"

namespace VSTGUI {

CNewFileSelector* CNewFileSelector::create(CFrame* parent, Style style) {
    if (!parent || !parent->getPlatformFrame())
        return nullptr;
    return new CNewFileSelector(parent, style);
}

CNewFileSelector::CNewFileSelector(CFrame* f, Style style) : frame(f) {
    frame->remember();
    switch (style) {
        case kSelectFile: request.mode = FileSelectorRequest::Mode::kOpen; break;
        case kSelectSaveFile: request.mode = FileSelectorRequest::Mode::kSave; break;
        case kConfirmReplaceFile: request.mode = FileSelectorRequest::Mode::kConfirmReplace; break;
    }
}

CNewFileSelector::~CNewFileSelector() {
    frame->forget();
}

bool CNewFileSelector::isAvailable() const {
    const IPlatformFrame* platform = frame->getPlatformFrame();
    return platform && platform->canRunFileSelector();
}

bool CNewFileSelector::runModal() {
    // Earlier results are cleared first, so a failed run leaves nothing selected.
    selected.clear();
    IPlatformFrame* platform = frame->getPlatformFrame();
    if (!platform)
        return false;
    std::vector<std::string> paths;
    if (!platform->runFileSelector(request, paths))
        return false;
    // Empty paths are dropped, so an answer made only of empty strings counts as no choice.
    for (auto& p : paths)
        if (!p.empty())
            selected.push_back(std::move(p));
    return !selected.empty();
}

const char* CNewFileSelector::getSelectedFile(std::uint32_t index) const {
    return index < selected.size() ? selected[index].c_str() : nullptr;
}

} // namespace VSTGUI
