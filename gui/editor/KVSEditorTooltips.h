#pragma once
// The tooltip texts of the product editor's widgets, by tag.

// For a parameter widget its name, ":", a line break, the sentence and a line break; for the
// other tags the sentence alone; "..." for a tag without a sentence. The text is in one
// module-wide buffer that the next call overwrites: callers copy it at once (user-interface
// thread only).
const char* getTooltipText(int tag);
