#pragma once
// The library's version symbols, exported with C names so that a loader can
// find them with dlsym.

extern "C" {
extern const double QvSkinToolkitVersionNumber;
extern const unsigned char QvSkinToolkitVersionString[];
}
