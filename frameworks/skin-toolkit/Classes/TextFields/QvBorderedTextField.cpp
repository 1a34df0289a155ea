#include "frameworks/skin-toolkit/Classes/TextFields/QvBorderedTextField.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvBorderedTextField)

namespace {

constexpr int kGrowth = 10;

} // namespace

void QvBorderedTextField::initWithCoder(const QVariantMap &values)
{
    QvPlainTextField::initWithCoder(values);
    QRect frame = geometry();
    frame.setSize(frame.size() + QSize(kGrowth, kGrowth));
    setGeometry(frame);
}
