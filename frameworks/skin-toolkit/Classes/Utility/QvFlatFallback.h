#pragma once
// What a control draws where one of its images is missing, so that a
// control without the image set is never blank. The class that loads an
// image names its role; each role has one flat drawing (the table in
// QvFlatFallback.cpp). Main thread.

#include <QRectF>

class QPainter;

enum class QvImageRole {
    Decoration,      // nothing is drawn in its place
    Panel,           // a bezel: flat dark panel with a grey outline
    PressedPanel,    // a pressed or selected bezel: the panel with a green outline
    DisabledOverlay, // a disabled shade: black at alpha 0.6
    WindowShade,     // an overlay's or balloon's backdrop: black at alpha 0.6
    WindowPanel,     // a top-level window's backdrop: the skin's dark fill
    FieldBackground, // a text field's box: (30, 30, 30) with a grey 150 outline
    FieldError,      // a text field's box in error: the box with a red outline
    FocusRing,       // a text field's focus ring: a white 1-point outline
    CheckBox,        // an unchecked box: an outlined grey square
    CheckedCheckBox, // a checked box: the square filled green
    RadioDot,        // an unselected radio button: an outlined grey circle
    SelectedRadioDot,        // a selected radio button: the circle with a green dot
    DisabledRadioDot,        // a disabled radio button: a faint circle
    SelectedDisabledRadioDot, // a disabled selected radio button: the faint circle with a dim dot
    RecordSymbol,    // a red dot
    StopSymbol,      // a white square
    InfoBox,         // a light panel with a grey outline (dark text reads on it)
    HighlightedInfoBox, // the same filled green
    Thumbnail,       // a dark panel with a grey outline (light text reads on it)
    HighlightedThumbnail, // the same filled dark green
    ConnectedMark,   // a green square
    Chevron,         // a pop-up arrow: a grey chevron pointing down
    RightChevron,    // a submenu arrow: a grey chevron pointing right
    Tick,            // a check mark: a drawn grey tick
    BlackWithWhiteBorder, // a black panel with a white 1-point outline
    BusyArc,         // a spinner without frames: a grey arc (callers turn it)
    Icon,            // a pop-up row's or face's icon: a grey outlined square
    SliderBar,       // a slider's bar: a dark groove with a grey outline
    SliderKnob,      // a slider's knob: a light rounded knob with a grey outline
    PressedSliderKnob, // the knob being dragged: the knob with a green outline
    TickMark,        // a tick mark: grey
    RaisedKnob,      // a knob above a bar (room for its labels above it): the knob in the bottom of the rectangle
    ActiveRaisedKnob, // the same filled green
    FaintRaisedKnob, // the same at a third of the alpha
    HangingKnob,     // a knob below a bar (labels below it): the knob in the top of the rectangle
    ActiveHangingKnob, // the same filled green
    FaintHangingKnob, // the same at a third of the alpha
    SliderDial,      // a dial: a dark disc with a grey ring
    SliderArrow,     // an arrow knob: a white triangle pointing right, at the bar
    Outline,         // table icons, dividers and rings: a grey 1-point outline
    ListSelection,   // a selected list row's pattern: filled (0, 100, 0)
};

class QvFlatFallback
{
public:
    static void draw(QPainter &painter, QvImageRole role, const QRectF &rect);
};
