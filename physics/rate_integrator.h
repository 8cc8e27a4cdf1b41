// RateIntegrator: integrates a rate over frame time in fixed 0.03 s steps.
#pragma once

// The fixed step; a float, so 0.029999999329447746.
constexpr float integrationStep = 0.03f;
// Ten hours of steps: more than any real frame takes.
constexpr int maxStepsPerFrame = 1200000;

struct RateIntegrator {
    float rate = 0;
    float value = 0;
    // Time left over from the last frame: zero or below, the overshoot of its last step.
    float carriedTime = 0;

    float setRate(float r) {
        rate = r;
        return r;
    }
    void setBoth(float r, float v) {
        rate = r;
        value = v;
    }
    void setValue(float v) { value = v; }
    float getValue() const { return value; }

    // Adds rate * 0.03 once per step over this frame's time plus the carried overshoot.
    void advance();
    // A four-stage weighted update with a constant rate; ignores the frame time.
    void advanceWeighted();
};
