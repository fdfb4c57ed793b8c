#pragma once

class CCategory;
class CNode;
class IUserInteraction;

// Whether a window shows the node or anything below it (element lists,
// elements, a G-symbol's single symbols): such a node must stay in memory.
bool IsShownInView(const CNode& node);

// After a where-used search the pictures it loaded go back to disk.
enum class PictureRelease {
    saveModified,    // save modified pictures, then unload every one no window shows
    keepModified,    // unload only the unmodified pictures no window shows
};
// A picture whose save fails is reported (62042 with its file name) and
// stays loaded and modified, so that its changes are not lost.
void ReleaseUnshownPictures(CCategory& pictures, PictureRelease mode, IUserInteraction& ui);
