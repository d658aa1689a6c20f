// Pictures decoded ahead on a worker thread: while one screen still shows, the next one's pictures
// are read and decoded, so that making the next screen only hands them to the drawing backend
// (which only the main thread may do). The worker is the engine's own; it shares nothing with the
// game, only this object's queue and the pictures it hands over, under one small lock.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/Image.hpp"

namespace engine {

class PicturePrefetch {
public:
    // The most bytes of decoded pictures held waiting for the scene that asked for them; a
    // picture that would go over it is left for the main thread to decode as before.
    static constexpr size_t kDefaultLimit = size_t(128) << 20;

    // No worker yet: the first request starts it.
    PicturePrefetch() = default;
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;
    // Stops the worker.
    ~PicturePrefetch();

    // One file to read ahead: its name in the cache and its full path. A ".plist" particle
    // definition is read for the picture it names, which is then decoded under that name.
    struct Request {
        std::string name, path;
    };
    // Queues the files (names already queued or held are skipped) and starts the worker if it is
    // not running.
    void request(const std::vector<Request>& files);

    enum class Taken {
        None,     // not asked for, or not started yet: the caller decodes it itself
        Picture,  // `out` holds the decoded picture
        Failed,   // the file was looked at and refused: `why` says why
    };
    // Runs a job of the game's on the worker whenever no picture waits to be decoded (a photo's
    // thumbnail made and cached, say): the job itself hands back what it made. Without a worker
    // (no threads here) it runs at once on the calling thread. Dropped, unrun, by stop().
    void post(std::function<void()> job);

    // Takes what was decoded for `name` (it is no longer held here). A picture the worker is
    // decoding right now is waited for rather than decoded twice; one still queued is taken off
    // the queue and left to the caller.
    Taken take(const std::string& name, Image& out, std::string& why);

    // Lets go of every picture held (the worker frees them) and empties the queue (a picture in
    // the middle of decoding is thrown away when it is done). The worker stays for the next request.
    void dropAll();
    // Without a worker (a page has one thread, and its host starts none): decodes the next queued
    // file here and now, one at a time, so that a host can spread a screen's pictures over many
    // short tasks between frames. False when nothing waited (or a worker does the work).
    bool step();
    // Without a worker, a host may have the pictures decoded elsewhere (a page's own decoding
    // worker): handOut takes the next queued picture after the same looks step() gives it (a
    // particle definition on the way is read here, and the picture it names queued), and fills
    // `out` with its name, a ticket and the file's bytes. The picture then counts as being
    // decoded until handBack() brings it, or why it was refused; one taken meanwhile is left to
    // the caller (nothing here can wait) and what comes back for it later is dropped. False when
    // nothing waited (or a worker does the work).
    struct Handout {
        std::string name, path, bytes;
        unsigned long ticket = 0;
    };
    bool handOut(Handout& out);
    // No worker is started while this is on (a host that decodes elsewhere, or a test of that):
    // queued pictures wait for step() or handOut().
    void decodeElsewhere(bool on);
    void handBack(unsigned long ticket, Image&& picture, const std::string& why);
    // Whether files wait in the queue.
    bool waiting() const;
    // Waits until the queue is empty and nothing is being decoded (tests, benchmarks); without a
    // worker, decodes what waits first.
    void waitIdle();
    // dropAll, then the worker ends and is joined; a later request starts a new one.
    void stop();

    // Sets the limit above (the director's reset puts the default back).
    void setLimit(size_t bytes);
    // Bytes of the decoded pictures held.
    size_t bytesHeld() const;
    // Files queued, being decoded, or decoded and held.
    size_t pending() const;
    // Files the worker has looked at since the start (pictures and particle definitions).
    size_t worked() const;

private:
    enum class State { Queued, Decoding, Ready };
    struct Entry {
        State state = State::Queued;
        std::string path;
        Image picture;
        std::string why;  // not empty: the file was refused
        unsigned long serial = 0;
    };
    void run();
    // Decodes the queue's first file, the lock held on entry and on return (let go meanwhile);
    // false when the queue was empty or its first name no longer wanted.
    bool decodeNext(std::unique_lock<std::mutex>& hold);
    // Queues under the lock; false when the name is already known.
    bool queueLocked(const std::string& name, const std::string& path);

    mutable std::mutex lock_;
    std::condition_variable wake_;  // the worker: work to do, or stop
    std::condition_variable done_;  // the main thread: a decode finished
    using Entries = std::unordered_map<std::string, Entry>;
    Entries entries_;
    std::vector<Entries> dropped_;  // for the worker to free
    std::deque<std::string> queue_;
    std::deque<std::function<void()>> jobs_;
    std::thread worker_;
    bool stopping_ = false, busy_ = false, elsewhere_ = false;
    size_t held_ = 0, limit_ = kDefaultLimit, worked_ = 0;
    unsigned long serial_ = 0;
};

}  // namespace engine
