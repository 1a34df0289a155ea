#pragma once
// The delegate of QvTextFieldWithLink. Every click on the label reaches it:
// with the link's value, or with none when the click missed every link.
// The method is required. Not owned by the label. Main thread.

#include <QString>

#include <optional>

class TextFieldWithLinkDelegate
{
public:
    virtual ~TextFieldWithLinkDelegate() = default;
    virtual void didClickTextFieldWithLink(const std::optional<QString> &link) = 0;
};
