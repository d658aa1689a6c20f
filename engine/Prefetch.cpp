#include "engine/Prefetch.hpp"

#include <algorithm>
#include <system_error>

#include "engine/Files.hpp"
#include "engine/Particles.hpp"
#include "engine/Plist.hpp"
#include "engine/PngCheck.hpp"

namespace engine {
namespace {

// The length test comes first because size() - 6 would wrap round for a shorter path. The match is
// case-sensitive.
bool isParticleFile(const std::string& path) {
    return path.size() >= 6 && path.compare(path.size() - 6, 6, ".plist") == 0;
}

// The picture a particle definition names, or nothing; read as the particle system reads it.
std::string particlePicture(const std::string& path) {
    std::string text;
    PlistValue root;
    ParticleConfig config;
    // A file that cannot be read, parsed or understood gives the same empty name as a definition
    // without a picture, and the worker then queues nothing for it.
    if (!Files::readFile(path, text, 4u << 20) || !parsePlist(text, root) || !readParticleConfig(root, config))
        return {};
    return config.textureFileName;
}

}  // namespace

PicturePrefetch::~PicturePrefetch() { stop(); }

// The caller must hold lock_. A name that already has an entry is refused, whatever its state, so
// asking twice for a picture decodes it once.
bool PicturePrefetch::queueLocked(const std::string& name, const std::string& path) {
    if (entries_.count(name)) return false;
    Entry& e = entries_[name];
    e.path = path;
    // The serial tells this entry from an earlier one of the same name that the worker may still
    // be decoding.
    e.serial = ++serial_;
    queue_.push_back(name);
    return true;
}

void PicturePrefetch::request(const std::vector<Request>& files) {
    bool queued = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        for (const Request& r : files) queued |= queueLocked(r.name, r.path);
#ifdef __EMSCRIPTEN__
        return;  // a page has one thread: its host calls step() between frames
#endif
        if (elsewhere_) return;
        if (queued && !worker_.joinable()) {
            try {
                worker_ = std::thread([this] { run(); });
            } catch (const std::system_error&) {
                // No threads here: everything is decoded where it is asked for, as before.
                entries_.clear();
                queue_.clear();
                return;
            }
        }
    }
    if (queued) wake_.notify_one();
}

bool PicturePrefetch::decodeNext(std::unique_lock<std::mutex>& hold) {
    if (queue_.empty()) return false;
    std::string name = std::move(queue_.front());
    queue_.pop_front();
    auto it = entries_.find(name);
    // Taken or dropped since it was queued.
    if (it == entries_.end() || it->second.state != State::Queued) return false;
    it->second.state = State::Decoding;
    const unsigned long serial = it->second.serial;
    const std::string path = it->second.path;
    busy_ = true;
    hold.unlock();

    // The same looks as a picture decoded on the main thread gets: the file's structure first,
    // then the codec.
    Image picture;
    std::string why, named;
    const bool particles = isParticleFile(path);
    if (particles) {
        named = particlePicture(path);
    } else {
        std::string bytes;
        PngInfo info;
        why = checkPngFile(path, &info, &bytes);
        if (why.empty()) why = checkPictureSize(name, info);
        if (why.empty() &&
            !pictureCodec().decodeBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), picture,
                                        why) &&
            why.empty())
            why = "cannot decode";
    }

    hold.lock();
    busy_ = false;
    ++worked_;
    it = entries_.find(name);
    if (it != entries_.end() && it->second.serial == serial) {
        if (particles) {
            entries_.erase(it);
            // The picture sits in the same folder as the definition.
            if (!named.empty()) queueLocked(named, path.substr(0, path.find_last_of('/') + 1) + named);
        } else if (why.empty() && held_ + picture.pixels.size() > limit_) {
            entries_.erase(it);  // over the limit: the main thread decodes it when asked
        } else {
            held_ += picture.pixels.size();
            it->second.picture = std::move(picture);
            it->second.why = std::move(why);
            it->second.state = State::Ready;
        }
    }
    done_.notify_all();
    return true;
}

bool PicturePrefetch::step() {
    std::unique_lock<std::mutex> hold(lock_);
    if (worker_.joinable()) return false;  // the worker's to do
    // Names taken or dropped since they were queued are passed over.
    while (!queue_.empty())
        if (decodeNext(hold)) return true;
    return false;
}

bool PicturePrefetch::handOut(Handout& out) {
    std::unique_lock<std::mutex> hold(lock_);
    if (worker_.joinable()) return false;
    while (!queue_.empty()) {
        const std::string& name = queue_.front();
        auto it = entries_.find(name);
        if (it == entries_.end() || it->second.state != State::Queued) {
            queue_.pop_front();  // taken or dropped since it was queued
            continue;
        }
        if (isParticleFile(it->second.path)) {
            decodeNext(hold);  // only read: it queues the picture it names
            continue;
        }
        Entry& e = it->second;
        PngInfo info;
        std::string why = checkPngFile(e.path, &info, &out.bytes);
        if (why.empty()) why = checkPictureSize(name, info);
        ++worked_;
        if (!why.empty()) {
            // Refused by the looks: no need to send it anywhere.
            e.why = std::move(why);
            e.state = State::Ready;
            queue_.pop_front();
            continue;
        }
        e.state = State::Decoding;
        out.name = name;
        out.path = e.path;
        out.ticket = e.serial;
        queue_.pop_front();
        return true;
    }
    return false;
}

