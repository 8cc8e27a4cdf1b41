// Sound: samples played on numbered channels over OpenAL, or silently when there is no device.
#include "platform/sound.h"

#include "common/data_files.h"
#include "common/diagnostic_log.h"
#include "common/regular_file.h"
#include "platform/clock.h"
#include "platform/sound_decode_queue.h"
#include "platform/sound_decoder.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#ifndef ALC_CONNECTED
#define ALC_CONNECTED 0x313
#endif

struct FSOUND_SAMPLE {
    ALuint buffer = 0;  // 0 for an empty sample and whenever the output is silent
    int frames = 0;     // 0 for an empty sample
    int rate = 0;
    int channels = 0;
    unsigned int mode = sampleLoadMode;
    // The file's decode, from the load until the sample's sound is first needed; null after.
    std::unique_ptr<DecodeJob> decode;
};

double (*soundClock)() = clockMilliseconds;

int openCheckedSoundFile(const char* name) {
    // The one way in for files: nothing blocks on a pipe, a device or a huge file reads as a
    // missing one, and the refusal is logged on the loading thread.
    int descriptor = -1;
    const FileResult opened = openDataFile("Sound", name, soundFileCap, descriptor);
    if (opened.failed()) diagnosticLog << "Sound " << name << " refused: " << opened.reason << std::endl;
    return descriptor;
}

int (*openSoundFile)(const char* name) = openCheckedSoundFile;

namespace {

// The most channels the layer makes; OpenAL Soft offers 256 sources by default.
const int maximumChannelCount = 256;

struct Channel {
    ALuint source = 0;               // 0 while the output is silent
    FSOUND_SAMPLE* sample = nullptr;  // what the channel played last
    int frequency = 0;               // Hz, the sample's rate times the pitch
    int volume = 255;
    bool paused = false;
    bool looping = false;
    // The wall-clock account of the sound: whether it is still going, and how far it has come,
    // in frames of the sample, as of clockAt (soundClock milliseconds). It is kept with a device
    // too, so that the sounds go on counting when the device goes away; without a device it is
    // all there is.
    bool sounding = false;
    double position = 0;
    double clockAt = 0;
};

struct SoundSystem {
    bool initialised = false;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;  // null while the output is silent
    bool detectsDisconnect = false;
    int masterVolume = 255;
    std::vector<Channel> channels;
    std::vector<std::unique_ptr<FSOUND_SAMPLE>> samples;
    // Declared after the samples so that, at the program's exit, it is destroyed first: its
    // worker is joined before the jobs it may still be decoding go away.
    SoundDecodeQueue decoding;
};

SoundSystem sound;

bool loops(unsigned int mode) { return (mode & FSOUND_LOOP_NORMAL) && !(mode & FSOUND_LOOP_OFF); }

bool playable(const FSOUND_SAMPLE* sample) { return sample && sample->frames > 0; }

float gainOf(int volume) { return float(volume) / 255.0f; }

// Handles come from the game's globals; one that this layer did not hand out (or handed out
// before FSOUND_Close) is treated as an empty sample instead of being followed.
FSOUND_SAMPLE* knownSample(FSOUND_SAMPLE* sample) {
    for (const auto& owned : sound.samples)
        if (owned.get() == sample) return sample;
    return nullptr;
}

// Waits for the sample's decode, when it has not been needed before, and puts its sound in
// place: the length and rate, and with a device its buffer. A sample the device cannot take is
// as good as an unreadable file.
void finishLoading(FSOUND_SAMPLE& sample) {
    if (!sample.decode) return;
    sound.decoding.await(sample.decode.get());
    const std::unique_ptr<DecodeJob> job = std::move(sample.decode);
    const DecodedSound& decoded = job->sound;
    if (job->frames > 0) {
        sample.frames = job->frames;
        sample.rate = decoded.rate;
        sample.channels = decoded.channels;
    }
    if (!playable(&sample) || !sound.context || decoded.empty()) return;
    alGetError();
    alGenBuffers(1, &sample.buffer);
    const ALenum format = decoded.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const ALsizei bytes = ALsizei(decoded.samples.size() * sizeof(std::int16_t));
    if (alGetError() == AL_NO_ERROR) alBufferData(sample.buffer, format, decoded.samples.data(), bytes, decoded.rate);
    if (alGetError() != AL_NO_ERROR) {
        if (alIsBuffer(sample.buffer)) alDeleteBuffers(1, &sample.buffer);
        const unsigned int mode = sample.mode;
        sample = FSOUND_SAMPLE();
        sample.mode = mode;
    }
}

// A handle this layer knows, with its sound in place; null otherwise.
FSOUND_SAMPLE* loadedSample(FSOUND_SAMPLE* sample) {
    sample = knownSample(sample);
    if (sample) finishLoading(*sample);
    return sample;
}

Channel* channelAt(int index) {
    if (index < 0 || index >= int(sound.channels.size())) return nullptr;
    return &sound.channels[index];
}

// Applies the operation to one channel, or to all with FSOUND_ALL; false for a bad number.
template <typename Operation>
bool forChannels(int index, Operation operation) {
    if (!sound.initialised) return false;
    if (index == FSOUND_ALL) {
        for (Channel& channel : sound.channels) operation(channel);
        return true;
    }
    Channel* channel = channelAt(index);
    if (!channel) return false;
    operation(*channel);
    return true;
}

// Moves the channel's wall-clock position on by the time since it was last looked at; a
// one-shot that has come to its end stops sounding.
void advanceWallClock(Channel& channel) {
    const double now = soundClock();
    if (channel.sounding && !channel.paused) {
        const double seconds = (now - channel.clockAt) / 1000.0;
        channel.position += seconds * channel.frequency;
        if (!channel.looping && channel.position >= channel.sample->frames) channel.sounding = false;
    }
    channel.clockAt = now;
}

void releaseDevice() {
    for (Channel& channel : sound.channels) {
        if (channel.source) {
            alSourceStop(channel.source);
            alSourcei(channel.source, AL_BUFFER, 0);
            alDeleteSources(1, &channel.source);
        }
        channel.source = 0;
    }
    for (const auto& sample : sound.samples) {
        if (sample->buffer) alDeleteBuffers(1, &sample->buffer);
        sample->buffer = 0;
    }
    if (sound.context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(sound.context);
    }
    if (sound.device) alcCloseDevice(sound.device);
    sound.context = nullptr;
    sound.device = nullptr;
    sound.detectsDisconnect = false;
}

// A device that goes away (a headset unplugged, the sound server gone) stops every source for
// good; the layer then goes on silently, and sounds still end after their length. Samples keep
// their length and rate, and the channels their wall-clock account.
void followDeviceConnection() {
    if (!sound.context || !sound.detectsDisconnect) return;
    ALCint connected = 1;
    alcGetIntegerv(sound.device, ALC_CONNECTED, 1, &connected);
    if (!connected) releaseDevice();
}

bool holdsSound(Channel& channel) {
    if (sound.context) {
        ALint state = AL_STOPPED;
        alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING || state == AL_PAUSED;
    }
    advanceWallClock(channel);
    return channel.sounding;
}

void silenceChannel(Channel& channel) {
    if (sound.context) alSourceStop(channel.source);
    channel.sounding = false;
    channel.paused = false;
}

// The ALSA library, which OpenAL Soft's ALSA output and the sndio one under it open, reads
// ~/.asoundrc: with HOME unset and no account entry for the user it reads a home folder that was
// never filled in and crashes. No output can be reached without it there, so none is tried.
bool outputsWouldCrash() {
    if (std::getenv("HOME")) return false;
    passwd entry;
    passwd* found = nullptr;
    char buffer[4096];
    return getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) != 0 || !found;
}

