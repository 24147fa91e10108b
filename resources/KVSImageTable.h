#pragma once
// The editor's images, compiled into the module: every image is a complete PNG file, stored at
// twice the editor's resolution. Nothing is read from disk.

// The PNG bytes of an image id of the table and their count in *size; for any other id, null and
// a size of 0. size may be null when only the bytes are wanted.
const unsigned char* getEmbeddedImage(int imageId, unsigned* size);
