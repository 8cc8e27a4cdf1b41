// Sound decode queue: decodes sound files one after another on a thread of its own, so a load
// returns at once and the game goes on while its music is read.
#pragma once

#include "platform/sound_decoder.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

// One file to decode. Its owner keeps it alive until the queue has handed it back through
// await or the queue has stopped; started and finished are the queue's to change.
struct DecodeJob {
    std::string path;
    // When not -1, the file to read, opened at the load (path then only names it); the decode
    // closes it, and so does the job when it is never decoded.
    int descriptor = -1;
    // False when nothing will upload the sound (a silent output): the file is only measured, and
    // sound holds its rate and channel count without samples.
    bool keepSamples = true;
    // The result, to read only once await has returned.
    DecodedSound sound;
    int frames = 0;
    bool started = false;
    bool finished = false;

    DecodeJob() = default;
    DecodeJob(const DecodeJob&) = delete;
    DecodeJob& operator=(const DecodeJob&) = delete;
    ~DecodeJob();
};

struct SoundDecodeQueue {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<DecodeJob*> waiting;
    std::thread worker;
    bool stopping = false;

    // Puts the job at the end of the queue, starting the worker thread when there is none. When no
    // thread can be started the job stays queued, and await decodes it on the caller.
    void add(DecodeJob* job);
    // Returns once the job is decoded. A job still in the queue is taken out of it and decoded on
    // the calling thread, so a sound needed now never waits for the ones queued before it; one the
    // worker is decoding is waited for.
    void await(DecodeJob* job);
    // Drops the jobs not yet started (they stay unstarted, and await would decode them on the
    // caller), waits for the one in progress and ends the worker. The queue can be used again.
    void stop();
    ~SoundDecodeQueue() { stop(); }
};
