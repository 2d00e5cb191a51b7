#include "engine/base/MainThreadQueue.h"

#include <mutex>
#include <thread>
#include <vector>

namespace qe {

namespace {
// Never destroyed: worker threads (HTTP, the JVM's answers) may still post while the process
// runs its static destructors at exit.
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};
Queue& queue() {
    static Queue* q = new Queue();
    return *q;
}
std::thread::id mainThreadId = std::this_thread::get_id();
}  // namespace

void MainThreadQueue::post(std::function<void()> work) {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.work.push_back(std::move(work));
}

int MainThreadQueue::runPending() {
    std::vector<std::function<void()>> batch;
    {
        Queue& q = queue();
        std::lock_guard<std::mutex> lock(q.mutex);
        batch.swap(q.work);
    }
    for (auto& work : batch) work();
    return static_cast<int>(batch.size());
}

bool MainThreadQueue::isMainThread() { return std::this_thread::get_id() == mainThreadId; }

void MainThreadQueue::markCurrentThreadAsMain() { mainThreadId = std::this_thread::get_id(); }

}  // namespace qe
