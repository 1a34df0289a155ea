#pragma once
// The link delegate of a label that holds links only: a click on a link
// opens it; a click beside the links does nothing. Main thread.
#include "frameworks/skin-toolkit/Classes/TextFields/TextFieldWithLinkDelegate.h"

namespace qv::updater {

class QvLinkOpener final : public TextFieldWithLinkDelegate
{
public:
    void didClickTextFieldWithLink(const std::optional<QString> &link) override;
};

} // namespace qv::updater
