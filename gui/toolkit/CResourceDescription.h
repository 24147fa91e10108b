#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// Names the resource a bitmap shows: an integer id (the editor's embedded images) or nothing.
#include <cstdint>

namespace VSTGUI {

struct CResourceDescription {
    enum Type {
        kUnknownType = 0,
        kIntegerType = 1
    };
    Type type = kUnknownType;
    std::int32_t id = 0;

    CResourceDescription() = default;
    explicit CResourceDescription(std::int32_t resourceId) : type(kIntegerType), id(resourceId) {}
};

} // namespace VSTGUI
