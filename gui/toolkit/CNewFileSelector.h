#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// A modal file dialog for one file to open or to save, run by the frame's platform (on X11 a
// separate dialog program, started with an argument vector; none found means no dialog).
#include "gui/toolkit/CBaseObject.h"
#include "gui/toolkit/IPlatformFrame.h"

#include <string>
#include <vector>

namespace VSTGUI {

class CFrame;

struct CFileExtension {
    std::string description;
    std::string extension; // without the dot
    CFileExtension(std::string d, std::string e) : description(std::move(d)), extension(std::move(e)) {}
};

class CNewFileSelector : public CBaseObject {
public:
    enum Style {
        kSelectFile,
        kSelectSaveFile,
        // Asks whether the existing file named by setDefaultSaveName (a whole path) may be
        // replaced; runModal is true, with that path selected, only when the user says yes.
        kConfirmReplaceFile
    };

    // A selector with one reference, owned by the caller; null without an open frame.
    static CNewFileSelector* create(CFrame* parent, Style style = kSelectFile);

    void setTitle(const std::string& title) { request.title = title; }
    void setInitialDirectory(const std::string& path) { request.initialDirectory = path; }
    void setDefaultSaveName(const std::string& name) { request.defaultSaveName = name; }
    void addFileExtension(const CFileExtension& ext) {
        request.filters.push_back({ext.description, ext.extension});
    }

    // False when the platform cannot show any file dialog (runModal would only answer false).
    bool isAvailable() const;
    // Shows the dialog and waits; true when the user chose a file.
    bool runModal();
    std::uint32_t getNumSelectedFiles() const { return static_cast<std::uint32_t>(selected.size()); }
    // The path of a chosen file (UTF-8), null when there is no such file.
    const char* getSelectedFile(std::uint32_t index) const;
    const FileSelectorRequest& getRequest() const { return request; }

private:
    CNewFileSelector(CFrame* frame, Style style);
    ~CNewFileSelector() override;

    CFrame* frame;
    FileSelectorRequest request;
    std::vector<std::string> selected;
};

} // namespace VSTGUI
