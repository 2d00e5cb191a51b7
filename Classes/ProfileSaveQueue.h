#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Classes/Database/MetadataWriter.h"

namespace qe {
class Ref;
}

// The profile's committed writes, made in order on one worker thread with a connection of its
// own, so a save costs the main thread its text and not the disk's flushes. Each save is one
// transaction: a kill at any moment leaves the store as it was before or after it. A save that
// has not started when the next one comes is merged into it (a key's later value wins) and both
// are done together. Whoever queued a save hears on the main thread, once it is on disk or has
// failed: at the next frame, or at once from finish().
class ProfileSaveQueue {
public:
    using Done = std::function<void(bool stored)>;

    static ProfileSaveQueue& getInstance();
    ~ProfileSaveQueue();

    // Queues `rows` for the store's file at `path` (main thread).
    void submit(const std::string& path, std::vector<MetadataWriter::Row> rows, Done done);
    // Waits until every save queued so far is on disk or has failed, then tells their callers.
    // For the moments that must see them stored: the background, the end of the run, a save
    // whose answer decides what the game does next.
    void finish();
    // Tells the callers of the saves finished so far (every frame while a save is outstanding).
    void deliver();
    // Nothing queued, being written or not yet told.
    bool isIdle();

private:
    struct Batch {
        std::string path;
        std::vector<MetadataWriter::Row> rows;
        std::vector<Done> done;
    };
    struct Finished {
        std::vector<Done> done;
        bool stored;
    };

    ProfileSaveQueue();
    void work();
    bool isIdleLocked() const;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable settled_;
    std::unique_ptr<Batch> queued_;
    bool writing_ = false;
    bool stopping_ = false;
    std::vector<Finished> finished_;
    // Only the worker uses it.
    MetadataWriter writer_;
    std::thread worker_;
    // The scheduler's handle for the per-frame delivery.
    qe::Ref* frameTarget_ = nullptr;
};
