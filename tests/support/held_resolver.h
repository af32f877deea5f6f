// A host-name resolver for tests that answers only when the test releases a name, so a lookup can be
// made to hang. The guard ends a lookup nobody releases, and says so, instead of hanging the test.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/winsock.h"

namespace testsupport {

struct HeldResolver {
    static constexpr auto kGuard = std::chrono::seconds(20);
    std::mutex m;
    std::condition_variable cv;
    std::map<std::string, std::uint32_t> released;
    std::vector<std::string> asked;
    bool guardRanOut = false;

    std::uint32_t Lookup(const std::string& name) {
        std::unique_lock<std::mutex> lk(m);
        asked.push_back(name);
        cv.notify_all();
        if (!cv.wait_for(lk, kGuard, [&] { return released.count(name) != 0; })) {
            guardRanOut = true;
            return 0;
        }
        return released[name];
    }
    void Release(const std::string& name, const char* dotted) {
        std::uint32_t a = 0;
        ParseIPv4Address(dotted, &a);
        std::lock_guard<std::mutex> lk(m);
        released[name] = a;
        cv.notify_all();
    }
    bool Asked(const std::string& name) {
        std::lock_guard<std::mutex> lk(m);
        for (const auto& n : asked)
            if (n == name) return true;
        return false;
    }
    bool GuardRanOut() {
        std::lock_guard<std::mutex> lk(m);
        return guardRanOut;
    }
    static std::shared_ptr<HeldResolver> Install() {
        auto r = std::make_shared<HeldResolver>();
        SetHostResolver([r](const std::string& name) { return r->Lookup(name); });
        return r;
    }
};

}  // namespace testsupport
