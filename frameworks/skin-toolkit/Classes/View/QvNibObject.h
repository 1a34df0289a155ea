#pragma once
// What every toolkit class that a nib can create has: initWithCoder() takes
// the values a nib holds for the object (QvNibKeys), awakeFromNib() runs
// once the object is complete. QvSkinToolkit creates them by class name.
// Main thread.

#include <QVariantMap>

class QvNibObject
{
public:
    virtual ~QvNibObject() = default;
    virtual void initWithCoder(const QVariantMap &values) { (void)values; }
    virtual void awakeFromNib() {}
};
