// Frame time: the seconds the current frame stands for, read by everything that moves or counts down.
#pragma once

// Seconds between the previous frame and this one; 0 on the first frame and on the first frame
// after a pause that the loop itself made (Escape held, window minimised). Never clamped.
extern double frameTime;
