#include "engine/base/MainThreadQueue.h"

#include <mutex>
#include <thread>
#include <vector>

namespace qe {

namespace {
std::mutex queueMutex;
std::vector<std::function<void()>> queued;
std::thread::id mainThreadId = std::this_thread::get_id();
}  // namespace

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(queueMutex);
    queued.push_back(std::move(work));
}

int MainThreadQueue::runPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        batch.swap(queued);
    }
    for (auto& work : batch) work();
    return static_cast<int>(batch.size());
}

bool MainThreadQueue::isMainThread() { return std::this_thread::get_id() == mainThreadId; }

void MainThreadQueue::markCurrentThreadAsMain() { mainThreadId = std::this_thread::get_id(); }

}  // namespace qe
