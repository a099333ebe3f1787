#pragma once

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

// Runs work(i) for every i in [0, parts), each on a thread of its own with this thread taking
// part 0, and returns when all are done. Parts no thread can be had for run here.
//
// No part starts before every thread is made: a thread made while others commit pages waits
// for the kernel's lock on the address space (its stack is mapped) until they are done.
template <typename Work>
void onThreads(std::size_t parts, const Work& work) {
    std::vector<std::thread> helpers;
    std::atomic<bool> go{false};
    std::size_t spawned = 1;
    try {
        helpers.reserve(parts > 1 ? parts - 1 : 0);
        for (; spawned < parts; ++spawned)
            helpers.emplace_back([&work, &go, i = spawned] {
                go.wait(false);
                work(i);
            });
    } catch (...) {
        // No thread (or no memory for one): the rest is done below.
    }
    go = true;
    go.notify_all();
    work(std::size_t(0));
    for (std::size_t i = spawned; i < parts; ++i) work(i);
    for (std::thread& t : helpers) t.join();
}
