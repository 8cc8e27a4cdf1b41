// Sound: samples played on numbered channels, with the FSOUND calls the game makes.
#pragma once

// A loaded sample. The game holds it only as a handle; every handle stays usable until
// FSOUND_Close, and a null or unknown handle is treated as an empty sample.
struct FSOUND_SAMPLE;

// Channel arguments: pick any free channel, or address every channel at once.
constexpr int FSOUND_FREE = -1;
constexpr int FSOUND_ALL = -3;

// Sample modes: play once, or loop until stopped.
constexpr int FSOUND_LOOP_OFF = 1;
constexpr int FSOUND_LOOP_NORMAL = 2;
// The mode the game loads every sample with. It sets neither loop bit, so a sample whose mode
// is never changed plays once; its other bits describe a data layout and are not needed, since
// the decoder reads each file's own format.
constexpr int sampleLoadMode = 524592;

// The fewest channels the layer offers, whatever FSOUND_Init is asked for.
constexpr int minimumChannelCount = 32;

// Opens the default audio device with the given mix rate and creates the channels (at least
// minimumChannelCount; more when asked, up to 256). Returns true when audio reaches a device.
// Without a device it returns false and the layer runs silent: every call still works, and a
// one-shot sample counts as playing for as long as it would sound. Without HOME and without an
// account entry for the user no device is tried, since the ALSA library then crashes. flags are
// not used.
// Calling it again closes the layer first.
bool FSOUND_Init(int mixrate, int maxsoftwarechannels, unsigned int flags);
// The device is always the system's default, so these accept any value and change nothing.
bool FSOUND_SetOutput(int outputtype);
bool FSOUND_SetMixer(int mixer);
// Stops every channel and releases the channels, the samples and the device, after the decode in
// progress (if any) has finished; the decodes not yet begun are dropped. Sample handles are not
// valid afterwards. At the program's exit the same wait happens without it.
void FSOUND_Close();

// Loads the whole file (WAV, MP3) as a new sample and returns its handle at once: the file is
// decoded on a thread of the layer's own, one file after another in the order of the loads, while
// the game goes on. A call that needs the sound (FSOUND_PlaySound, the length, rate and channel
// queries) waits for that sample's decode, and decodes it itself if its turn has not come yet;
// FSOUND_Sample_SetMode does not wait. index, offset and length are accepted for the callers'
// sake; the whole file is always loaded. The file is opened by the load itself (openSoundFile,
// below): a data name is looked up as openDataFile does (the player's file first), any other
// name is the file as it stands. A missing, refused
// or undecodable file gives an empty sample:
// playing it silences the channel and the channel reports not playing. Before FSOUND_Init there
// is nowhere to load to, and the result is null.
FSOUND_SAMPLE* FSOUND_Sample_Load(int index, const char* name, unsigned int mode, int offset,
                                  int length);
// A mode with the FSOUND_LOOP_NORMAL bit (and without FSOUND_LOOP_OFF) makes the sample loop; any
// other plays it once. It takes effect from the sample's next play. The load mode works the same.
bool FSOUND_Sample_SetMode(FSOUND_SAMPLE* sample, unsigned int mode);
// The sample's length in frames, its own rate in Hz and its channel count (1 or 2); 0 for an
// empty sample.
int FSOUND_Sample_GetLength(FSOUND_SAMPLE* sample);
int FSOUND_Sample_GetRate(FSOUND_SAMPLE* sample);
int FSOUND_Sample_GetChannels(FSOUND_SAMPLE* sample);

// Scales every channel: 0 silent, 255 full.
bool FSOUND_SetSFXMasterVolume(int volume);

// Starts the sample from its beginning on the channel, replacing whatever the channel played;
// the channel's frequency goes back to the sample's own rate, its volume to 255 and it is no
// longer paused. FSOUND_FREE takes the lowest-numbered channel that holds no sound. Returns the
// channel used, or -1 when the channel number is out of range or no channel is free.
int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sample);
// Stops the channel, or every channel with FSOUND_ALL.
bool FSOUND_StopSound(int channel);
// Pauses or resumes the channel, or every channel with FSOUND_ALL. A paused sound keeps its place.
bool FSOUND_SetPaused(int channel, bool paused);
// True while the channel holds a sound that has not ended: playing, looping or paused.
bool FSOUND_IsPlaying(int channel);
// The channel's playback frequency in Hz: the sample's own rate until FSOUND_SetFrequency
// changes it. 0 for a channel that has played nothing or only an empty sample.
int FSOUND_GetFrequency(int channel);
// Plays the channel's sample at the given rate (it sounds higher and ends sooner above the
// sample's own rate). Frequencies of 0 or below are refused.
bool FSOUND_SetFrequency(int channel, int frequency);
// The channel's volume, 0 to 255 (values outside are clamped).
bool FSOUND_SetVolume(int channel, int volume);

// The clock the layer measures its sounds by, in milliseconds: clockMilliseconds unless a test
// points it at a clock of its own, to step time instead of waiting for it.
extern double (*soundClock)();

// The number of channels, 0 before FSOUND_Init.
int soundChannelCount();
// The sample the channel was last given by FSOUND_PlaySound (whether or not it still sounds);
// null for a channel out of range or one that has played nothing.
FSOUND_SAMPLE* soundChannelSample(int channel);
// True after FSOUND_Init opened a device and while it is still connected.
bool soundDeviceOpen();

// Opens the file a load names for its decode: a descriptor, or -1 for a file that gives an empty
// sample. openCheckedSoundFile unless a test points it at an opener of its own (one that hands
// the decode a pipe whose contents come later, to see what waits for a decode).
extern int (*openSoundFile)(const char* name);

// Opens name through openDataFile within soundFileCap: a missing file gives -1; one that
// is not a regular file (a pipe, a device) or is larger gives -1 after a log line "Sound <name>
// refused: <why>". Never waits for a writer.
int openCheckedSoundFile(const char* name);
