/*
 * Keeps one shared texture per key and makes missing ones either at once or through a worker
 * thread. An asynchronous request waits in requests_, the worker decodes it into a Decoding, and a
 * job posted to MainThreadQueue uploads the pixels and calls back. Through inFlight_, overlapping
 * loads of one file, synchronous ones included, share a single Decoding. queueMutex_ guards the
 * queue, inFlight_, decoding_ and stopping_; textures_ and the resolved paths have no lock, so
 * they belong to the main thread and the worker touches them only through posted jobs.
 */
#include "engine/render/TextureCache.h"

#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"

namespace qe {

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

// GL calls without a current context do nothing, so releasing at exit is safe either way.
TextureCache::~TextureCache() {
    {
        // Setting the flag under the mutex keeps the worker from testing it, missing the
        // notification and sleeping on, which would hang the join below. Requests still queued are
        // dropped without a callback.
        std::lock_guard<std::mutex> lock(queueMutex_);
        stopping_ = true;
    }
    queueChanged_.notify_all();
    if (worker_.joinable()) worker_.join();
    removeAllTextures();
}

std::string TextureCache::keyFor(const std::string& path) const {
    const FileUtils& files = FileUtils::getInstance();
    if (path.empty() || FileUtils::isAbsolutePath(path)) return files.fullPathForFilename(path);
    // The same relative name can resolve to another file under a new root or directory, so the
    // whole memo goes when either changes.
    if (files.getResourceRoot() != resolvedRoot_ || files.getResourceDirectory() != resolvedDirectory_) {
        resolvedPaths_.clear();
        resolvedRoot_ = files.getResourceRoot();
        resolvedDirectory_ = files.getResourceDirectory();
    }
    auto found = resolvedPaths_.find(path);
    if (found != resolvedPaths_.end()) return found->second;
    std::string fullPath = files.fullPathForFilename(path);
    // Missing files are not remembered: they may appear later (downloads, a new resource set).
    if (!fullPath.empty()) resolvedPaths_.emplace(path, fullPath);
    return fullPath;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    std::string fullPath = keyFor(path);
    if (fullPath.empty()) {
        logError("TextureCache: no image file \"%s\"", path.c_str());
        return nullptr;
    }
    if (Texture2D* cached = textureForKey(fullPath)) return cached;
    std::shared_ptr<Decoding> decoding;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        auto found = inFlight_.find(fullPath);
        if (found != inFlight_.end()) decoding = found->second;
    }
    if (decoding) {
        std::unique_lock<std::mutex> lock(decoding->mutex);
        // Returns at once if the pixels are ready and only their upload is still queued. That
        // queued job later finds the texture made here under the same key and does not upload
        // again.
        decoding->finished.wait(lock, [&] { return decoding->done; });
        if (decoding->decoded) return upload(*decoding, path, fullPath, Texture2D::getDefaultPixelFormat());
        return nullptr;  // the worker has read the file and reported why it is not a picture
    }
    Image* image = Image::create();
    if (!image->initWithImageFile(fullPath)) return nullptr;
    Texture2D* texture = addImage(image, fullPath);
    if (texture) texture->setPath(path);
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (Texture2D* cached = textureForKey(key)) return cached;
    if (!image) return nullptr;
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    // The reference from new becomes the cache's own, so callers who keep the texture must retain
    // it.
    textures_.emplace(key, texture);
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, LoadCallback callback) {
    std::string fullPath = keyFor(path);
    if (fullPath.empty() || textureForKey(fullPath)) {
        if (fullPath.empty()) logError("TextureCache: no image file \"%s\"", path.c_str());
        // The job looks the texture up again instead of capturing the pointer, which could have
        // been released by the time the job runs.
        MainThreadQueue::post([this, fullPath, callback] {
            Texture2D* texture = fullPath.empty() ? nullptr : textureForKey(fullPath);
            if (callback) callback(texture);
        });
        return;
    }
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // The first request for a file creates the entry and later ones join it: two requests for
        // one file make two queue items and two callbacks but one decode.
        std::shared_ptr<Decoding>& decoding = inFlight_[fullPath];
        if (!decoding) decoding = std::make_shared<Decoding>();
        requests_.push_back({path, fullPath, Texture2D::getDefaultPixelFormat(), std::move(callback), decoding});
    }
    // Called outside the block above because it locks queueMutex_ itself, and a std::mutex cannot
    // be locked twice by one thread.
    startWorkerIfNeeded();
    queueChanged_.notify_one();
}

