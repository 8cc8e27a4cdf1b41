// Sound decode queue: one worker thread decodes the queued files in the order they were loaded.
#include "platform/sound_decode_queue.h"

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <system_error>

namespace {

// Runs without the queue's lock: only the thread that marked the job started touches its result.
void decode(DecodeJob& job) {
    const int descriptor = job.descriptor;
    job.descriptor = -1;
    if (!job.keepSamples) {
        const SoundShape shape = measureSound(job.path.c_str(), descriptor);
        job.frames = shape.frames;
        job.sound.rate = shape.rate;
        job.sound.channels = shape.channels;
        return;
    }
    job.sound = decodeSound(job.path.c_str(), descriptor);
    job.frames = job.sound.frameCount();
    // The values wait for their upload, so they keep no room to spare: the vector grew by
    // doubling while the file was read.
    job.sound.samples.shrink_to_fit();
}

void work(SoundDecodeQueue& queue) {
    std::unique_lock<std::mutex> lock(queue.mutex);
    for (;;) {
        queue.changed.wait(lock, [&] { return queue.stopping || !queue.waiting.empty(); });
        if (queue.stopping) return;
        DecodeJob* job = queue.waiting.front();
        queue.waiting.pop_front();
        job->started = true;
        lock.unlock();
        decode(*job);
        lock.lock();
        job->finished = true;
        queue.changed.notify_all();
    }
}

}  // namespace

DecodeJob::~DecodeJob() {
    if (descriptor >= 0) close(descriptor);
}

void SoundDecodeQueue::add(DecodeJob* job) {
    std::lock_guard<std::mutex> lock(mutex);
    waiting.push_back(job);
    if (!worker.joinable()) {
        try {
            worker = std::thread(work, std::ref(*this));
        } catch (const std::system_error&) {
            // No thread: the job waits in the queue for await to decode it.
        }
    }
    changed.notify_all();
}

void SoundDecodeQueue::await(DecodeJob* job) {
    std::unique_lock<std::mutex> lock(mutex);
    if (!job->started) {
        waiting.erase(std::remove(waiting.begin(), waiting.end(), job), waiting.end());
        job->started = true;
        lock.unlock();
        decode(*job);
        lock.lock();
        job->finished = true;
        return;
    }
    changed.wait(lock, [&] { return job->finished; });
}

void SoundDecodeQueue::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        waiting.clear();
    }
    changed.notify_all();
    if (worker.joinable()) worker.join();
    std::lock_guard<std::mutex> lock(mutex);
    stopping = false;
}
