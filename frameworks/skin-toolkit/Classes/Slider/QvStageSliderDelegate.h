#pragma once
// The methods the sensitivity-stage sliders report the user's edits with;
// each slider's own protocol derives from this one. All are optional.
// Delegates are not owned. Main thread (from mouse tracking and drawing).

#include "frameworks/skin-toolkit/Classes/Utility/QvDelegate.h"

#include <QVariant>

#include <cstdint>

class QvStageSliderDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;

    // A drag of a stage knob ended at a new value.
    virtual void xDPIStageValueMovedAtIndex(std::uint64_t index, double newValue) { (void)index, (void)newValue; }
    virtual void yDPIStageValueMovedAtIndex(std::uint64_t index, double newValue) { (void)index, (void)newValue; }
    // A drag of a single-sensitivity knob ended at a new value (and, for the
    // stages sliders, each redraw of that knob while it is dragged).
    virtual void xDPIValueChange(double value) { (void)value; }
    virtual void yDPIValueChange(double value) { (void)value; }
    // Each redraw of a single-sensitivity knob while it is dragged (the new
    // multiple-handle slider).
    virtual void xDPIValueTracked(double value) { (void)value; }
    virtual void yDPIValueTracked(double value) { (void)value; }
    // Sent only when a caller asks the slider to.
    virtual void addedXSensitivityStage(const QVariant &object) { (void)object; }
    virtual void removedXSensitivityStage(const QVariant &object) { (void)object; }
};
