// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// A queue between two threads that holds at most `capacity` items, so that a
// producer ahead of its consumer waits instead of filling memory. Abort()
// wakes every waiting thread for good, so that threads can be stopped at any
// point.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

template <typename Item>
class BoundedQueue {
public:
    explicit BoundedQueue(std::size_t capacity) : m_capacity(capacity) {}

    // Waits for room. False, the item not taken, once the queue is aborted.
    bool Push(Item item) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_aborted || m_items.size() < m_capacity; });
        if (m_aborted) return false;
        m_items.push_back(std::move(item));
        m_changed.notify_all();
        return true;
    }
    // Takes the item if there is room, without waiting.
    bool TryPush(Item& item) {
        std::lock_guard lock(m_mutex);
        if (m_aborted || m_items.size() >= m_capacity) return false;
        m_items.push_back(std::move(item));
        m_changed.notify_all();
        return true;
    }
    // Waits for an item. False once the queue is aborted.
    bool Pop(Item& item) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_aborted || !m_items.empty(); });
        return TakeFront(item);
    }
    // Takes the first item if there is one, without waiting.
    bool TryPop(Item& item) {
        std::lock_guard lock(m_mutex);
        return TakeFront(item);
    }
    // Drops every item, so that a producer waiting for room goes on.
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_items.clear();
        m_changed.notify_all();
    }
    void Abort() {
        std::lock_guard lock(m_mutex);
        m_aborted = true;
        m_items.clear();
        m_changed.notify_all();
    }

private:
    bool TakeFront(Item& item) {
        if (m_aborted || m_items.empty()) return false;
        item = std::move(m_items.front());
        m_items.pop_front();
        m_changed.notify_all();
        return true;
    }

    const std::size_t m_capacity;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Item> m_items;
    bool m_aborted = false;
};
