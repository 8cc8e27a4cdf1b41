// RateIntegrator: fixed-step Euler integration over the frame time.
#include "physics/rate_integrator.h"

#include "common/frame_time.h"

void RateIntegrator::advance() {
    if (!(frameTime > 0)) return;
    // The overshoot of the previous frame's last step is paid back first, so over many frames the
    // integrator takes one step per 0.03 s of real time whatever the frame rate.
    float remaining = carriedTime + static_cast<float>(frameTime);
    const float step = rate * integrationStep;
    // Beyond about six days a float no longer shrinks by 0.03, so the loop is bounded; a frame that
    // long (a stopped debugger) takes its steps up to the bound and carries nothing on.
    for (int steps = 0; remaining > 0; ++steps) {
        if (steps == maxStepsPerFrame) {
            remaining = 0;
            break;
        }
        value += step;
        remaining -= integrationStep;
    }
    carriedTime = remaining;
}

void RateIntegrator::advanceWeighted() {
    const float a = rate;
    const float k1 = 0.2f * a;
    const float k2 = 0.3f * (a + 0.5f * k1);
    const float k3 = 0.3f * (a + 0.5f * k2);
    const float k4 = 0.4f * (a + k3);
    value += (k1 + 2 * k2 + 2 * k3 + k4) * 0.16666667f;
}