size_t TextureCache::getPendingAsyncCount() const {
    std::lock_guard<std::mutex> lock(queueMutex_);
    return requests_.size() + decoding_;
}

void TextureCache::startWorkerIfNeeded() {
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (!worker_.joinable()) worker_ = std::thread(&TextureCache::workerLoop, this);
}

void TextureCache::workerLoop() {
    for (;;) {
        AsyncRequest request;
        {
            std::unique_lock<std::mutex> lock(queueMutex_);
            queueChanged_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
            if (stopping_) return;
            request = std::move(requests_.front());
            requests_.pop_front();
            ++decoding_;
        }
        // Decoding and premultiplying are the slow parts and touch no GL; only the upload waits
        // for the main thread. A second request for the same file finds the pixels made.
        Decoding& decoding = *request.decoding;
        // Reading done without the lock is enough here, as this single worker is the only thread
        // that writes it.
        if (!decoding.done) {
            // Made with new and released by hand, since the autorelease pool is drained by the
            // main loop on another thread.
            Image* image = new Image();
            const bool decoded = image->initWithImageFile(request.fullPath);
            std::vector<uint8_t> pixels = decoded ? Texture2D::premultipliedPixels(*image) : std::vector<uint8_t>();
            {
                std::lock_guard<std::mutex> lock(decoding.mutex);
                decoding.decoded = decoded;
                decoding.width = image->getWidth();
                decoding.height = image->getHeight();
                decoding.premultiplied = std::move(pixels);
                decoding.done = true;
            }
            image->release();
            decoding.finished.notify_all();
        }
        MainThreadQueue::post([this, request] {
            {
                std::lock_guard<std::mutex> lock(queueMutex_);
                auto found = inFlight_.find(request.fullPath);
                // The entry may already belong to a newer Decoding. If A and B shared one, A's job
                // erased it and a later request C added another, B's job must leave C's in place.
                if (found != inFlight_.end() && found->second == request.decoding) inFlight_.erase(found);
            }
            Texture2D* texture = textureForKey(request.fullPath);
            if (!texture && request.decoding->decoded)
                texture = upload(*request.decoding, request.path, request.fullPath, request.format);
            {
                std::lock_guard<std::mutex> lock(queueMutex_);
                // The count has been up since the request left the queue, so decoded files
                // awaiting upload still count as pending. It drops before the callback, so the
                // callback of the last load reads 0.
                --decoding_;
            }
            if (request.callback) request.callback(texture);
        });
    }
}

Texture2D* TextureCache::upload(const Decoding& decoding, const std::string& path, const std::string& fullPath,
                                Texture2D::PixelFormat format) {
    auto* made = new Texture2D();
    if (!made->initWithPremultipliedData(decoding.premultiplied.data(), decoding.width, decoding.height, format)) {
        made->release();
        return nullptr;
    }
    made->setPath(path);
    textures_.emplace(fullPath, made);
    return made;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    // The key is tried as given first, so a decoded image stored under a plain name wins over a
    // file of that name.
    auto found = textures_.find(key);
    if (found != textures_.end()) return found->second;
    if (key.empty() || FileUtils::isAbsolutePath(key)) return nullptr;
    std::string fullPath = keyFor(key);
    if (fullPath.empty()) return nullptr;
    found = textures_.find(fullPath);
    return found != textures_.end() ? found->second : nullptr;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto found = textures_.find(key);
    if (found == textures_.end() && !FileUtils::isAbsolutePath(key)) found = textures_.find(keyFor(key));
    if (found == textures_.end()) return;
    found->second->release();
    textures_.erase(found);
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            texture->release();
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference, so releasing it destroys the texture; the
        // entry goes in the same step to leave no dangling pointer.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& entry : textures_) entry.second->release();
    textures_.clear();
    resolvedPaths_.clear();
}

}  // namespace qe
