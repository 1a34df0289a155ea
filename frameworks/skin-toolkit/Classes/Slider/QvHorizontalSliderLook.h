#pragma once
// What one horizontal single-value slider cell class looks like: its bar
// images and how the bar is drawn, where the bar and the knob sit, its knob
// images, whether the knob shows its value while dragged and whether ticks
// and labels are drawn. Made once per class, at its first use. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvSliderImage.h"

struct QvHorizontalSliderLook
{
    enum class BarDrawing {
        Stretched, // one image for all three parts
        StartOnly, // enabled: the image once at its own width; disabled: stretched
        Scaled,    // one image scaled into the bar rectangle
    };

    QvSliderImage bar;
    QvSliderImage disabledBar;
    QvSliderImage knob;
    QvSliderImage pressedKnob; // while highlighted, where set
    QvSliderImage tick;
    BarDrawing barDrawing = BarDrawing::Stretched;
    qreal barYShift = 0;
    qreal knobYOffset = 0;
    bool knobText = true;
    bool ticksAndLabels = true;

    // What a class names: its images' files and its placement.
    struct Recipe
    {
        const char *bar;         // resource names of type "png"
        const char *disabledBar;
        const char *knob;        // image file names
        const char *pressedKnob; // null: none
        BarDrawing barDrawing;
        qreal barYShift;
        qreal knobYOffset;
        bool knobText;
        bool ticksAndLabels;
    };
    // Loads the images the recipe names (with "tickmark.png"); a class keeps the
    // result for the life of the process.
    [[nodiscard]] static QvHorizontalSliderLook make(const Recipe &recipe);

    // Sizes of the images where their files are missing.
    static constexpr QSizeF kBarSize {20, 6};
    static constexpr QSizeF kStripSize {10000, 6}; // a colour strip spans its bar
    static constexpr QSizeF kKnobSize {14, 20};
    static constexpr QSizeF kTickSize {2, 6};
};