void PicturePrefetch::decodeElsewhere(bool on) {
    if (on && worker_.joinable()) stop();  // what it had queued is asked for again as needed
    std::lock_guard<std::mutex> hold(lock_);
    elsewhere_ = on;
}

void PicturePrefetch::handBack(unsigned long ticket, Image&& picture, const std::string& why) {
    std::lock_guard<std::mutex> hold(lock_);
    auto it = std::find_if(entries_.begin(), entries_.end(), [ticket](const auto& e) {
        return e.second.serial == ticket && e.second.state == State::Decoding;
    });
    if (it == entries_.end()) return;  // taken, or dropped, meanwhile
    if (why.empty() && held_ + picture.pixels.size() > limit_) {
        entries_.erase(it);  // over the limit: the main thread decodes it when asked
        return;
    }
    held_ += picture.pixels.size();
    it->second.picture = std::move(picture);
    it->second.why = why;
    it->second.state = State::Ready;
}

bool PicturePrefetch::waiting() const {
    std::lock_guard<std::mutex> hold(lock_);
    return !queue_.empty();
}

void PicturePrefetch::run() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        wake_.wait(hold, [this] { return stopping_ || !queue_.empty() || !dropped_.empty() || !jobs_.empty(); });
        if (stopping_) return;
        if (!dropped_.empty()) {
            // Freeing many large pictures takes milliseconds: here, not on the main thread.
            std::vector<Entries> freeing;
            freeing.swap(dropped_);
            hold.unlock();
            freeing.clear();
            hold.lock();
            continue;
        }
        if (queue_.empty()) {
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            hold.unlock();
            job();
            job = nullptr;
            hold.lock();
            busy_ = false;
            done_.notify_all();
            continue;
        }
        decodeNext(hold);
        done_.notify_all();
    }
}

void PicturePrefetch::post(std::function<void()> job) {
#ifdef __EMSCRIPTEN__
    job();  // a page has one thread
    return;
#endif
    bool queued = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (!worker_.joinable()) {
            try {
                worker_ = std::thread([this] { run(); });
            } catch (const std::system_error&) {
                worker_ = std::thread();
            }
        }
        if (worker_.joinable()) {
            jobs_.push_back(std::move(job));
            queued = true;
        }
    }
    if (!queued) {
        job();  // no worker: here and now
        return;
    }
    wake_.notify_one();
}

PicturePrefetch::Taken PicturePrefetch::take(const std::string& name, Image& out, std::string& why) {
    std::unique_lock<std::mutex> hold(lock_);
    auto it = entries_.find(name);
    if (it == entries_.end()) return Taken::None;
    if (it->second.state == State::Queued) {
        // Not started: decoding it here is sooner than waiting for the queue to reach it.
        entries_.erase(it);
        return Taken::None;
    }
    while (it->second.state == State::Decoding) {
        if (!worker_.joinable()) {
            // Handed out to be decoded elsewhere: nothing here can wait for it.
            entries_.erase(it);
            return Taken::None;
        }
        done_.wait(hold);
        it = entries_.find(name);
        if (it == entries_.end()) return Taken::None;
    }
    Entry& e = it->second;
    Taken result = Taken::Picture;
    if (!e.why.empty()) {
        why = e.why;
        result = Taken::Failed;
    } else {
        held_ -= e.picture.pixels.size();
        out = std::move(e.picture);
    }
    entries_.erase(it);
    return result;
}

void PicturePrefetch::dropAll() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        queue_.clear();
        held_ = 0;
        if (entries_.empty()) return;
        if (!worker_.joinable()) {
            entries_.clear();
            return;
        }
        // Only the map changes hands here; the worker frees the pictures. The clear() below puts
        // the moved-from map into a known empty state.
        dropped_.push_back(std::move(entries_));
        entries_.clear();
    }
    wake_.notify_one();
}

void PicturePrefetch::waitIdle() {
    if (!worker_.joinable()) {
        // One thread: what was handed out to be decoded elsewhere cannot be waited for here.
        while (step()) {
        }
        return;
    }
    std::unique_lock<std::mutex> hold(lock_);
    done_.wait(hold, [this] {
        if (busy_ || !jobs_.empty()) return false;
        for (const auto& [name, e] : entries_)
            if (e.state != State::Ready) return false;
        return true;
    });
}

void PicturePrefetch::stop() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
        entries_.clear();
        jobs_.clear();
        queue_.clear();
        held_ = 0;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    std::lock_guard<std::mutex> hold(lock_);
    dropped_.clear();
    stopping_ = false;
}

// Applies to pictures that finish from now on; those already held stay.
void PicturePrefetch::setLimit(size_t bytes) {
    std::lock_guard<std::mutex> hold(lock_);
    limit_ = bytes;
}

size_t PicturePrefetch::bytesHeld() const {
    std::lock_guard<std::mutex> hold(lock_);
    return held_;
}

// Counts Ready entries that nobody has taken yet, as well as the unfinished ones.
size_t PicturePrefetch::pending() const {
    std::lock_guard<std::mutex> hold(lock_);
    return entries_.size();
}

// Counts finished jobs, including definitions, failures and results thrown away.
size_t PicturePrefetch::worked() const {
    std::lock_guard<std::mutex> hold(lock_);
    return worked_;
}

}  // namespace engine
