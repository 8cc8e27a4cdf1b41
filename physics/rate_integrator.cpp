// RateIntegrator: fixed-step Euler integration over the frame time.
#include "physics/rate_integrator.h"

#include "app/main_loop.h"

void RateIntegrator::advance() {
    if (!(frameTime > 0)) return;
    // The overshoot of the previous frame's last step is paid back first, so over many frames the
    // integrator takes one step per 0.03 s of real time whatever the frame rate.
    float remaining = carriedTime + static_cast<float>(frameTime);
    const float step = rate * integrationStep;
    while (remaining > 0) {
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
