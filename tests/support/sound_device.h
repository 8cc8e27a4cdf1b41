// Test support: a process without a sound device, for tests of the silent sound output.
#pragma once

// Before OpenAL's first call in this process, points its configuration at a wave writer aimed into
// a folder that does not exist, so no device can open and the sound layer runs silent while it still
// loads samples. True once that is in place; later calls do nothing more.
bool disableSoundDevice();
