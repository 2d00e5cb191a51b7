#include "Classes/ProfileSaveQueue.h"

#include <cstdio>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"

namespace {

const char* const kDeliverKey = "ProfileSaveQueue::deliver";

// The scheduler needs an object to run the delivery for.
class DeliveryTarget : public qe::Ref {};

// Later values of a key replace its earlier one in place; new keys go to the end.
void merge(std::vector<MetadataWriter::Row>& into, std::vector<MetadataWriter::Row>&& rows) {
    for (MetadataWriter::Row& row : rows) {
        bool replaced = false;
        for (MetadataWriter::Row& kept : into)
            if (kept.key == row.key) {
                kept.value = std::move(row.value);
                replaced = true;
                break;
            }
        if (!replaced) into.push_back(std::move(row));
    }
}

}  // namespace

ProfileSaveQueue& ProfileSaveQueue::getInstance() {
    static ProfileSaveQueue queue;
    return queue;
}

ProfileSaveQueue::ProfileSaveQueue() : frameTarget_(new DeliveryTarget()) {}

ProfileSaveQueue::~ProfileSaveQueue() {
    // The end of the process: what is queued is still written, nobody is told any more.
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void ProfileSaveQueue::submit(const std::string& path, std::vector<MetadataWriter::Row> rows, Done done) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!worker_.joinable()) worker_ = std::thread(&ProfileSaveQueue::work, this);
        // A save for another file (a test's fresh store) is not merged: it waits its turn.
        settled_.wait(lock, [&] { return !queued_ || queued_->path == path; });
        if (queued_) {
            merge(queued_->rows, std::move(rows));
            queued_->done.push_back(std::move(done));
        } else {
            queued_ = std::make_unique<Batch>(Batch{path, std::move(rows), {}});
            queued_->done.push_back(std::move(done));
        }
    }
    wake_.notify_one();
    qe::Scheduler& scheduler = qe::Scheduler::getInstance();
    if (!scheduler.isScheduled(frameTarget_, kDeliverKey))
        scheduler.schedule(
            frameTarget_, kDeliverKey, [](float) { getInstance().deliver(); }, 0, qe::kRepeatForever, 0, false);
}

void ProfileSaveQueue::work() {
#ifdef __linux__
    // A background thread's priority (Android's THREAD_PRIORITY_BACKGROUND): woken by a save, the
    // writer must not take the core from the main thread that is still finishing its frame.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return queued_ || stopping_; });
        if (!queued_) return;
        std::unique_ptr<Batch> batch = std::move(queued_);
        writing_ = true;
        lock.unlock();
        settled_.notify_all();
        std::string failure;
        const bool stored = writer_.writeTogether(batch->path, batch->rows, failure);
        if (!stored) std::fprintf(stderr, "profile save: not stored (%s)\n", failure.c_str());
        lock.lock();
        writing_ = false;
        finished_.push_back(Finished{std::move(batch->done), stored});
        settled_.notify_all();
    }
}

bool ProfileSaveQueue::isIdleLocked() const { return !queued_ && !writing_ && finished_.empty(); }

bool ProfileSaveQueue::isIdle() {
    std::lock_guard<std::mutex> lock(mutex_);
    return isIdleLocked();
}

void ProfileSaveQueue::finish() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        settled_.wait(lock, [&] { return !queued_ && !writing_; });
    }
    deliver();
}

void ProfileSaveQueue::deliver() {
    std::vector<Finished> finished;
    bool idle = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished.swap(finished_);
        idle = isIdleLocked();
    }
    if (idle) qe::Scheduler::getInstance().unschedule(frameTarget_, kDeliverKey);
    // Outside the lock: a caller may queue its next save from here.
    for (Finished& save : finished)
        for (Done& done : save.done) done(save.stored);
}
