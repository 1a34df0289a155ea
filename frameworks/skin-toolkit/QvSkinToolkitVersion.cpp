#include "frameworks/skin-toolkit/QvSkinToolkitVersion.h"

extern "C" {
const double QvSkinToolkitVersionNumber = 1.0;
// Ends in a line feed; the literal adds the terminating zero.
const unsigned char QvSkinToolkitVersionString[] = "@(#)PROGRAM:QvSkinToolkit  PROJECT:QvSkinToolkit-1.00.588\n";
}