bool openDevice(int mixrate, int channelCount) {
    if (outputsWouldCrash()) return false;
    sound.device = alcOpenDevice(nullptr);
    if (!sound.device) return false;

    std::vector<ALCint> attributes = {ALC_MONO_SOURCES, channelCount, ALC_STEREO_SOURCES, channelCount};
    if (mixrate > 0) attributes.insert(attributes.end(), {ALC_FREQUENCY, mixrate});
    attributes.push_back(0);
    sound.context = alcCreateContext(sound.device, attributes.data());
    if (!sound.context || !alcMakeContextCurrent(sound.context)) {
        releaseDevice();
        return false;
    }
    sound.detectsDisconnect = alcIsExtensionPresent(sound.device, "ALC_EXT_disconnect") == ALC_TRUE;

    alGetError();
    for (Channel& channel : sound.channels) {
        alGenSources(1, &channel.source);
        if (alGetError() != AL_NO_ERROR) {
            channel.source = 0;
            break;
        }
        // Every channel plays straight to the listener: no position, no distance fading.
        alSourcei(channel.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(channel.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(channel.source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    // Fewer sources than channels would leave some channel numbers dead; silence is the
    // consistent answer then.
    if (!sound.channels.back().source) {
        releaseDevice();
        return false;
    }
    alListenerf(AL_GAIN, gainOf(sound.masterVolume));
    return true;
}

}  // namespace

bool FSOUND_Init(int mixrate, int maxsoftwarechannels, unsigned int) {
    if (sound.initialised) FSOUND_Close();
    const int channelCount = std::clamp(maxsoftwarechannels, minimumChannelCount, maximumChannelCount);
    sound.channels.assign(channelCount, Channel());
    sound.initialised = true;
    return openDevice(mixrate, channelCount);
}

bool FSOUND_SetOutput(int) { return true; }

bool FSOUND_SetMixer(int) { return true; }

void FSOUND_Close() {
    sound.decoding.stop();
    releaseDevice();
    sound.channels.clear();
    sound.samples.clear();
    sound.masterVolume = 255;
    sound.initialised = false;
}

FSOUND_SAMPLE* FSOUND_Sample_Load(int, const char* name, unsigned int mode, int, int) {
    if (!sound.initialised) return nullptr;
    followDeviceConnection();

    auto sample = std::make_unique<FSOUND_SAMPLE>();
    sample->mode = mode;
    sample->decode = std::make_unique<DecodeJob>();
    // Opened here and read later by the decode; a file that cannot be opened decodes to an
    // empty sound.
    sample->decode->descriptor = openSoundFile(name);
    if (sample->decode->descriptor >= 0) sample->decode->path = name;
    // Without a device now there is none until FSOUND_Init starts over, so nothing will upload it.
    sample->decode->keepSamples = sound.context != nullptr;
    sound.decoding.add(sample->decode.get());
    sound.samples.push_back(std::move(sample));
    return sound.samples.back().get();
}

bool FSOUND_Sample_SetMode(FSOUND_SAMPLE* sample, unsigned int mode) {
    sample = knownSample(sample);
    if (!sample) return false;
    sample->mode = mode;
    return true;
}

int FSOUND_Sample_GetLength(FSOUND_SAMPLE* sample) {
    sample = loadedSample(sample);
    return sample ? sample->frames : 0;
}

int FSOUND_Sample_GetRate(FSOUND_SAMPLE* sample) {
    sample = loadedSample(sample);
    return sample ? sample->rate : 0;
}

int FSOUND_Sample_GetChannels(FSOUND_SAMPLE* sample) {
    sample = loadedSample(sample);
    return sample ? sample->channels : 0;
}

bool FSOUND_SetSFXMasterVolume(int volume) {
    sound.masterVolume = std::clamp(volume, 0, 255);
    if (sound.context) alListenerf(AL_GAIN, gainOf(sound.masterVolume));
    return true;
}

int FSOUND_PlaySound(int channelIndex, FSOUND_SAMPLE* sample) {
    if (!sound.initialised) return -1;
    followDeviceConnection();
    sample = loadedSample(sample);

    if (channelIndex == FSOUND_FREE) {
        channelIndex = -1;
        for (int index = 0; index < int(sound.channels.size()); ++index) {
            if (!holdsSound(sound.channels[index])) {
                channelIndex = index;
                break;
            }
        }
    }
    Channel* channel = channelAt(channelIndex);
    if (!channel) return -1;

    silenceChannel(*channel);
    channel->sample = sample;
    channel->volume = 255;
    channel->frequency = playable(sample) ? sample->rate : 0;
    channel->looping = playable(sample) && loops(sample->mode);
    if (!playable(sample)) return channelIndex;

    if (sound.context) {
        alSourcei(channel->source, AL_BUFFER, ALint(sample->buffer));
        alSourcei(channel->source, AL_LOOPING, channel->looping ? AL_TRUE : AL_FALSE);
        alSourcef(channel->source, AL_PITCH, 1.0f);
        alSourcef(channel->source, AL_GAIN, gainOf(channel->volume));
        alSourcePlay(channel->source);
    }
    channel->sounding = true;
    channel->position = 0;
    channel->clockAt = soundClock();
    return channelIndex;
}

bool FSOUND_StopSound(int channel) { return forChannels(channel, silenceChannel); }

bool FSOUND_SetPaused(int channel, bool paused) {
    return forChannels(channel, [paused](Channel& target) {
        if (sound.context) {
            ALint state = AL_STOPPED;
            alGetSourcei(target.source, AL_SOURCE_STATE, &state);
            if (paused && state == AL_PLAYING) alSourcePause(target.source);
            if (!paused && state == AL_PAUSED) alSourcePlay(target.source);
        }
        advanceWallClock(target);
        target.paused = paused;
    });
}

bool FSOUND_IsPlaying(int channelIndex) {
    if (!sound.initialised) return false;
    followDeviceConnection();
    Channel* channel = channelAt(channelIndex);
    return channel && holdsSound(*channel);
}

int FSOUND_GetFrequency(int channelIndex) {
    Channel* channel = sound.initialised ? channelAt(channelIndex) : nullptr;
    return channel ? channel->frequency : 0;
}

bool FSOUND_SetFrequency(int channelIndex, int frequency) {
    if (frequency <= 0) return false;
    bool changed = false;
    const bool known = forChannels(channelIndex, [&](Channel& target) {
        if (!playable(target.sample)) return;
        if (sound.context) alSourcef(target.source, AL_PITCH, float(frequency) / float(target.sample->rate));
        advanceWallClock(target);
        target.frequency = frequency;
        changed = true;
    });
    return known && changed;
}

bool FSOUND_SetVolume(int channel, int volume) {
    volume = std::clamp(volume, 0, 255);
    return forChannels(channel, [volume](Channel& target) {
        target.volume = volume;
        if (sound.context) alSourcef(target.source, AL_GAIN, gainOf(volume));
    });
}

int soundChannelCount() { return int(sound.channels.size()); }

FSOUND_SAMPLE* soundChannelSample(int channel) {
    Channel* playing = channelAt(channel);
    return playing ? playing->sample : nullptr;
}

bool soundDeviceOpen() {
    followDeviceConnection();
    return sound.context != nullptr;
}
