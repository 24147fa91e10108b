#pragma once
// A reference-counted engine resource. Fonts count (a new font holds one reference, owned by its
// creator); bitmaps ignore the count and belong to whoever created them.

class KVSResource {
public:
    virtual ~KVSResource() {}
    virtual void remember() = 0;
    virtual void forget() = 0;
};
