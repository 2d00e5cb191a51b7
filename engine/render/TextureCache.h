#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture2D.h"

namespace qe {

class Image;

// Textures shared by key: the full path for files, the caller's key for decoded images. The cache
// holds one reference to each; a texture nobody else holds is "unused".
class TextureCache {
public:
    using LoadCallback = std::function<void(Texture2D*)>;

    static TextureCache& getInstance();

    // The cached texture, or a new one loaded now in the default pixel format; null (with the
    // reason printed) when the file is missing or not a PNG. A file an asynchronous load is busy
    // with is not decoded a second time: this waits for the worker's pixels and uploads them.
    Texture2D* addImage(const std::string& path);
    // Decodes on a worker thread, then uploads and calls back on the main thread (from
    // MainThreadQueue::runPending), with null on failure. The pixel format is the default one at
    // the time of this call. The callback never runs inside this call, even for a cached texture.
    void addImageAsync(const std::string& path, LoadCallback callback);
    // The texture under `key`, made from the image if the key is new.
    Texture2D* addImage(Image* image, const std::string& key);

    // By key, or by the full path a file name resolves to.
    Texture2D* textureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }
    // Requests queued or being decoded.
    size_t getPendingAsyncCount() const;

private:
    // A file's pixels as the worker decodes them, shared by every request for it and by a
    // synchronous load that waits for them.
    struct Decoding {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false, decoded = false;
        int width = 0, height = 0;
        std::vector<uint8_t> premultiplied;
    };
    struct AsyncRequest {
        std::string path;
        std::string fullPath;
        Texture2D::PixelFormat format;
        LoadCallback callback;
        std::shared_ptr<Decoding> decoding;
    };

    TextureCache() = default;
    ~TextureCache();
    std::string keyFor(const std::string& path) const;
    Texture2D* upload(const Decoding& decoding, const std::string& path, const std::string& fullPath,
                      Texture2D::PixelFormat format);
    void startWorkerIfNeeded();
    void workerLoop();

    std::unordered_map<std::string, Texture2D*> textures_;
    // Resource names already resolved to full paths (a resolution costs file-system lookups),
    // valid for the resource root and set they were resolved in.
    mutable std::unordered_map<std::string, std::string> resolvedPaths_;
    mutable std::string resolvedRoot_, resolvedDirectory_;

    mutable std::mutex queueMutex_;
    std::condition_variable queueChanged_;
    std::deque<AsyncRequest> requests_;
    std::unordered_map<std::string, std::shared_ptr<Decoding>> inFlight_;  // by full path
    size_t decoding_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace qe
